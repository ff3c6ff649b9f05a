// native_look_web.cpp — the native look: 320 x 200, both pixels of each data byte, in the colours
// of the one colour model, by the native look's one expansion (showing/native_expansion.h) over
// the handed-over file's bytes; the header and palette bytes by the core's own facts steps.
#include "platform/program.h"
#include "platform/web/page_file.h"
#include "platform/web/page_machine.h"
#include "platform/web/page_trap.h"
#include "showing/native_expansion.h"
#include "showing/picture_facts_steps.h"
#include "showing/served_file.h"
#include "web/screen_pixels.h"

namespace {

// The page's monitor choice.
constexpr int kMonitorRgb = 1;
constexpr int kMonitorComposite = 2;

PictureFactsSteps facts;
uint8_t dataBytes[kDataBytes + kDataSlack];
bool usedValues[256];
uint32_t colours[16];
uint8_t rgba[kDataBytes * 2 * 4];  // 320 x 200

// The handed-over file is all in memory: the bytes from `offset` to the length the core sees.
const uint8_t* PageSpan(void* context, uint64_t offset, size_t& available) {
    const uint64_t length = static_cast<uint64_t>(ServedLength(*static_cast<const uint64_t*>(context)));
    available = offset < length ? static_cast<size_t>(length - offset) : 0;
    return PageFileBytes() + (offset < length ? offset : 0);
}

}  // namespace

extern "C" {

// Renders the served file in the native look, on the monitor its palette type names (`monitor` 0),
// the RGB monitor (1) or a composite one (2); ends by throwing through the page's `picvue_end`,
// after which picvue_failure_number tells whether a read failed.
__attribute__((export_name("picvue_run_native"))) void picvue_run_native(int monitor) {
    ResetPageMachine();
    InstallPageTrap();
    facts = PictureFactsSteps{};
    ReadPictureFactsSteps(&facts);
    static uint64_t size = 0;
    size = ServedFileSize();
    const NativeBytes bytes{PageSpan, &size, size};
    if (facts.header.compression == 0) {
        ExpandNativeRuns(bytes, dataBytes, usedValues);
    } else {
        CopyNativeDataBytes(bytes, dataBytes);
    }
    const Monitor shownOn = monitor == kMonitorRgb         ? Monitor::kRgb
                            : monitor == kMonitorComposite ? Monitor::kComposite
                                                           : MonitorForPaletteType(facts.header.paletteType);
    NativeColours(shownOn, facts.palette, colours);
    uint8_t* at = rgba;
    for (int i = 0; i < kDataBytes; ++i, at += 8) {
        PutRgba(at, colours[dataBytes[i] >> 4]);
        PutRgba(at + 4, colours[dataBytes[i] & 0x0F]);
    }
    EndProgram(0);
}

__attribute__((export_name("picvue_native_rgba"))) const uint8_t* picvue_native_rgba() { return rgba; }

// The native look's colour of palette register k as 0xRRGGBB.
__attribute__((export_name("picvue_native_colour"))) uint32_t picvue_native_colour(int k) { return colours[k & 15]; }

}  // extern "C"
