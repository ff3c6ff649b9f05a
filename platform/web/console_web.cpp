// console_web.cpp — the console of the page: the bytes written since the last clear, kept in a
// buffer that the page reads after a run; "\n" is the line end.
#include "platform/console.h"
#include "platform/web/page_console.h"

namespace {

// The viewer writes at most a few lines; the usage screen is the longest text.
constexpr int16_t kConsoleCapacity = 2048;

uint8_t text[kConsoleCapacity];
int16_t length = 0;

}  // namespace

void ConsoleClear() { length = 0; }

void ConsoleWrite(const uint8_t* bytes, int16_t count) {
    for (int16_t i = 0; i < count && length < kConsoleCapacity; ++i) text[length++] = bytes[i];
}

void ConsoleLineEnd() {
    static const uint8_t kLineEnd = '\n';
    ConsoleWrite(&kLineEnd, 1);
}

const uint8_t* ConsoleText() { return text; }

int16_t ConsoleLength() { return length; }
