// dos_files.h — the DOS file services the picture reader uses, with DOS's own codes.
//
// Every call returns 0 on success or the DOS function error code (2 file not found, 3 path not
// found, 4 too many open files, 5 access denied, 6 invalid handle, 12 invalid access, 15 invalid
// drive, 83 failed on the critical-error interrupt, ...). A hardware failure met during a call is
// kept by the critical-error handler and taken with DosTakeCriticalError.
#pragma once

#include <stdint.h>

// DOS function error codes that the file services return.
constexpr uint16_t kDosFileNotFound = 2;
constexpr uint16_t kDosPathNotFound = 3;
constexpr uint16_t kDosTooManyOpenFiles = 4;
constexpr uint16_t kDosAccessDenied = 5;
constexpr uint16_t kDosInvalidHandle = 6;
constexpr uint16_t kDosInvalidAccess = 12;
constexpr uint16_t kDosInvalidDrive = 15;
constexpr uint16_t kDosSeekError = 25;
constexpr uint16_t kDosFailedOnCriticalError = 83;

// Critical-error codes (interrupt 24h, the low byte of DI) that DosTakeCriticalError hands over.
constexpr uint8_t kCriticalWriteProtected = 0x00;
constexpr uint8_t kCriticalUnitNotPresent = 0x01;
constexpr uint8_t kCriticalNotReady = 0x02;
constexpr uint8_t kCriticalUnknownMedia = 0x07;
constexpr uint8_t kCriticalOutOfPaper = 0x09;
constexpr uint8_t kCriticalWriteFault = 0x0A;
constexpr uint8_t kCriticalGeneralFailure = 0x0C;

// Access modes for DosOpen (function 3Dh, AL).
constexpr uint8_t kDosAccessRead = 0;
constexpr uint8_t kDosAccessWrite = 1;
constexpr uint8_t kDosAccessReadWrite = 2;

// Origins for DosSetPosition (function 42h, AL).
constexpr uint8_t kDosFromStart = 0;
constexpr uint8_t kDosFromCurrent = 1;
constexpr uint8_t kDosFromEnd = 2;

// Device information bit 7 (function 44h AL=0): the handle is a character device.
constexpr uint16_t kDosDeviceIsCharacter = 0x0080;

// Longest current directory that function 47h returns, NUL included.
constexpr int16_t kDosDirectoryCapacity = 64;

// Extended errors (function 59h) that the error table names.
constexpr uint16_t kDosExtendedSharingViolation = 0x20;
constexpr uint16_t kDosExtendedLockViolation = 0x21;
constexpr uint16_t kDosExtendedDirectoryFull = 0x52;

// Opens the ASCIZ `fullPath` (function 3Dh).
uint16_t DosOpen(const char* fullPath, uint8_t accessMode, uint16_t& handle);

// Creates or truncates `fullPath` with `attributes` (function 3Ch), opened read/write.
uint16_t DosCreate(const char* fullPath, uint16_t attributes, uint16_t& handle);

// Closes a handle (function 3Eh).
uint16_t DosClose(uint16_t handle);

// Reads up to `count` bytes (function 3Fh); `got` is 0 at the end of the file.
uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got);

// Moves the file position (function 42h); `position` receives the new position from the start.
uint16_t DosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position);

// Device information word of a handle (function 44h, AL = 0).
uint16_t DosDeviceInformation(uint16_t handle, uint16_t& information);

// The current drive, 0 for A (function 19h).
uint8_t DosCurrentDrive();

// The current directory of `drive` (1 for A, 0 for the current drive) without drive letter and
// without leading backslash, ASCIZ into `buffer` of kDosDirectoryCapacity bytes (function 47h).
uint16_t DosCurrentDirectory(uint8_t drive, char* buffer);

// The major DOS version (function 30h, AL).
uint8_t DosMajorVersion();

// The extended error of the last failed call (function 59h, AX).
uint16_t DosExtendedError();

// When a critical error (interrupt 24h) was met since the last take: true, with its code
// (the low byte of DI) and whether it was on a disk rather than a character device.
bool DosTakeCriticalError(uint8_t& code, bool& onDisk);
