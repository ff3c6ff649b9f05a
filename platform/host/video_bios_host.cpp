// video_bios_host.cpp — the host's INT 10h: the emulated Tandy 1000's BIOS on the adapter the host binds.
#include "platform/video_bios.h"
#include "tandy/tandy_bios.h"

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) { RunVideoBios(HostAdapter(), in, out); }
