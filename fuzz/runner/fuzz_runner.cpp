// fuzz_runner.cpp — libFuzzer target: any bytes as a script, through the parser and interpreter onto the in-memory machine.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "runner/error_output.h"
#include "runner/line_source.h"
#include "runner/script_interpreter.h"
#include "runner/script_line_reader.h"
#include "showing/core_run.h"

namespace {

// Toolkit calls and memory accesses one input may make before it is cut short.
constexpr int64_t kBudget = 3'000'000;

struct Input {
    const uint8_t* data;
    size_t size;
    size_t next;
};

Input input;

// The next byte of the input, or -1 past its end.
int16_t NextInputByte(void*) { return input.next < input.size ? input.data[input.next++] : int16_t{-1}; }

// The next line, by the rule every platform's line source uses.
LineStatus ReadInputLine(void* context, uint8_t* buffer, int16_t& length) {
    return ReadScriptLine(NextInputByte, context, buffer, length);
}

void WriteErrorLine(void*, const uint8_t* text, int16_t length) {
    if (length < 0) __builtin_trap();
    volatile uint8_t sink = 0;
    for (int16_t i = 0; i < length; ++i) sink = static_cast<uint8_t>(sink ^ text[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    input = Input{data, size, 0};
    ResetFuzzMachine(kBudget);
    static const LineSource source{ReadInputLine, nullptr};
    static const ErrorOutput errors{WriteErrorLine, nullptr};
    auto run = [&] { RunScript(source, errors); };
    RunCoreBody(run, CoreTrap::kAsItStands);
    return 0;
}
