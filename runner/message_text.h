// message_text.h — a fixed-size text that the runner builds its error messages in.
#pragma once

#include <stdint.h>

#include "runner/script_limits.h"

// Appending past the capacity cuts the text; nothing is written past the buffer.
struct MessageText {
    uint8_t chars[kScriptMessageCapacity];
    int16_t length = 0;
};

void AppendText(MessageText& message, const char* text);
void AppendBytes(MessageText& message, const uint8_t* bytes, int16_t count);
void AppendDecimal(MessageText& message, int32_t number);
// Appends `count` bytes between double quotes, each byte as the script would write it.
void AppendQuoted(MessageText& message, const uint8_t* bytes, int16_t count);
