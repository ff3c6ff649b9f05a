// convert_picture.h — one picture in, one PNG out (or its header printed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "containers/contained_path.h"
#include "converter/options.h"
#include "converter/output_guard.h"
#include "showing/picture_image.h"

// What became of one picture.
struct PictureOutcome {
    bool failed = false;
    bool skipped = false;       // not a picture (text, another format, empty): `error` says what it is
    bool alreadyThere = false;  // its PNG exists and --force was not given: left as it is, no failure
    std::string error;          // one line, without the file name, when failed or skipped
    std::string warning;        // one line, without the file name, when the conversion had one
    std::string output;         // --info text or JSON to print on standard output
};

// The name that stands for standard input (as a picture) and standard output (as its PNG).
constexpr const char* kStandardStream = "-";

// Converts `picture` into `pngPath` as `options` say, or reads its header for --info. "-" as the
// picture reads standard input; "-" as the PNG writes standard output. An existing `pngPath` that
// is the picture, or one of `inputs` (the run's other pictures, when given), is never replaced.
// With `contained`, the picture is read from inside a disk image or an archive, `picture` its
// name shown.
PictureOutcome ConvertPicture(const std::string& picture, const std::string& pngPath, const ConverterOptions& options,
                              const InputFiles* inputs = nullptr, const ContainedPath* contained = nullptr);

// Writes `bytes` (a PNG) to standard output, which must not be a terminal; false with a reason.
bool WriteStandardOutput(const std::vector<uint8_t>& bytes, std::string& error);

// Opens, checks and renders `picture` (from inside a container with `contained`) in its look, for
// the contact sheet; `title` gets its title.
PictureOutcome RenderPicture(const std::string& picture, const ConverterOptions& options, PictureImage& image,
                             std::string& title, const ContainedPath* contained = nullptr);
