// pattern_testcard.cpp — the built-in test card: grid, gratings, all 16 registers as bars, ramps, a circle.
//
// Drawn for the mode 8 screen as a monitor shows it: 160 pixels across the width of a 4:3 picture
// and 200 rows down its height, so a pixel is 5/3 as wide as it is tall. The top eight rows lie
// under the viewer's title bar and are left at colour 0.
#include <cstdint>
#include <cstdlib>

#include "tools/mgewrite/ordered_dither.h"
#include "tools/mgewrite/patterns.h"
#include "tools/mgewrite/tiny_digits.h"

namespace {

constexpr int kTop = 8;  // first row below the title bar
constexpr int kBottom = 199;
constexpr int kCellWidth = 16;  // grid cells of 16 pixels by 24 rows look nearly square
constexpr int kCellHeight = 24;
constexpr uint8_t kGridColour = 8;
constexpr uint8_t kWhite = 15;

bool OnGrid(int x, int y) { return x % kCellWidth == 0 || x == 159 || (y - kTop) % kCellHeight == 0 || y == kBottom; }

// The cell band between grid rows `row` and `row + 1`, counted from the top grid line.
int BandTop(int row) { return kTop + row * kCellHeight + 1; }
int BandBottom(int row) { return kTop + (row + 1) * kCellHeight - 1; }

void FillRect(IndexImage& image, int x1, int y1, int x2, int y2, uint8_t colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) image.at(x, y) = colour;
}

// Row 2 of cells: gratings in eight cells, to judge sharpness across and down.
void DrawGratings(IndexImage& image) {
    const int top = BandTop(1), bottom = BandBottom(1);
    for (int cell = 1; cell <= 8; ++cell) {
        const int left = cell * kCellWidth + 1, right = (cell + 1) * kCellWidth - 1;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                bool on = false;
                switch (cell) {
                    case 1: on = (x & 1) != 0; break;                      // 1-pixel columns
                    case 2: on = (x & 2) != 0; break;                      // 2-pixel columns
                    case 3: on = (x & 4) != 0; break;                      // 4-pixel columns
                    case 4: on = ((x ^ y) & 1) != 0; break;                // 1-pixel checks
                    case 5: on = (y & 1) != 0; break;                      // 1-row lines
                    case 6: on = (y & 2) != 0; break;                      // 2-row lines
                    case 7: on = (y & 4) != 0; break;                      // 4-row lines
                    case 8: on = (((x >> 1) ^ (y >> 1)) & 1) != 0; break;  // 2 x 2 checks
                }
                image.at(x, y) = on ? kWhite : 0;
            }
        }
    }
}

// Rows 3 and 4 of cells: one bar per palette register, 10 pixels wide.
void DrawColourBars(IndexImage& image) {
    const int top = BandTop(2), bottom = BandBottom(3);
    for (int reg = 0; reg < 16; ++reg) {
        FillRect(image, reg * 10, top, reg * 10 + 9, bottom, static_cast<uint8_t>(reg));
    }
}

// The register numbers at the foot of the bars, drawn over the circle.
void DrawBarLabels(IndexImage& image) {
    const int bottom = BandBottom(3);
    for (int reg = 0; reg < 16; ++reg) {
        // Dark digits on the light colours of the standard palette, white on the rest.
        const bool light = reg == 7 || reg == 10 || reg == 11 || reg == 13 || reg == 14 || reg == 15;
        const uint8_t ink = light ? 0 : kWhite;
        const uint8_t* rows = TinyDigitRows(reg);
        const int labelTop = bottom - 13;
        FillRect(image, reg * 10 + 2, labelTop - 1, reg * 10 + 6, labelTop + 10, static_cast<uint8_t>(reg));
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 3; ++c) {
                if ((rows[r] >> (2 - c) & 1) == 0) continue;
                image.at(reg * 10 + 3 + c, labelTop + 2 * r) = ink;
                image.at(reg * 10 + 3 + c, labelTop + 2 * r + 1) = ink;
            }
        }
    }
}

// Rows 5 to 7 of cells: dithered ramps, across the full width.
void DrawRamps(IndexImage& image) {
    static constexpr uint8_t kGreys[] = {0, 8, 7, 15};
    static constexpr uint8_t kBlues[] = {0, 1, 9, 11, 15};
    static constexpr uint8_t kWarm[] = {0, 4, 6, 12, 14, 15};
    static constexpr uint8_t kGreens[] = {0, 2, 3, 10, 15};
    static constexpr uint8_t kMagentas[] = {0, 5, 13, 15};
    struct Ramp {
        const uint8_t* colours;
        int count;
        int top, bottom;
    };
    const Ramp ramps[] = {
        {kGreys, 4, BandTop(4), BandBottom(4)},         {kBlues, 5, BandTop(5), BandTop(5) + 10},
        {kWarm, 6, BandTop(5) + 11, BandBottom(5)},     {kGreens, 5, BandTop(6), BandTop(6) + 10},
        {kMagentas, 4, BandTop(6) + 11, BandBottom(6)},
    };
    for (const Ramp& ramp : ramps) {
        for (int y = ramp.top; y <= ramp.bottom; ++y)
            for (int x = 1; x <= 158; ++x) image.at(x, y) = DitherRamp(ramp.colours, ramp.count, x - 1, 157, x, y);
    }
}

// A circle that looks round on the monitor, centred on the visible area, and a centre cross.
// Worked in doubled coordinates so that it is symmetric about the centre between two pixels.
void DrawCircle(IndexImage& image) {
    const int centreX2 = 159, centreY2 = kTop + kBottom;  // 2 * 79.5, 2 * 103.5
    const long radius = 2 * 3 * 92;                       // 92 rows, in thirds of a row, doubled
    const long inner = (radius - 8) * (radius - 8), outer = (radius + 8) * (radius + 8);
    for (int y = kTop; y <= kBottom; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const long dx = 5L * (2 * x - centreX2), dy = 3L * (2 * y - centreY2);
            const long d2 = dx * dx + dy * dy;
            if (d2 >= inner && d2 <= outer) image.at(x, y) = kWhite;
        }
    }
    for (int y = 95; y <= 112; ++y) {
        image.at(79, y) = kWhite;
        image.at(80, y) = kWhite;
    }
    for (int x = 72; x <= 87; ++x) {
        image.at(x, 103) = kWhite;
        image.at(x, 104) = kWhite;
    }
}

}  // namespace

void DrawTestCard(IndexImage& image) {
    for (int y = kTop; y <= kBottom; ++y)
        for (int x = 0; x < kImageWidth; ++x) image.at(x, y) = OnGrid(x, y) ? kGridColour : 0;
    DrawGratings(image);
    DrawColourBars(image);
    DrawRamps(image);
    DrawCircle(image);
    DrawBarLabels(image);
    // The frame round the visible area.
    for (int x = 0; x < kImageWidth; ++x) image.at(x, kTop) = image.at(x, kBottom) = kWhite;
    for (int y = kTop; y <= kBottom; ++y) image.at(0, y) = image.at(159, y) = kWhite;
}
