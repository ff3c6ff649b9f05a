// from_image_options.h — the options of mgewrite --from, read and checked up front.
#pragma once

#include <optional>
#include <string>

#include "tools/mgewrite/dither.h"
#include "tools/mgewrite/screen_fit.h"

struct FromImageOptions {
    std::string image;                   // --from
    std::string output;                  // -o ('-' for standard output)
    Fit fit = Fit::kContain;             // --fit
    bool composite = false;              // --monitor composite (else rgb)
    int colours = 16;                    // --colours N, 1 to 16
    Dither dither = Dither::kDiffusion;  // --dither
    bool forTandy = false;               // --for tandy (else the Color Computer's 320 x 200)
    std::optional<std::string> title;    // --title (default: the image's name)
};

// Reads the command line of mgewrite --from into `options`; on a usage error returns false with
// one line in `error`.
bool ReadFromImageOptions(int argc, char** argv, FromImageOptions& options, std::string& error);
