// picture_facts_web.cpp — what the page shows beside a picture, read by the viewer's own header
// reader: palette type, compression byte, title and the 16 palette bytes.
#include "picture/picture_file.h"
#include "picture/picture_header.h"
#include "platform/program.h"
#include "platform/web/page_file.h"
#include "platform/web/page_trap.h"

namespace {

PictureHeader header;
uint8_t paletteBytes[16];

}  // namespace

extern "C" {

// Reads the facts of the served file; ends by throwing through the page's `picvue_end`, after
// which picvue_failure_number tells whether a read failed.
__attribute__((export_name("picvue_read_facts"))) void picvue_read_facts() {
    header = PictureHeader();
    for (uint8_t& byte : paletteBytes) byte = 0;
    InstallPageTrap();
    PictureFile file;
    file.Open(ByteString(kPageFileName));
    ReadPictureHeader(file, header);
    for (int32_t k = 0; k < 16; ++k) paletteBytes[k] = file.ReadByte(kPalettePosition + k);
    file.Close();
    EndProgram(0);
}

__attribute__((export_name("picvue_palette_type"))) int picvue_palette_type() { return header.paletteType; }
__attribute__((export_name("picvue_compression"))) int picvue_compression() { return header.compression; }
// The title as read (not read at all for a compression byte other than 0).
__attribute__((export_name("picvue_title"))) const uint8_t* picvue_title() { return header.title.chars; }
__attribute__((export_name("picvue_title_length"))) int picvue_title_length() { return header.title.length; }
__attribute__((export_name("picvue_title_terminated"))) int picvue_title_terminated() { return header.titleTerminated; }
__attribute__((export_name("picvue_palette_byte"))) int picvue_palette_byte(int k) { return paletteBytes[k & 15]; }

}  // extern "C"
