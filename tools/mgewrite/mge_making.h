// mge_making.h — a decoded picture made into an MGE file's bytes: fitted, its palette chosen, dithered, run-length encoded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mgewrite/dither.h"
#include "tools/mgewrite/rgb_image.h"
#include "tools/mgewrite/screen_fit.h"

// How a picture is made: the choices of mgewrite --from that are not about files.
struct MakingChoices {
    Fit fit = Fit::kContain;             // --fit
    bool composite = false;              // --monitor composite (else rgb)
    int colours = 16;                    // --colours N, 1 to 16
    Dither dither = Dither::kDiffusion;  // --dither
    bool forTandy = false;               // --for tandy (else the Color Computer's 320 x 200)
};

// The title a picture gets from its file's name (no folders): the name without its last
// extension, upper-cased, printable ASCII only, at most 32 bytes.
std::string TitleOfFileName(std::string_view fileName);

// The whole MGE file of `image` (at least one pixel) made by `choices`, titled `title` (at most
// 32 bytes). A picture already on the screen's grid in at most `choices.colours` of its colours
// keeps them exactly.
std::vector<uint8_t> MakeMge(const RgbImage& image, const MakingChoices& choices, std::string_view title);
