// error_numbers.cpp — the error-number table.
#include "runtime/error_numbers.h"

namespace {

struct ErrorNumberEntry {
    int16_t number;
    const char* text;
};

constexpr ErrorNumberEntry kErrorNumberTable[] = {
    {kIllegalFunctionCall, "Illegal function call"},
    {kOverflow, "Overflow"},
    {kDivisionByZero, "Division by zero"},
    {kOutOfStringSpace, "Out of string space"},
    {kDeviceTimeout, "Device timeout"},
    {kDeviceFault, "Device fault"},
    {kOutOfPaper, "Out of paper"},
    {kBadFileNameOrNumber, "Bad file name or number"},
    {kFileNotFound, "File not found"},
    {kDeviceIoError, "Device I/O error"},
    {kBadRecordNumber, "Bad record number"},
    {kBadFileName, "Bad file name"},
    {kTooManyFiles, "Too many files"},
    {kDeviceUnavailable, "Device unavailable"},
    {kPermissionDenied, "Permission denied"},
    {kDiskNotReady, "Disk not ready"},
    {kDiskMediaError, "Disk-media error"},
    {kPathFileAccessError, "Path/File access error"},
    {kPathNotFound, "Path not found"},
};

}  // namespace

const char* ErrorText(int16_t number) {
    for (const ErrorNumberEntry& entry : kErrorNumberTable) {
        if (entry.number == number) return entry.text;
    }
    return "Unprintable error";
}
