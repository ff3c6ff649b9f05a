// tandy_bios.h — the emulated Tandy 1000's software interrupt 10h, on any adapter.
#pragma once

#include "platform/video_bios.h"
#include "tandy/tandy_adapter.h"

// What INT 10h does on `adapter`, as CallVideoBios (which the host runs on its bound machine) describes it:
// AX..DI and the masked flags from `in`, the results into `out` (`in` and `out` may be one block).
// Changes are announced (adapter_announcements.h).
void RunVideoBios(TandyAdapter& adapter, const RegisterBlock& in, RegisterBlock& out);
