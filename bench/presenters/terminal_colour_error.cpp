// terminal_colour_error.cpp — how far the terminal view's half blocks are from the true screen, in 16, 256 and 24-bit colour.
//
// Usage: terminal_colour_error COLUMNS ROWS PNG...
// Each PNG is a true screen (picvue's png: file, or mgeconv's PNG). The view lays it on a terminal
// of COLUMNS x ROWS cells of 8 x 16 pixels, as the terminal view does, taking the 16 colours to be
// the Tandy's (CGA) shades and the 256 to be xterm's. Two comparisons: every pixel of the picture
// with the colour the terminal shows over its centre (what a terminal of that size loses in all),
// and every half cell with the exact mean of the pixels it covers (what the colours lose, the
// fewer cells aside). Printed per picture and over all: the mean and the 99th percentile of the
// distance in OKLab, times 100 (about 1 is a just visible difference, 2 to 3 plain side by side).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/colour/colour_space.h"
#include "platform/host/presenters/display_fit.h"
#include "platform/host/presenters/terminal/area_average.h"
#include "platform/host/presenters/terminal/terminal_halfblock.h"
#include "platform/host/presenters/terminal/xterm_palette.h"
#include "tandy/tandy_adapter.h"
#include "tools/mgewrite/image_decode.h"

namespace {

// The picture in the PNG at `path` (mgewrite's decoder), a pixel as 0xRRGGBB.
bool ReadRgbPng(const char* path, RgbPicture& picture) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const uint8_t kSignature[4] = {0x89, 'P', 'N', 'G'};
    if (bytes.size() < 4 || !std::equal(kSignature, kSignature + 4, bytes.begin())) return false;
    RgbImage image;
    std::string error;
    if (!DecodeImage(bytes, image, error)) return false;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height);
    for (size_t i = 0; i < picture.rgb.size(); ++i) {
        picture.rgb[i] = static_cast<uint32_t>(image.rgb[3 * i]) << 16 | image.rgb[3 * i + 1] << 8 |
                         image.rgb[3 * i + 2];
    }
    return true;
}

// The colour a terminal shows for a half cell's colour in each way of drawing.
uint32_t Shown(uint32_t rgb, TerminalColours colours) {
    switch (colours) {
        case TerminalColours::kAnsi16: return TandyColours()[NearestOfSixteen(rgb, TandyColours())];
        case TerminalColours::kXterm256: return XtermColourRgb(NearestXtermColour(rgb));
        case TerminalColours::kTruecolor: return rgb;
    }
    return rgb;
}

struct Errors {
    std::vector<float> distances;  // OKLab distance x 100 of every pixel

    void Add(const Errors& other) { distances.insert(distances.end(), other.distances.begin(), other.distances.end()); }
    double Mean() const {
        double sum = 0;
        for (const float d : distances) sum += d;
        return distances.empty() ? 0 : sum / static_cast<double>(distances.size());
    }
    double Percentile99() {
        if (distances.empty()) return 0;
        const size_t at = distances.size() * 99 / 100;
        std::nth_element(distances.begin(), distances.begin() + static_cast<long>(at), distances.end());
        return distances[at];
    }
};

// Every pixel against the colour shown over it (`byCell` false), or every half cell of the frame
// against the mean of the pixels under it, which LayHalfBlocks gives to 8 bits a channel.
Errors Measure(const RgbPicture& picture, int columns, int rows, TerminalColours colours, bool byCell) {
    constexpr int kCellWidth = 8, kCellHeight = 16;
    std::vector<HalfBlockCell> cells;
    LayHalfBlocks(picture, 0, columns, rows, kCellWidth, kCellHeight, cells);
    const FitRect fit = FitFourByThree(columns, rows * 2, kCellWidth * 2, kCellHeight);
    Errors errors;
    if (byCell) {
        for (int half = fit.y; half < fit.y + fit.height; ++half) {
            for (int column = fit.x; column < fit.x + fit.width; ++column) {
                const HalfBlockCell& cell = cells[static_cast<size_t>(half / 2) * columns + column];
                const uint32_t mean = (half & 1) == 0 ? cell.upper : cell.lower;
                const float squared = Distance2(OklabOfRgb(mean), OklabOfRgb(Shown(mean, colours)));
                errors.distances.push_back(100.0f * std::sqrt(squared));
            }
        }
        return errors;
    }
    for (int y = 0; y < picture.height; ++y) {
        const int half = fit.y + static_cast<int>((y + 0.5) * fit.height / picture.height);
        for (int x = 0; x < picture.width; ++x) {
            const int column = fit.x + static_cast<int>((x + 0.5) * fit.width / picture.width);
            const HalfBlockCell& cell = cells[static_cast<size_t>(half / 2) * columns + column];
            const uint32_t shown = Shown((half & 1) == 0 ? cell.upper : cell.lower, colours);
            const float squared = Distance2(OklabOfRgb(picture.At(x, y)), OklabOfRgb(shown));
            errors.distances.push_back(100.0f * std::sqrt(squared));
        }
    }
    return errors;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) == "--help") {
        std::fprintf(argc < 4 ? stderr : stdout, "Usage: terminal_colour_error COLUMNS ROWS PNG...\n");
        return argc < 4 ? 2 : 0;
    }
    const int columns = std::atoi(argv[1]);
    const int rows = std::atoi(argv[2]);
    if (columns < 1 || rows < 1 || columns > 640 || rows > 240) {
        std::fprintf(stderr, "terminal_colour_error: COLUMNS 1..640 and ROWS 1..240\n");
        return 2;
    }
    constexpr TerminalColours kWays[] = {TerminalColours::kAnsi16, TerminalColours::kXterm256,
                                         TerminalColours::kTruecolor};
    std::vector<RgbPicture> pictures(static_cast<size_t>(argc - 3));
    for (int i = 3; i < argc; ++i) {
        if (!ReadRgbPng(argv[i], pictures[i - 3])) {
            std::fprintf(stderr, "terminal_colour_error: %s: not a readable PNG\n", argv[i]);
            return 1;
        }
    }
    for (const bool byCell : {false, true}) {
        Errors all[3];
        std::printf("%dx%d cells, %s: mean (99th percentile) OKLab distance x 100\n", columns, rows,
                    byCell ? "each half cell against the mean of its pixels"
                           : "each pixel against what is shown over it");
        std::printf("%-28s %16s %16s %16s\n", "picture", "ansi16", "ansi256", "truecolor");
        for (int i = 3; i < argc; ++i) {
            const RgbPicture& picture = pictures[i - 3];
            std::string name = argv[i];
            name = name.substr(name.find_last_of('/') + 1);
            std::printf("%-28s", name.c_str());
            for (int way = 0; way < 3; ++way) {
                Errors errors = Measure(picture, columns, rows, kWays[way], byCell);
                std::printf(" %8.2f (%5.1f)", errors.Mean(), errors.Percentile99());
                all[way].Add(errors);
            }
            std::printf("\n");
        }
        std::printf("%-28s", "all");
        for (Errors& errors : all) std::printf(" %8.2f (%5.1f)", errors.Mean(), errors.Percentile99());
        std::printf("\n");
    }
    return 0;
}
