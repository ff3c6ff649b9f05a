// picture_file.h — the open picture file: opened by name, read one byte at a time by 1-based position.
#pragma once

#include <stdint.h>

#include "runtime/byte_string.h"

struct PictureFile {
    ByteString name;
    uint16_t handle = 0;
    bool isOpen = false;
    bool isCharacterDevice = false;
    // The file's length in bytes, taken once right after opening.
    int32_t length = 0;

    // Opens `fileName` for byte access (a missing file is created empty; the driver tests that
    // it exists first) and takes its length. Failures report their error number.
    void Open(const ByteString& fileName);
    // The file's length in bytes, as taken when it was opened.
    int32_t Length();
    // The byte at `position` (1-based); a position past the end reads as 0, one below 1 reports 63.
    uint8_t ReadByte(int32_t position);
    // Closes the file; closing a file that is not open does nothing.
    void Close();
};

// The existence test: opens `fileName` for reading and closes it again at once, reading nothing.
// A missing file reports 53.
void TestFileExists(const ByteString& fileName);
