// video_bios_web.cpp — the page's INT 10h: the emulated Tandy 1000's BIOS on the page's adapter.
#include "platform/video_bios.h"
#include "platform/web/page_machine.h"
#include "tandy/tandy_bios.h"

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) { RunVideoBios(PageAdapter(), in, out); }
