// file_exists.cpp — the existence test: the name opened for reading and closed again at once.
#include "picture/dos_error_numbers.h"
#include "picture/full_path.h"
#include "picture/picture_file.h"
#include "platform/dos_files.h"
#include "runtime/failure.h"

void TestFileExists(const ByteString& fileName) {
    char fullPath[kFullPathCapacity];
    const int16_t nameError = FormFullPath(fileName, fullPath);
    if (nameError != 0) RaiseError(nameError);

    uint16_t handle = 0;
    const uint16_t code = DosOpen(fullPath, kDosAccessRead, handle);
    if (code != 0) {
        RaiseIfCriticalError();
        RaiseError(FirstOpenErrorNumber(code));
    }
    if (DosClose(handle) != 0) {
        RaiseIfCriticalError();
        RaiseError(TransferErrorNumber(false));
    }
}
