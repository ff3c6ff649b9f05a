// script_store.h — the script's lines as read so far, kept so that loops, conditions and blocks can go back to them.
#pragma once

#include <stdint.h>

#include "runner/line_source.h"

enum class StoredLine : uint8_t {
    kLine,     // `text` and `length` hold the line
    kEnd,      // the script has no such line
    kTooLong,  // the line holds more than kScriptLineCapacity characters
    kFull,     // the store cannot hold the line with those still kept
};

// Forgets every line; lines are read from `source` from now on.
void ResetStore(const LineSource& source);

// Line `number` (counted from 1): one kept, or the next one read from the source. `text` stays
// good until the next call. A number below those kept, or beyond the next, gives kEnd.
StoredLine FetchLine(int32_t number, const uint8_t*& text, int16_t& length);

// Lines before `number` will not be asked for again.
void ForgetLinesBefore(int32_t number);
