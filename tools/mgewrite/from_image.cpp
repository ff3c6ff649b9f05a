// from_image.cpp — mgewrite --from: decode, fit to the screen, choose the palette, dither, encode, write.
#include "tools/mgewrite/from_image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "platform/host/output_file.h"
#include "platform/host/shown_text.h"
#include "platform/host/standard_output_written.h"
#include "platform/host/write_all.h"
#include "showing/monitor_colours.h"
#include "tandy/tandy_adapter.h"
#include "tools/mgewrite/from_image_options.h"
#include "tools/mgewrite/image_decode.h"
#include "tools/mgewrite/mge_layout.h"
#include "tools/mgewrite/palette_bytes.h"
#include "tools/mgewrite/palette_choice.h"

namespace {

// The colours a picture can use: each with the palette byte that shows it.
struct Candidates {
    std::vector<uint32_t> rgb;
    std::vector<uint8_t> paletteByte;
};

Candidates MonitorCandidates(bool composite) {
    Candidates c;
    for (int byte = 0; byte < 64; ++byte) {
        const uint32_t colour =
            MonitorColour(composite ? Monitor::kComposite : Monitor::kRgb, static_cast<uint8_t>(byte));
        if (std::find(c.rgb.begin(), c.rgb.end(), colour) != c.rgb.end()) continue;  // the composite set's two whites
        c.rgb.push_back(colour);
        c.paletteByte.push_back(static_cast<uint8_t>(byte));
    }
    return c;
}

// The Tandy's 16 colours, each with the palette byte the viewer's table turns into it whose
// colour on the picture's own monitor is nearest (so the native look is as near as it can be).
Candidates TandyCandidates(bool composite) {
    Candidates c;
    const uint8_t paletteType = composite ? 1 : 0;
    for (int colour = 0; colour < 16; ++colour) {
        const Oklab wanted = OklabOfLinear(LinearOfRgb(TandyColourRgb(static_cast<uint8_t>(colour))));
        int best = -1;
        float bestDistance = 0;
        for (int byte = 0; byte < 64; ++byte) {
            if (ColourOfPaletteByte(paletteType, static_cast<uint8_t>(byte)) != colour) continue;
            const uint32_t shown =
                MonitorColour(composite ? Monitor::kComposite : Monitor::kRgb, static_cast<uint8_t>(byte));
            const float d = Distance2(wanted, OklabOfLinear(LinearOfRgb(shown)));
            if (best < 0 || d < bestDistance) best = byte, bestDistance = d;
        }
        c.rgb.push_back(TandyColourRgb(static_cast<uint8_t>(colour)));
        c.paletteByte.push_back(static_cast<uint8_t>(best));
    }
    return c;
}

// When every pixel of a picture already on the screen's grid is one of the candidates and there
// are at most `count` of them: those candidates and each pixel's index among them.
bool ExactColours(const RgbImage& image, int width, int height, const Candidates& candidates, int count,
                  std::vector<int>& chosen, std::vector<uint8_t>& indices) {
    if (image.width != width || image.height != height) return false;
    std::map<uint32_t, int> slot;
    indices.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint32_t rgb = uint32_t{image.rgb[3 * i]} << 16 | uint32_t{image.rgb[3 * i + 1]} << 8 |
                             image.rgb[3 * i + 2];
        auto found = slot.find(rgb);
        if (found == slot.end()) {
            const auto candidate = std::find(candidates.rgb.begin(), candidates.rgb.end(), rgb);
            if (candidate == candidates.rgb.end() || static_cast<int>(slot.size()) == count) return false;
            found = slot.emplace(rgb, static_cast<int>(slot.size())).first;
            chosen.push_back(static_cast<int>(candidate - candidates.rgb.begin()));
        }
        indices[i] = static_cast<uint8_t>(found->second);
    }
    return true;
}

std::string DefaultTitle(const std::string& path) {
    std::string title;
    for (char c : std::filesystem::path(path).stem().string()) {
        if (c >= 0x20 && c < 0x7F && title.size() < 32) title += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return title;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        error = "is a folder, not a picture";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

// Writes `bytes` as `path` (through the one output writer: whole or not at all) or to standard output.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    if (path == "-") {
        if (WriteAll(1, bytes.data(), bytes.size())) return true;
        error = std::string("cannot write to standard output: ") + std::strerror(errno);
        return false;
    }
    return WriteOutputFile(path, bytes, Placing::kReplace, error);
}

// A name the DOS viewer can be given: at most 8 characters, a dot and MGE.
bool IsDosPictureName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 8) return false;
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return extension == "MGE";
}

}  // namespace

bool WantsFromImage(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--from") return true;
    }
    return false;
}

int RunFromImage(int argc, char** argv, const char* help) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << help;
            return StandardOutputWritten("mgewrite") ? 0 : 2;
        }
    }
    FromImageOptions options;
    std::string error;
    if (!ReadFromImageOptions(argc, argv, options, error)) {
        std::cerr << "mgewrite: " << error << "\n";
        return 2;
    }
    const std::string shownImage = ShownText(options.image);
    std::vector<uint8_t> file;
    RgbImage image;
    if (!ReadWholeFile(options.image, file, error) || !DecodeImage(file, image, error)) {
        std::cerr << "mgewrite: " << shownImage << ": " << error << "\n";
        return 1;
    }
    file.clear();
    const int width = options.forTandy ? 160 : 320, height = 200;
    const Candidates candidates = options.forTandy ? TandyCandidates(options.composite)
                                                   : MonitorCandidates(options.composite);
    std::vector<int> chosen;
    std::vector<uint8_t> indices;
    if (!ExactColours(image, width, height, candidates, options.colours, chosen, indices)) {
        chosen.clear();
        // A picture of either screen grid is a whole 4:3 screen already.
        const bool screenGrid = (image.width == 320 || image.width == 160) && image.height == 200;
        const LinearImage fitted = FitToScreen(image, screenGrid ? Fit::kStretch : options.fit, width, height);
        std::vector<LinearRgb> linear;
        for (uint32_t rgb : candidates.rgb) linear.push_back(LinearOfRgb(rgb));
        chosen = ChoosePalette(fitted, linear, options.colours, options.dither);
        // Registers from dark to light.
        std::sort(chosen.begin(), chosen.end(),
                  [&](int a, int b) { return OklabOfLinear(linear[a]).L < OklabOfLinear(linear[b]).L; });
        std::vector<LinearRgb> colours;
        for (int c : chosen) colours.push_back(linear[c]);
        indices = DitherToColours(fitted, colours, options.dither);
    }
    MgeDescription mge;
    mge.paletteType = options.composite ? 1 : 0;
    for (int r = 0; r < kPaletteBytes; ++r) {
        mge.palette[r] = candidates.paletteByte[chosen[r < static_cast<int>(chosen.size()) ? r : 0]];
    }
    const std::string title = options.title ? *options.title : DefaultTitle(options.image);
    std::copy(title.begin(), title.end(), mge.title.begin());
    IndexImage values;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const size_t at = static_cast<size_t>(y) * width;
            values.at(x, y) = options.forTandy
                                  ? static_cast<uint8_t>(indices[at + x] * 0x11)
                                  : static_cast<uint8_t>(indices[at + 2 * x] << 4 | indices[at + 2 * x + 1]);
        }
    }
    mge.pairs = EncodeRunLength(values);
    const std::vector<uint8_t> bytes = LayOutMge(mge);
    if (!WriteWhole(options.output, bytes, error)) {
        std::cerr << "mgewrite: " << error << "\n";
        return 1;
    }
    if (options.output != "-" && !IsDosPictureName(options.output)) {
        std::cerr
            << "mgewrite: warning: " << ShownText(options.output)
            << " is no DOS name of the form NAME.MGE (8 characters at most), so the DOS viewer cannot be given it\n";
    }
    return 0;
}
