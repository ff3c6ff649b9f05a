// probe_console.cpp — the last-resort probe's console on standard output and its program end.
#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/program.h"

void ConsoleClear() {}
void ConsoleWrite(const uint8_t* text, int16_t length) { std::fwrite(text, 1, static_cast<size_t>(length), stdout); }
void ConsoleLineEnd() { std::fputc('\n', stdout); }

void EndProgram(uint8_t exitCode) {
    std::fflush(stdout);
    std::exit(exitCode);
}
