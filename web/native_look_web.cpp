// native_look_web.cpp — the native look: 320 x 200, both pixels of each data byte, in the colours
// the converter gives. A compressed picture's data bytes are the value bytes that the viewer's own
// decoder hands to each pixel write (collected instead of drawn); an uncompressed one holds its
// 32000 data bytes at position 52. The colours are the converter's own colour model.
#include "showing/monitor_colours.h"
#include "picture/decoder.h"
#include "picture/picture_file.h"
#include "picture/picture_header.h"
#include "platform/program.h"
#include "platform/web/page_machine.h"
#include "platform/web/page_trap.h"
#include "showing/served_file.h"
#include "web/screen_pixels.h"

namespace {

constexpr int kDataBytesPerRow = 160;
constexpr int kDataRows = 200;
constexpr int32_t kDataBytes = kDataBytesPerRow * kDataRows;

// The page's monitor choice.
constexpr int kMonitorRgb = 1;
constexpr int kMonitorComposite = 2;

uint8_t dataBytes[kDataBytes];
uint32_t colours[16];
uint8_t rgba[kDataBytes * 2 * 4];  // 320 x 200

void ReadDataBytes(PictureFile& file, const PictureHeader& header) {
    for (uint8_t& byte : dataBytes) byte = 0;
    if (header.compression == 0) {
        CollectPixelValues(dataBytes);
        DecodePicture(file);
        CollectPixelValues(nullptr);
        return;
    }
    for (int32_t i = 0; i < kDataBytes; ++i) dataBytes[i] = file.ReadByte(kPictureDataPosition + i);
}

// The colour each palette byte shows on the monitor the page asks for, or the one the palette
// type names (0 the RGB monitor, any other a composite one).
void ReadColours(PictureFile& file, const PictureHeader& header, int monitorChoice) {
    const Monitor monitor = monitorChoice == kMonitorRgb         ? Monitor::kRgb
                            : monitorChoice == kMonitorComposite ? Monitor::kComposite
                                                                 : MonitorForPaletteType(header.paletteType);
    for (int32_t k = 0; k < 16; ++k) colours[k] = MonitorColour(monitor, file.ReadByte(kPalettePosition + k));
}

}  // namespace

extern "C" {

// Renders the served file in the native look, on the monitor its palette type names (`monitor` 0),
// the RGB monitor (1) or a composite one (2); ends by throwing through the page's `picvue_end`,
// after which picvue_failure_number tells whether a read failed.
__attribute__((export_name("picvue_run_native"))) void picvue_run_native(int monitor) {
    ResetPageMachine();
    InstallPageTrap();
    PictureFile file;
    file.Open(ByteString(kServedPicturePath));
    PictureHeader header;
    ReadPictureHeader(file, header);
    ReadDataBytes(file, header);
    ReadColours(file, header, monitor);
    file.Close();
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
