// dos_files_host.h — settings of the host's DOS file services: drive C's root, DOS version, injected faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes that one read() system call asks for when DosRead refills a handle's block buffer.
constexpr size_t kDosReadBlockSize = 64 * 1024;

// Makes `directory` the root of drive C: (start-up passes the directory the program started in).
// Returns false when it cannot be resolved.
bool SetDriveRoot(const std::string& directory);

// The major version that DosMajorVersion reports (PICVUE_DOS_VERSION; 5 by default).
void SetDosVersion(uint8_t major);

// Makes one service fail on purpose (PICVUE_FAULT), for tests of rare failures:
//   SERVICE[@N]:CODE[:EXTENDED]        the call returns DOS code CODE; DosExtendedError gives
//                                      EXTENDED (CODE when left out)
//   SERVICE[@N]:critical:CRIT[:device] the call meets critical error CRIT (on a disk, or on a
//                                      character device with ":device") and returns 83
// SERVICE is open, create, close, read, seek, device or directory; with @N only the N-th call
// of that service fails, otherwise every one. Numbers are decimal or 0x-hexadecimal. An empty
// setting removes the fault. On a malformed setting puts the reason into `error` and returns false.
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
