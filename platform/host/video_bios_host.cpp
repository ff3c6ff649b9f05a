// video_bios_host.cpp — the host's INT 10h: the emulated Tandy 1000's BIOS on the bound machine.
#include "platform/host/machine_binding.h"
#include "platform/video_bios.h"
#include "tandy/tandy_bios.h"

namespace {

// Only an observer needs the call as it was made, kept before the BIOS writes the results: out of
// line, so that a call with none pays for none of this frame.
[[gnu::noinline]] void CallObserved(MachineObserver& observer, const RegisterBlock& in, RegisterBlock& out) {
    const RegisterBlock call = in;
    RunVideoBios(BoundMachine().adapter, call, out);
    observer.VideoBiosCalled(call, out);
}

}  // namespace

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    // The BIOS itself copes with `in` and `out` being one block.
    if (MachineObserver* observer = BoundObserver()) {
        CallObserved(*observer, in, out);
        return;
    }
    RunVideoBios(BoundMachine().adapter, in, out);
}
