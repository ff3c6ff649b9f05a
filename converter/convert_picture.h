// convert_picture.h — one picture in, one PNG out (or its header printed).
#pragma once

#include <string>

#include "converter/options.h"

// What became of one picture.
struct PictureOutcome {
    bool failed = false;
    std::string error;    // one line, without the file name, when failed
    std::string warning;  // one line, without the file name, when the conversion had one
    std::string output;   // --info text or JSON to print on standard output
};

// Converts `picture` into `pngPath` as `options` say, or reads its header for --info.
PictureOutcome ConvertPicture(const std::string& picture, const std::string& pngPath, const ConverterOptions& options);
