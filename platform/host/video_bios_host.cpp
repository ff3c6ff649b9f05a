// video_bios_host.cpp — the host's INT 10h: the emulated Tandy 1000's BIOS on the bound machine.
#include "platform/host/machine_binding.h"
#include "platform/video_bios.h"
#include "tandy/tandy_bios.h"

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    MachineObserver* observer = BoundObserver();
    // The BIOS itself copes with `in` and `out` being one block; only an observer needs the call
    // as it was made, kept before the BIOS writes the results.
    if (observer == nullptr) {
        RunVideoBios(BoundMachine().adapter, in, out);
        return;
    }
    const RegisterBlock call = in;
    RunVideoBios(BoundMachine().adapter, call, out);
    observer->VideoBiosCalled(call, out);
}
