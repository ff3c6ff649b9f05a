// console_host.cpp — the text console on standard output: bytes as they stand, "\n" as the line end.
#include <unistd.h>

#include <cstdio>

#include "platform/console.h"
#include "platform/host/presenters/present.h"

void ConsoleClear() {
    if (isatty(STDOUT_FILENO) && !PresentOwnsTerminal()) std::fputs("\x1b[H\x1b[2J", stdout);
}

void ConsoleWrite(const uint8_t* text, int16_t length) {
    if (length <= 0) return;
    if (PresentConsoleWrite(text, static_cast<size_t>(length))) return;
    std::fwrite(text, 1, static_cast<size_t>(length), stdout);
}

void ConsoleLineEnd() {
    static const uint8_t kLineEnd = '\n';
    ConsoleWrite(&kLineEnd, 1);
}
