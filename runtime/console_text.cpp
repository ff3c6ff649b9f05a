// console_text.cpp — writing the viewer's fixed texts to the console.
#include "runtime/console_text.h"

#include <stdint.h>

#include "platform/console.h"

void WriteText(const char* text) {
    int16_t length = 0;
    while (text[length] != '\0' && length < INT16_MAX) ++length;
    ConsoleWrite(reinterpret_cast<const uint8_t*>(text), length);
}

void WriteLine(const char* text) {
    WriteText(text);
    ConsoleLineEnd();
}
