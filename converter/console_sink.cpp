// console_sink.cpp — the core's text console in the converter: nothing the core writes reaches
// the terminal (the converter reports every problem in its own words).
#include "platform/console.h"

void ConsoleClear() {}

void ConsoleWrite(const uint8_t* /*text*/, int16_t /*length*/) {}

void ConsoleLineEnd() {}
