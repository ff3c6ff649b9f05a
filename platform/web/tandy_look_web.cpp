// tandy_look_web.cpp — the Tandy look: the viewer's whole run on the page's machine, then the
// screen it showed at its key wait, what it wrote to its console, and its palette registers.
#include "platform/program.h"
#include "platform/web/page_console.h"
#include "platform/web/page_machine.h"
#include "platform/web/screen_pixels.h"
#include "tandy/tandy_adapter.h"

namespace {

uint8_t rgba[kLargestLookPixels * 4];

}  // namespace

extern "C" {

// Runs the viewer on the served file, as `PICVUE PICTURE` would on DOS; ends by throwing through
// the page's `picvue_end`.
__attribute__((export_name("picvue_run_viewer"))) void picvue_run_viewer() {
    ResetPageMachine();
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

// The shown screen as RGBA, 160 x 200 (mode 8), through its palette registers; null when the
// viewer never reached its key wait in a graphics mode.
__attribute__((export_name("picvue_screen_rgba"))) const uint8_t* picvue_screen_rgba() {
    const TandyAdapter& shown = ShownAdapter();
    const GraphicsModeGeometry* geometry = FindGraphicsMode(shown.mode);
    if (!ScreenWasShown() || geometry == nullptr) return nullptr;
    uint8_t* at = rgba;
    for (int y = 0; y < geometry->height; ++y) {
        for (int x = 0; x < geometry->width; ++x, at += 4) {
            PutRgba(at, TandyColourRgb(shown.palette[ReadAdapterPixel(shown, *geometry, x, y)]));
        }
    }
    return rgba;
}

__attribute__((export_name("picvue_screen_width"))) int picvue_screen_width() {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(ShownAdapter().mode);
    return geometry != nullptr ? geometry->width : 0;
}

__attribute__((export_name("picvue_screen_height"))) int picvue_screen_height() {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(ShownAdapter().mode);
    return geometry != nullptr ? geometry->height : 0;
}

// The RGB of Tandy colour number `colour` as 0xRRGGBB.
__attribute__((export_name("picvue_tandy_colour"))) uint32_t picvue_tandy_colour(int colour) {
    return TandyColourRgb(static_cast<uint8_t>(colour & 15));
}

}  // extern "C"
