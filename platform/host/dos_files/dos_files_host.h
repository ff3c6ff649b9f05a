// dos_files_host.h — settings of the host's DOS file services: drive C's root, DOS version, injected faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes that one read() system call asks for when DosRead refills a handle's block buffer.
constexpr size_t kDosReadBlockSize = 64 * 1024;

// DOS file services that stand in for drive C:'s Linux files while they are set: every open,
// create, close, read, seek and device query goes to them, before any injected fault (the host
// front end serves one picture to the viewer's steps this way). The drive facts stay the host's.
struct DosFileStandIn {
    uint16_t (*open)(const char* fullPath, uint8_t accessMode, uint16_t& handle);
    uint16_t (*create)(const char* fullPath, uint16_t attributes, uint16_t& handle);
    uint16_t (*close)(uint16_t handle);
    uint16_t (*read)(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got);
    uint16_t (*setPosition)(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position);
    uint16_t (*deviceInformation)(uint16_t handle, uint16_t& information);
};

// Puts `standIn` in place of the Linux files (nullptr: the Linux files again).
void SetDosFileStandIn(const DosFileStandIn* standIn);

// Makes `directory` the root of drive C: (start-up passes the directory the program started in).
// Returns false when it cannot be resolved.
bool SetDriveRoot(const std::string& directory);

// The major version that DosMajorVersion reports (PICVUE_DOS_VERSION; 5 by default).
void SetDosVersion(uint8_t major);

// The services that an injected fault can make fail, in the order of their names.
enum class DosService : uint8_t { kOpen, kCreate, kClose, kRead, kSeek, kDevice, kDirectory, kCount };

// One service made to fail on purpose (PICVUE_FAULT), for tests of rare failures.
struct DosFault {
    bool active = false;
    DosService service = DosService::kOpen;
    uint32_t onCall = 0;  // only the N-th call of the service fails; 0: every call
    uint16_t code = 0;    // the DOS code the call returns
    uint16_t extended = 0;
    bool critical = false;  // the call meets critical error `criticalCode` instead
    uint8_t criticalCode = 0;
    bool onDisk = true;  // the critical error is on a disk, not on a character device
};

// Reads a PICVUE_FAULT setting into `fault`:
//   SERVICE[@N]:CODE[:EXTENDED]        the call returns DOS code CODE; DosExtendedError gives
//                                      EXTENDED (CODE when left out)
//   SERVICE[@N]:critical:CRIT[:device] the call meets critical error CRIT (on a disk, or on a
//                                      character device with ":device") and returns 83
// SERVICE is open, create, close, read, seek, device or directory; with @N only the N-th call
// of that service fails, otherwise every one. Numbers are decimal or 0x-hexadecimal. An empty
// setting is no fault. On a malformed setting puts the reason into `error` and returns false.
bool ParseDosFault(const std::string& setting, DosFault& fault, std::string& error);

// Makes `fault` the one that the services meet (an inactive one removes it); the calls of every
// service are counted from 0 again.
void SetDosFault(const DosFault& fault);

// ParseDosFault, then SetDosFault; false, with `error`, for a malformed setting.
bool SetDosFault(const std::string& setting, std::string& error);

// What a host call was doing when it failed.
enum class DosHostOperation : uint8_t { kOpen, kCreate, kOther };

// Records the DOS failure that stands for host errno `error` (extended error, and the critical
// error for hardware conditions) and returns its DOS code: ENOENT 2 on an open (3 otherwise),
// EACCES 5, a lock 5 with extended 21h, EMFILE 4, ENOMEDIUM critical 2, EIO critical 0Ch, ...
uint16_t DosFailForHostError(int error, DosHostOperation operation, bool onDisk);

// Closes every handle still open (the program's end).
void CloseAllDosFiles();

// read() system calls that DosRead has made so far.
uint64_t DosReadSystemCalls();
