// line_source.h — where the script runner reads its script from: one line at a time, without its line end.
#pragma once

#include <stdint.h>

#include "runner/script_limits.h"

enum class LineStatus : uint8_t {
    kLine,         // a line was read into the buffer
    kLineTooLong,  // the line holds more than kScriptLineCapacity characters
    kEnd,          // no more lines
};

// A platform's reader (a file, standard input, a string in memory) behind two words.
struct LineSource {
    // Reads the next line into `buffer` (kScriptLineCapacity bytes) without its line end (a
    // carriage return before the line feed is dropped too) and sets `length`.
    LineStatus (*readLine)(void* context, uint8_t* buffer, int16_t& length);
    void* context;
};
