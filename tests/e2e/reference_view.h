// reference_view.h — what the viewer must show for an MGE file, worked out on its own from the file's bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 200;

struct ReferenceView {
    std::array<uint8_t, 16> registers{};                         // colour number of each palette register
    std::array<uint8_t, kScreenWidth * kScreenHeight> pixels{};  // palette index of each pixel
    bool titleTerminated = true;                                 // a 00h byte ended the title field
    std::string shownTitle;                                      // the text in the title bar
    int titleColumn = 0;                                         // its first text column
    uint64_t pairsFetched = 0;                                   // pairs the decoder reads

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kScreenWidth + x]; }
    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * kScreenWidth + x]; }
};

// The 8 x 8 glyph rows (leftmost pixel in bit 7) of the font the title is drawn in.
using GlyphTable = uint8_t[256][8];

// The view of `file` (its whole contents), title bar included, with the title's characters drawn
// from `glyphs`: set glyph bits in colour 15, clear ones in colour 0.
ReferenceView ModelView(const std::vector<uint8_t>& file, const GlyphTable& glyphs);

// The picture alone, before the title bar is laid over it.
ReferenceView ModelPicture(const std::vector<uint8_t>& file);

// The RGB (0xRRGGBB) of colour number 0 to 15 of the Tandy 1000's 16-colour display.
uint32_t TandyRgb(uint8_t colour);

// True when pixel (x, y) lies in a character cell of the shown title.
bool InTitleCell(const ReferenceView& view, int x, int y);
