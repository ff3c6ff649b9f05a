// tandy_look_web.cpp — the Tandy look: the viewer's whole run on the page's machine, then the
// screen it showed at its key wait, what it wrote to its console, and its palette registers.
#include "platform/program.h"
#include "platform/web/page_command_tail.h"
#include "platform/web/page_console.h"
#include "platform/web/page_machine.h"
#include "showing/served_file.h"
#include "tandy/tandy_adapter.h"
#include "web/screen_pixels.h"

namespace {

uint8_t rgba[kLargestScreenPixels * 4];

}  // namespace

extern "C" {

// Runs the viewer on the served file, as `PICVUE PICTURE` would on DOS; ends by throwing through
// the page's `picvue_end`.
__attribute__((export_name("picvue_run_viewer"))) void picvue_run_viewer() {
    ResetPageMachine();
    SetPageCommandTail(kServedPictureBaseName);
    ProgramMain();
}

__attribute__((export_name("picvue_console_text"))) const uint8_t* picvue_console_text() { return ConsoleText(); }
__attribute__((export_name("picvue_console_length"))) int picvue_console_length() { return ConsoleLength(); }

// 1 when the viewer reached its key wait, with a picture on the screen.
__attribute__((export_name("picvue_screen_shown"))) int picvue_screen_shown() { return ScreenWasShown() ? 1 : 0; }

// The colour number in palette register k of the shown screen.
__attribute__((export_name("picvue_screen_register"))) int picvue_screen_register(int k) {
    return ShownAdapter().palette[k & 15];
}

// Which screen the page asks for: 0 the one shown at the viewer's key wait, 1 the adapter as the
// last run left it (a script's final screen); null for a key wait never reached.
static const TandyAdapter* ScreenOf(int which) {
    if (which == 1) return &PageAdapter();
    return ScreenWasShown() ? &ShownAdapter() : nullptr;
}

static const GraphicsModeGeometry* GeometryOf(int which) {
    const TandyAdapter* adapter = ScreenOf(which);
    return adapter != nullptr ? FindGraphicsMode(adapter->mode) : nullptr;
}

// That screen as RGBA through its palette registers; null when it is in no graphics mode.
__attribute__((export_name("picvue_screen_rgba"))) const uint8_t* picvue_screen_rgba(int which) {
    const TandyAdapter* adapter = ScreenOf(which);
    return adapter != nullptr && RenderScreen(*adapter, rgba) ? rgba : nullptr;
}

// That screen's size in pixels (0 in no graphics mode).
__attribute__((export_name("picvue_screen_width"))) int picvue_screen_width(int which) {
    const GraphicsModeGeometry* geometry = GeometryOf(which);
    return geometry != nullptr ? geometry->width : 0;
}

__attribute__((export_name("picvue_screen_height"))) int picvue_screen_height(int which) {
    const GraphicsModeGeometry* geometry = GeometryOf(which);
    return geometry != nullptr ? geometry->height : 0;
}

// The RGB of Tandy colour number `colour` as 0xRRGGBB.
__attribute__((export_name("picvue_tandy_colour"))) uint32_t picvue_tandy_colour(int colour) {
    return TandyColourRgb(static_cast<uint8_t>(colour & 15));
}

}  // extern "C"
