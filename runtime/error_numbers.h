// error_numbers.h — the error numbers that failing operations report, and their texts.
#pragma once

#include <stdint.h>

enum ErrorNumber : int16_t {
    kIllegalFunctionCall = 5,
    kOverflow = 6,
    kDivisionByZero = 11,
    kOutOfStringSpace = 14,
    kDeviceTimeout = 24,
    kDeviceFault = 25,
    kOutOfPaper = 27,
    kBadFileNameOrNumber = 52,
    kFileNotFound = 53,
    kDeviceIoError = 57,
    kBadRecordNumber = 63,
    kBadFileName = 64,
    kTooManyFiles = 67,
    kDeviceUnavailable = 68,
    kPermissionDenied = 70,
    kDiskNotReady = 71,
    kDiskMediaError = 72,
    kPathFileAccessError = 75,
    kPathNotFound = 76,
};

// The text of `number` in the error-number table, or "Unprintable error" for any other number.
// NUL-terminated.
const char* ErrorText(int16_t number);
