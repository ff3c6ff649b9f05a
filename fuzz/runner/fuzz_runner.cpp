// fuzz_runner.cpp — libFuzzer target: any bytes as a script, through the parser and interpreter onto the in-memory machine.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "runner/error_output.h"
#include "runner/line_source.h"
#include "runner/script_interpreter.h"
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

LineStatus ReadInputLine(void*, uint8_t* buffer, int16_t& length) {
    if (input.next >= input.size) return LineStatus::kEnd;
    length = 0;
    bool tooLong = false;
    while (input.next < input.size && input.data[input.next] != '\n') {
        if (length < kScriptLineCapacity) {
            buffer[length++] = input.data[input.next];
        } else {
            tooLong = true;
        }
        ++input.next;
    }
    ++input.next;  // the line feed
    return tooLong ? LineStatus::kLineTooLong : LineStatus::kLine;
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
