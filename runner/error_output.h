// error_output.h — where the script runner writes its one error line (standard error on the host).
#pragma once

#include <stdint.h>

// A platform's error stream behind two words.
struct ErrorOutput {
    // Writes `length` bytes and then a line end.
    void (*writeLine)(void* context, const uint8_t* text, int16_t length);
    void* context;
};
