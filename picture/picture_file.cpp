// picture_file.cpp — reading the open picture file one byte at a time by position, and closing it.
#include "picture/picture_file.h"

#include "picture/dos_error_numbers.h"
#include "platform/dos_files.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"

int32_t PictureFile::Length() { return length; }

uint8_t PictureFile::ReadByte(int32_t position) {
    if (!isOpen) RaiseError(kBadFileNameOrNumber);
    if (position < 1) RaiseError(kBadRecordNumber);
    int32_t reached = 0;
    if (DosSetPosition(handle, kDosFromStart, position - 1, reached) != 0) {
        RaiseIfCriticalError();
        RaiseError(kBadRecordNumber);
    }
    uint8_t byte = 0;
    uint16_t got = 0;
    if (DosRead(handle, &byte, 1, got) != 0) {
        RaiseIfCriticalError();
        RaiseError(TransferErrorNumber(isCharacterDevice));
    }
    // Past the end nothing comes back, and that reads as 0.
    return got == 1 ? byte : 0;
}

void PictureFile::Close() {
    if (!isOpen) return;
    isOpen = false;  // a failed close is not tried again
    if (DosClose(handle) != 0) {
        RaiseIfCriticalError();
        RaiseError(TransferErrorNumber(isCharacterDevice));
    }
}
