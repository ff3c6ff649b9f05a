// picture_facts_web.cpp — what the page shows beside a picture, read by the core's own facts steps:
// palette type, compression byte, title and the 16 palette bytes.
#include "platform/program.h"
#include "platform/web/page_trap.h"
#include "showing/picture_facts_steps.h"

namespace {

PictureFactsSteps steps;

}  // namespace

extern "C" {

// Reads the facts of the served file; ends by throwing through the page's `picvue_end`, after
// which picvue_failure_number tells whether a read failed.
__attribute__((export_name("picvue_read_facts"))) void picvue_read_facts() {
    steps = PictureFactsSteps{};
    InstallPageTrap();
    ReadPictureFactsSteps(&steps);
    EndProgram(0);
}

__attribute__((export_name("picvue_palette_type"))) int picvue_palette_type() { return steps.header.paletteType; }
__attribute__((export_name("picvue_compression"))) int picvue_compression() { return steps.header.compression; }
// The title as read (not read at all for a compression byte other than 0).
__attribute__((export_name("picvue_title"))) const uint8_t* picvue_title() { return steps.header.title.chars; }
__attribute__((export_name("picvue_title_length"))) int picvue_title_length() { return steps.header.title.length; }
__attribute__((export_name("picvue_title_terminated"))) int picvue_title_terminated() {
    return steps.header.titleTerminated;
}
__attribute__((export_name("picvue_palette_byte"))) int picvue_palette_byte(int k) { return steps.palette[k & 15]; }

}  // extern "C"
