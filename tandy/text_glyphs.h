// text_glyphs.h — the 8 x 8 text glyphs of all 256 character codes that the emulated BIOS draws.
#pragma once

#include <cstdint>

// Row 0 first; in each row the leftmost pixel is bit 7. Generated at build time from the
// IBM-compatible font of a VGA BIOS image.
extern const uint8_t kTextGlyphs[256][8];
