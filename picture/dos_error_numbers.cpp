// dos_error_numbers.cpp — how DOS's failure codes, extended errors and critical errors become error numbers.
#include "picture/dos_error_numbers.h"

#include "platform/dos_files.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"

namespace {

// DOS 3 brought the extended error; an older DOS knows no sharing or lock violation.
bool SharingOrLockViolation() {
    if (DosMajorVersion() < 3) return false;
    const uint16_t extended = DosExtendedError();
    return extended == kDosExtendedSharingViolation || extended == kDosExtendedLockViolation;
}

}  // namespace

int16_t CriticalErrorNumber(uint8_t code, bool onDisk) {
    if (SharingOrLockViolation()) return kPermissionDenied;
    switch (code) {
        case kCriticalWriteProtected: return kPermissionDenied;
        case kCriticalUnitNotPresent: return kDeviceUnavailable;
        case kCriticalOutOfPaper: return kOutOfPaper;
        case kCriticalWriteFault: return kDeviceFault;
        case kCriticalNotReady: return onDisk ? kDiskNotReady : kDeviceTimeout;
        case kCriticalUnknownMedia: return onDisk ? kDiskMediaError : kDeviceIoError;
        default: return kDeviceIoError;
    }
}

void RaiseIfCriticalError() {
    uint8_t code = 0;
    bool onDisk = false;
    if (DosTakeCriticalError(code, onDisk)) RaiseError(CriticalErrorNumber(code, onDisk));
}

int16_t AccessDeniedErrorNumber() { return SharingOrLockViolation() ? kPermissionDenied : kPathFileAccessError; }

int16_t FirstOpenErrorNumber(uint16_t dosCode) {
    switch (dosCode) {
        case kDosFileNotFound: return kFileNotFound;
        case kDosPathNotFound: return kPathNotFound;
        case kDosAccessDenied: return AccessDeniedErrorNumber();
        default: return kFileNotFound;
    }
}

int16_t TransferErrorNumber(bool characterDevice) {
    if (characterDevice) return kDeviceIoError;
    return AccessDeniedErrorNumber();
}

int16_t CreateErrorNumber(uint16_t dosCode) {
    if (dosCode == kDosFileNotFound) return kFileNotFound;
    if (dosCode == kDosAccessDenied && (DosMajorVersion() < 3 || DosExtendedError() == kDosExtendedDirectoryFull)) {
        return kTooManyFiles;
    }
    return kPathFileAccessError;
}
