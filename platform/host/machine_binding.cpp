// machine_binding.cpp — the one machine and observer the host's seams work on.
#include "platform/host/machine_binding.h"

#include <cstdio>
#include <cstdlib>

namespace {

TandyMachine* boundMachine = nullptr;
MachineObserver* boundObserver = nullptr;

}  // namespace

void BindMachine(TandyMachine& machine, MachineObserver* observer) {
    boundMachine = &machine;
    boundObserver = observer;
}

TandyMachine& BoundMachine() {
    if (boundMachine == nullptr) {
        std::fputs("picvue: no emulated machine is bound to the host seams\n", stderr);
        std::abort();
    }
    return *boundMachine;
}

MachineObserver* BoundObserver() { return boundObserver; }
