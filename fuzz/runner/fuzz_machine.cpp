// fuzz_machine.cpp — the runner fuzz target's machine: the emulated Tandy, watched for a spent budget and accesses out of bounds.
//
// A display-memory offset outside its 32 KB or a ROM offset past the 201 bytes the toolkit may
// read aborts the run, which the fuzzer reports.
#include "fuzz_machine.h"

#include <cstdlib>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display_memory.h"
#include "platform/host/machine_binding.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "showing/core_run.h"
#include "tandy/tandy_machine.h"

namespace {

class BudgetWatch : public MachineObserver {
public:
    int64_t left = 0;

    void VideoBiosCalled(const RegisterBlock&, RegisterBlock&) override { Spend(); }
    void DisplayMemoryRead(uint16_t offset) override { SpendOn(offset); }
    void DisplayMemoryWritten(uint16_t offset) override { SpendOn(offset); }
    void RomRead(uint16_t offset) override {
        if (offset > 200) std::abort();
    }

    void Spend(int64_t cost = 1) {
        left -= cost;
        if (left < 0) LeaveCoreSteps(kCoreEndedProgram);
    }

private:
    void SpendOn(uint16_t offset) {
        Spend();
        if (offset >= kDisplayMemorySize) std::abort();
    }
};

TandyMachine machine;
BudgetWatch watch;

}  // namespace

void ResetFuzzMachine(int64_t budget) {
    ResetTandyMachine(machine);
    watch.left = budget;
    BindMachine(machine, &watch);
}

void ConsoleClear() {}
void ConsoleWrite(const uint8_t* text, int16_t length) {
    // Touch every byte, so that a text handed over with a wrong length is caught.
    volatile uint8_t sink = 0;
    for (int16_t i = 0; i < length; ++i) sink = static_cast<uint8_t>(sink ^ text[i]);
}
void ConsoleLineEnd() {}

void EndProgram(uint8_t) {
    LeaveCoreSteps(kCoreEndedProgram);
    std::abort();  // the run was not started by RunCoreSteps
}

// What a key, a stop poll or a wait costs: a loop polls once a turn, and a turn that only
// computes makes no other call, so a loop for ever is cut short after some thousands of turns.
constexpr int64_t kPollCost = 200;

// Keys and waits cost budget, so that a script that loops or waits for ever is cut short.
bool KeyboardTakeKey() {
    watch.Spend(kPollCost);
    return true;
}
int16_t KeyboardKeyCode() { return 'k'; }
bool KeyboardStopAsked() {
    watch.Spend(kPollCost);
    return false;
}
void ClockWait(uint16_t) { watch.Spend(kPollCost); }
