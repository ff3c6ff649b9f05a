// picture_quality.cpp — the pieces of mgewrite's quality measure, for quality.py: the wanted picture
// on the screen's grid, the common-colours baseline, the 64 monitor colours, and the error of made pictures.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "showing/monitor_colours.h"
#include "tools/mgewrite/common_colours.h"
#include "tools/mgewrite/image_decode.h"
#include "tools/mgewrite/picture_error.h"
#include "tools/mgewrite/screen_fit.h"

namespace {

const char kUsage[] =
    "usage: picture_quality fitted IMAGE OUT.ppm          the picture as mgewrite fits it to 320 x 200 (contain)\n"
    "       picture_quality common rgb|composite IMAGE OUT.ppm   the 16 most common of the 64 colours, undithered\n"
    "       picture_quality colours rgb|composite OUT.ppm  the monitor's 64 colours, 8 x 8\n"
    "       picture_quality error IMAGE MADE.png...         the blurred OKLab error (x 100) of each made picture\n";

bool Load(const std::string& path, RgbImage& image) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!DecodeImage(bytes, image, error)) {
        std::cerr << "picture_quality: " << path << ": " << error << "\n";
        return false;
    }
    return true;
}

bool WritePpm(const std::string& path, const LinearImage& image) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (const LinearRgb& p : image.pixels) {
        const char rgb[3] = {static_cast<char>(ByteOfLinear(p.r)), static_cast<char>(ByteOfLinear(p.g)),
                             static_cast<char>(ByteOfLinear(p.b))};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

std::vector<LinearRgb> MonitorColours(const std::string& monitor) {
    std::vector<LinearRgb> colours;
    for (int byte = 0; byte < 64; ++byte) {
        colours.push_back(LinearOfRgb(
            MonitorColour(monitor == "composite" ? Monitor::kComposite : Monitor::kRgb, static_cast<uint8_t>(byte))));
    }
    return colours;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    RgbImage image;
    if (args.size() == 3 && args[0] == "fitted") {
        if (!Load(args[1], image)) return 1;
        return WritePpm(args[2], FitToScreen(image, Fit::kContain, 320, 200)) ? 0 : 1;
    }
    if (args.size() == 4 && args[0] == "common") {
        if (!Load(args[2], image)) return 1;
        return WritePpm(args[3],
                        CommonColoursPicture(FitToScreen(image, Fit::kContain, 320, 200), MonitorColours(args[1]), 16))
                   ? 0
                   : 1;
    }
    if (args.size() == 3 && args[0] == "colours") {
        LinearImage swatch;
        swatch.width = swatch.height = 8;
        swatch.pixels = MonitorColours(args[1]);
        return WritePpm(args[2], swatch) ? 0 : 1;
    }
    if (args.size() >= 3 && args[0] == "error") {
        if (!Load(args[1], image)) return 1;
        const LinearImage wanted = FitToScreen(image, Fit::kContain, 320, 200);
        for (size_t k = 2; k < args.size(); ++k) {
            RgbImage made;
            if (!Load(args[k], made)) return 1;
            if (made.width != 320 || made.height != 200) {
                std::cerr << "picture_quality: " << args[k] << ": not 320 x 200\n";
                return 1;
            }
            std::printf("%.3f %s\n", BlurredError(wanted, FitToScreen(made, Fit::kStretch, 320, 200)), args[k].c_str());
        }
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}
