// reference_view.cpp — a small independent model of the viewer: palette, run-length decode, title bar.
#include "tests/e2e/reference_view.h"

namespace {

constexpr int kNone = -1;

// Colour numbers of palette bytes 0 to 63, palette type 0.
constexpr int kTypeZeroColours[64] = {
    0,  1,  2,  3,  4,  5,  2,  8,  9,  9,  11, 11, 9,  11, 9,  11, 2,  10, 10, 10, 2,  10,
    10, 10, 11, 3,  10, 11, 3,  11, 10, 11, 4,  5,  12, 13, 12, 6,  12, 12, 5,  3,  13, 11,
    12, 13, 12, 13, 10, 10, 10, 10, 14, 7,  14, 10, 3,  11, 11, 11, 13, 13, 10, 15,
};

// Colour numbers of palette bytes 0 to 63, any other palette type (byte 1 has none).
constexpr int kTypeNonzeroColours[64] = {
    0,  kNone, 2, 2,  0,  4,  5,  4,  4,  13, 5, 9,  11, 9,  1,  0,  8,  2,  10, 10, 2,  12,
    12, 12,    6, 12, 5,  13, 11, 11, 9,  11, 3, 10, 10, 10, 10, 10, 12, 12, 6,  12, 13, 3,
    11, 3,     3, 10, 15, 11, 10, 10, 10, 14, 7, 13, 13, 12, 13, 13, 11, 11, 11, 15,
};

constexpr uint32_t kRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The byte at 1-based `position`; 0 past the end.
uint8_t ByteAt(const std::vector<uint8_t>& file, int64_t position) {
    return position >= 1 && position <= static_cast<int64_t>(file.size()) ? file[position - 1] : 0;
}

// (20 - length) / 2 rounded to the nearest, halves to the even neighbour.
int CentredColumn(int length) {
    const int twice = 20 - length;  // the column times two
    if (twice % 2 == 0) return twice / 2;
    const int below = (twice - 1) / 2;
    return below % 2 == 0 ? below : below + 1;
}

}  // namespace

uint32_t TandyRgb(uint8_t colour) { return kRgb[colour & 15]; }

ReferenceView ModelPicture(const std::vector<uint8_t>& file) {
    ReferenceView view;
    const uint8_t paletteType = ByteAt(file, 18);
    int current = 0;
    for (int reg = 0; reg < 16; ++reg) {
        const uint8_t byte = ByteAt(file, 2 + reg);
        if (byte < 64) {
            const int colour = paletteType == 0 ? kTypeZeroColours[byte] : kTypeNonzeroColours[byte];
            if (colour != kNone) current = colour;
        }
        view.registers[reg] = static_cast<uint8_t>(current);
    }

    // The title field: up to the first 00h, all 32 bytes when there is none.
    std::string title;
    view.titleTerminated = false;
    for (int p = 20; p <= 51; ++p) {
        const uint8_t byte = ByteAt(file, p);
        if (byte == 0) {
            view.titleTerminated = true;
            break;
        }
        title += static_cast<char>(byte);
    }
    bool blank = true;
    for (char c : title) blank = blank && c == ' ';
    view.shownTitle = title.empty() || blank ? "Untitled" : title.substr(0, 18);
    view.titleColumn = CentredColumn(static_cast<int>(view.shownTitle.size()));

    // A pair is fetched only while at least one byte follows it; (0, 0) ends; the screen's end
    // ends after the run that reached it.
    const int64_t length = static_cast<int64_t>(file.size());
    int64_t position = 52;
    int x = 0, y = 0;
    while (position + 2 < length) {
        const uint8_t count = ByteAt(file, position), value = ByteAt(file, position + 1);
        position += 2;
        ++view.pairsFetched;
        if (count == 0 && value == 0) break;
        for (int i = 0; i < count; ++i) {
            if (y < kScreenHeight) {
                uint8_t& pixel = view.at(x, y);
                pixel = value >= 128 ? static_cast<uint8_t>(pixel ^ (value & 15)) : static_cast<uint8_t>(value & 15);
            }
            if (++x > 159) {
                x = 0;
                ++y;
            }
        }
        if (y >= kScreenHeight) {
            if (position + 2 < length) ++view.pairsFetched;  // fetched, then the end is noticed
            break;
        }
    }
    return view;
}

ReferenceView ModelView(const std::vector<uint8_t>& file, const GlyphTable& glyphs) {
    ReferenceView view = ModelPicture(file);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < kScreenWidth; ++x) view.at(x, y) = (y == 3 || y == 5) ? 15 : 0;
    for (size_t i = 0; i < view.shownTitle.size(); ++i) {
        const uint8_t code = static_cast<uint8_t>(view.shownTitle[i]);
        const int left = (view.titleColumn + static_cast<int>(i)) * 8;
        for (int line = 0; line < 8; ++line)
            for (int bit = 0; bit < 8; ++bit)
                view.at(left + bit, line) = (glyphs[code][line] & (0x80 >> bit)) != 0 ? 15 : 0;
    }
    return view;
}

bool InTitleCell(const ReferenceView& view, int x, int y) {
    const int first = view.titleColumn * 8;
    const int last = (view.titleColumn + static_cast<int>(view.shownTitle.size())) * 8 - 1;
    return y < 8 && x >= first && x <= last;
}
