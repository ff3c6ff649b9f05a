// dos_failure.cpp — the last failure of the host's DOS file services and host errno values as DOS failures.
//
// Host failures come back as the DOS codes, extended errors and critical errors that DOS itself
// would give for the like condition.
#include "platform/host/dos_files/dos_failure.h"

#include <cerrno>

#include "platform/dos_files.h"

namespace {

// What DosExtendedError and DosTakeCriticalError hand over.
struct FailureRecord {
    uint16_t extendedError = 0;
    bool criticalPending = false;
    uint8_t criticalCode = 0;
    bool criticalOnDisk = true;
};

FailureRecord record;

}  // namespace

uint16_t DosFail(uint16_t code, uint16_t extended) {
    record.extendedError = extended;
    return code;
}

uint16_t DosFail(uint16_t code) { return DosFail(code, code); }

uint16_t DosFailCritical(uint8_t code, bool onDisk) {
    record.criticalPending = true;
    record.criticalCode = code;
    record.criticalOnDisk = onDisk;
    // Extended errors 13h to 1Fh stand for the critical errors 0 to 0Ch.
    return DosFail(kDosFailedOnCriticalError, static_cast<uint16_t>(0x13 + code));
}

uint16_t DosFailForHostError(int error, DosHostOperation operation, bool onDisk) {
    using Operation = DosHostOperation;
    switch (error) {
        case ENOENT: return DosFail(operation == Operation::kOpen ? kDosFileNotFound : kDosPathNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return DosFail(kDosPathNotFound);
        case EACCES:
        case EPERM:
        case EISDIR: return DosFail(kDosAccessDenied);
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
        case ETXTBSY: return DosFail(kDosAccessDenied, kDosExtendedLockViolation);
        case EMFILE:
        case ENFILE: return DosFail(kDosTooManyOpenFiles);
        case EBADF: return DosFail(kDosInvalidHandle);
        case ENOSPC:
        case EDQUOT:
            if (operation == Operation::kCreate) return DosFail(kDosAccessDenied, kDosExtendedDirectoryFull);
            return DosFailCritical(kCriticalGeneralFailure, onDisk);
        case ENOMEDIUM: return DosFailCritical(kCriticalNotReady, onDisk);
        case EMEDIUMTYPE: return DosFailCritical(kCriticalUnknownMedia, onDisk);
        case EROFS:
            // Opening for writing on a read-only file system is refused like a read-only file,
            // so the open falls back to reading; creating there meets a write-protected disk.
            if (operation == Operation::kCreate) return DosFailCritical(kCriticalWriteProtected, onDisk);
            return DosFail(kDosAccessDenied);
        default: return DosFailCritical(kCriticalGeneralFailure, onDisk);
    }
}

uint16_t DosExtendedError() { return record.extendedError; }

bool DosTakeCriticalError(uint8_t& code, bool& onDisk) {
    if (!record.criticalPending) return false;
    record.criticalPending = false;
    code = record.criticalCode;
    onDisk = record.criticalOnDisk;
    return true;
}
