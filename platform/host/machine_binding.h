// machine_binding.h — which emulated Tandy 1000 the host's seams (INT 10h, display memory, ROM) work on, and who watches them.
#pragma once

#include <cstdint>

#include "platform/video_bios.h"
#include "tandy/tandy_machine.h"

// Told of every use of the bound machine through the seams, for tests, fuzzers and benchmarks
// that need to see or limit what a program does. Every hook does nothing unless overridden.
class MachineObserver {
public:
    virtual ~MachineObserver() = default;
    // After the BIOS ran `in` on the machine and put its results into `out`. An observer may mark
    // registers of `out` the BIOS leaves alone (BP, SI, DI), to show where a block is carried on.
    virtual void VideoBiosCalled(const RegisterBlock& /*in*/, RegisterBlock& /*out*/) {}
    // Before a display-memory byte at `offset` (as the program passed it) is read or written.
    virtual void DisplayMemoryRead(uint16_t /*offset*/) {}
    virtual void DisplayMemoryWritten(uint16_t /*offset*/) {}
    // Before the ROM byte at FC00:offset is read.
    virtual void RomRead(uint16_t /*offset*/) {}
};

// From now on the seams work on `machine` (which must outlive its binding) and tell `observer`
// (none: nullptr) of every use. A program binds its one machine before it runs.
void BindMachine(TandyMachine& machine, MachineObserver* observer = nullptr);

// What BindMachine bound; read through BoundMachine and BoundObserver, inline because every pixel
// a program writes is a seam call.
struct MachineBinding {
    TandyMachine* machine = nullptr;
    MachineObserver* observer = nullptr;
};
extern MachineBinding machineBinding;

// Ends the program with a message: a seam was used with no machine bound.
[[noreturn]] void NoMachineBound();

// The bound machine; the program ends with a message when none is bound.
inline TandyMachine& BoundMachine() {
    if (machineBinding.machine == nullptr) NoMachineBound();
    return *machineBinding.machine;
}

// The observer of the bound machine, or nullptr.
inline MachineObserver* BoundObserver() { return machineBinding.observer; }
