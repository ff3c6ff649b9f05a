// bench_seams.cpp — the seams the toolkit benchmarks do not measure: a silent console and a program end that reports.
#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/program.h"

void ConsoleClear() {}
void ConsoleWrite(const uint8_t*, int16_t) {}
void ConsoleLineEnd() {}

void EndProgram(uint8_t exitCode) {
    std::fprintf(stderr, "toolkit failure in a benchmark\n");
    std::exit(exitCode == 0 ? 1 : exitCode);
}
