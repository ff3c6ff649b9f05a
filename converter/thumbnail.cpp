// thumbnail.cpp — rendering one picture, sampling it down to a 4:3 thumbnail, writing it.
#include "converter/thumbnail.h"

#include <cstdio>

#include "containers/container_listing.h"
#include "converter/container_thumbnail.h"
#include "converter/convert_picture.h"
#include "converter/output_guard.h"
#include "converter/png_encoding.h"
#include "platform/host/output_file.h"
#include "platform/host/shown_text.h"
#include "runtime/nearest_source.h"

int RunThumbnail(const ConverterOptions& options) {
    const std::string& picture = options.files[0];
    const std::string& output = options.files[1];
    const bool toStandardOutput = output == kStandardStream;
    if (const std::string refusal = toStandardOutput ? "" : ReplaceRefusal(output, InputFiles({picture}), true);
        !refusal.empty()) {
        std::fprintf(stderr, "mgeconv: %s: %s\n", ShownText(output).c_str(), refusal.c_str());
        return 1;
    }
    if (IsContainerName(picture)) return RunContainerThumbnail(options, picture, output);
    PictureImage image;
    std::string title;
    const PictureOutcome outcome = RenderPicture(picture, options, image, title);
    if (outcome.failed) {
        std::fprintf(stderr, "mgeconv: %s: %s%s\n", ShownText(picture).c_str(), outcome.skipped ? "skipped: " : "",
                     outcome.error.c_str());
        return 1;
    }
    PictureImage thumbnail;
    thumbnail.width = options.thumbnail & ~1;  // two pixels a byte
    thumbnail.height = options.thumbnail * 3 / 4;
    thumbnail.rgb = image.rgb;
    thumbnail.packed.assign(thumbnail.BytesPerRow() * static_cast<size_t>(thumbnail.height), 0);
    for (int y = 0; y < thumbnail.height; ++y) {
        const int sourceY = NearestSource(y, thumbnail.height, image.height);
        uint8_t* row = thumbnail.packed.data() + static_cast<size_t>(y) * thumbnail.BytesPerRow();
        for (int x = 0; x < thumbnail.width; ++x) {
            const uint8_t index = image.at(NearestSource(x, thumbnail.width, image.width), sourceY);
            row[x / 2] = static_cast<uint8_t>((x & 1) == 0 ? index << 4 : row[x / 2] | index);
        }
    }
    std::vector<uint8_t> png;
    std::string error;
    RemoveTemporaryOnSignal();
    if (!EncodePng(thumbnail, PngShape{}, options.level, png, error) ||
        !(toStandardOutput ? WriteStandardOutput(png, error) : WritePngFile(output, png, true, error))) {
        std::fprintf(stderr, "mgeconv: %s: %s\n", ShownText(output).c_str(), error.c_str());
        return 1;
    }
    return 0;
}
