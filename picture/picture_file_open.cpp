// picture_file_open.cpp — the byte-access open: read/write, creating a missing file, falling back on denial.
#include "picture/dos_error_numbers.h"
#include "picture/full_path.h"
#include "picture/picture_file.h"
#include "platform/dos_files.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"

namespace {

constexpr uint16_t kNormalAttributes = 0;

// One try with one access mode. Returns true with `handle` open, false when access was denied
// (the caller tries the next mode); every other failure reports its error number. A missing file
// is created at most once over all the tries.
bool TryOpen(const char* fullPath, uint8_t access, bool& created, uint16_t& handle) {
    uint16_t code = DosOpen(fullPath, access, handle);
    if (code == 0) return true;
    RaiseIfCriticalError();
    if (code == kDosAccessDenied) return false;
    if (code == kDosPathNotFound) RaiseError(kPathNotFound);
    if (code != kDosFileNotFound) RaiseError(kPathFileAccessError);
    if (created) RaiseError(kFileNotFound);

    uint16_t newHandle = 0;
    code = DosCreate(fullPath, kNormalAttributes, newHandle);
    if (code != 0) {
        RaiseIfCriticalError();
        RaiseError(CreateErrorNumber(code));
    }
    created = true;
    if (DosClose(newHandle) != 0) {
        RaiseIfCriticalError();
        RaiseError(TransferErrorNumber(false));
    }
    code = DosOpen(fullPath, access, handle);
    if (code == 0) return true;
    RaiseIfCriticalError();
    if (code == kDosFileNotFound) RaiseError(kFileNotFound);
    if (code == kDosAccessDenied) return false;
    RaiseError(kPathFileAccessError);
}

}  // namespace

void PictureFile::Open(const ByteString& fileName) {
    Close();
    name = fileName;
    isCharacterDevice = false;
    length = 0;

    char fullPath[kFullPathCapacity];
    const int16_t nameError = FormFullPath(fileName, fullPath);
    if (nameError != 0) RaiseError(nameError);

    // Read/write first; a denial falls back to write-only, then to read-only (a read-only file).
    constexpr uint8_t kAccessOrder[] = {kDosAccessReadWrite, kDosAccessWrite, kDosAccessRead};
    bool created = false;
    bool opened = false;
    for (uint8_t access : kAccessOrder) {
        if (TryOpen(fullPath, access, created, handle)) {
            opened = true;
            break;
        }
    }
    if (!opened) RaiseError(AccessDeniedErrorNumber());
    isOpen = true;

    uint16_t information = 0;
    if (DosDeviceInformation(handle, information) != 0) {
        RaiseIfCriticalError();
        RaiseError(TransferErrorNumber(false));
    }
    isCharacterDevice = (information & kDosDeviceIsCharacter) != 0;

    int32_t end = 0;
    if (DosSetPosition(handle, kDosFromEnd, 0, end) != 0) {
        RaiseIfCriticalError();
        RaiseError(kBadRecordNumber);
    }
    length = end;
}
