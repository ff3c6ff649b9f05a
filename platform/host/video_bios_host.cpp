// video_bios_host.cpp — the host's INT 10h: the emulated Tandy 1000's BIOS on the bound machine.
#include "platform/host/machine_binding.h"
#include "platform/video_bios.h"
#include "tandy/tandy_bios.h"

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    const RegisterBlock call = in;  // read whole first: in and out may be one block
    RunVideoBios(BoundMachine().adapter, call, out);
    if (MachineObserver* observer = BoundObserver()) observer->VideoBiosCalled(call, out);
}
