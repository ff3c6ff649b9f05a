// machine_binding.cpp — the one machine and observer the host's seams work on.
#include "platform/host/machine_binding.h"

#include <cstdio>
#include <cstdlib>

MachineBinding machineBinding;

void BindMachine(TandyMachine& machine, MachineObserver* observer) {
    machineBinding.machine = &machine;
    machineBinding.observer = observer;
}

void NoMachineBound() {
    std::fputs("picvue: no emulated machine is bound to the host seams\n", stderr);
    std::abort();
}
