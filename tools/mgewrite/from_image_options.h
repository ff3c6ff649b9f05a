// from_image_options.h — the options of mgewrite --from, read and checked up front.
#pragma once

#include <optional>
#include <string>

#include "tools/mgewrite/mge_making.h"

// The files of mgewrite --from, and how the picture is made (--fit, --monitor, --colours, --dither, --for).
struct FromImageOptions : MakingChoices {
    std::string image;                 // --from
    std::string output;                // -o ('-' for standard output)
    std::optional<std::string> title;  // --title (default: the image's name)
};

// Reads the command line of mgewrite --from into `options`; on a usage error returns false with
// one line in `error`.
bool ReadFromImageOptions(int argc, char** argv, FromImageOptions& options, std::string& error);
