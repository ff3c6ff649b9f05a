// container_thumbnail.cpp — the first pictures of a disk image or an archive sampled into one
// small PNG whose palette holds every colour they show.
#include "converter/container_thumbnail.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "containers/container_listing.h"
#include "converter/convert_picture.h"
#include "converter/output_guard.h"
#include "platform/host/output_file.h"
#include "platform/host/png/png_writer.h"
#include "platform/host/shown_text.h"
#include "runtime/nearest_source.h"

namespace {

// Renders the first usable pictures of a container and samples them into one indexed image, a
// single picture filling it and several sharing a 2 x 2 grid. The pictures' own 16-colour tables
// are merged into one palette while the pixels are drawn, so drawing must be over before the
// palette is handed to the PNG writer. The writer then fetches the finished pixels row by row
// through a callback, and the PNG goes to a file or to standard output.
struct ThumbnailPixels {
    uint32_t width = 0;
    std::vector<uint8_t> indices;  // one byte a pixel, rows after each other
};

const uint8_t* ThumbnailRow(void* context, uint32_t y) {
    const auto* pixels = static_cast<const ThumbnailPixels*>(context);
    return pixels->indices.data() + static_cast<size_t>(y) * pixels->width;
}

// The palette entry of `rgb`, added when it is new.
uint8_t EntryOf(std::vector<uint32_t>& palette, uint32_t rgb) {
    // Entries are bytes, so the palette must stay within 256 colours: four pictures of 16 colours
    // and the black give at most 65.
    const auto found = std::find(palette.begin(), palette.end(), rgb);
    if (found != palette.end()) return static_cast<uint8_t>(found - palette.begin());
    palette.push_back(rgb);
    return static_cast<uint8_t>(palette.size() - 1);
}

}  // namespace

int RunContainerThumbnail(const ConverterOptions& options, const std::string& container, const std::string& output) {
    std::vector<PictureImage> images;
    for (const ContainedEntry& entry : ListContainer(container)) {
        if (!entry.picture || !entry.error.empty()) continue;
        PictureImage image;
        std::string title;
        // A picture that fails is passed over without a message, and the next entry gets its
        // chance at the place.
        if (!RenderPicture(entry.path.DisplayName(), options, image, title, &entry.path).failed)
            images.push_back(std::move(image));
        // The grid below has four cells, so this limit must not exceed 4: a fifth picture would
        // land in a third row, past the end of the pixels.
        if (images.size() == kContainerThumbnailPictures) break;
    }
    if (images.empty()) {
        std::fprintf(stderr, "mgeconv: %s: no picture in it to make a thumbnail of\n", ShownText(container).c_str());
        return 1;
    }
    ThumbnailPixels pixels;
    // The width is made even so that two cells fill it: 255 gives 254 x 191 and cells of 127 x 95,
    // the odd last row staying black.
    pixels.width = static_cast<uint32_t>(options.thumbnail & ~1);
    const uint32_t height = static_cast<uint32_t>(options.thumbnail * 3 / 4);
    // Black must stay entry 0, the value the pixels are filled with.
    std::vector<uint32_t> palette = {0x000000};  // the gaps between and after the pictures
    pixels.indices.assign(static_cast<size_t>(pixels.width) * height, 0);
    const uint32_t side = images.size() == 1 ? 1 : 2;
    const uint32_t cellWidth = pixels.width / side, cellHeight = height / side;
    for (size_t i = 0; i < images.size(); ++i) {
        const PictureImage& image = images[i];
        uint8_t entries[16];
        for (int index = 0; index < 16; ++index)
            entries[index] = EntryOf(palette, image.rgb[static_cast<size_t>(index)]);
        // With `side` 2, picture 3 goes to column 1, row 1; two pictures fill only the top row.
        const uint32_t left = static_cast<uint32_t>(i % side) * cellWidth,
                       top = static_cast<uint32_t>(i / side) * cellHeight;
        for (uint32_t y = 0; y < cellHeight; ++y) {
            const int sourceY = NearestSource(static_cast<int>(y), static_cast<int>(cellHeight), image.height);
            uint8_t* row = pixels.indices.data() + static_cast<size_t>(top + y) * pixels.width + left;
            for (uint32_t x = 0; x < cellWidth; ++x) {
                row[x] = entries[image.at(NearestSource(static_cast<int>(x), static_cast<int>(cellWidth), image.width),
                                          sourceY)];
            }
        }
    }
    IndexedPngLayout layout;
    layout.width = pixels.width;
    layout.height = height;
    layout.bitDepth = 8;
    // Taken only now because adding a colour can move the vector's storage.
    layout.palette = palette.data();
    layout.paletteSize = static_cast<int>(palette.size());
    std::vector<uint8_t> png;
    std::string error;
    RemoveTemporaryOnSignal();
    // The PNG is built whole in memory first, so a failure there leaves the output untouched.
    if (!WriteIndexedPng(layout, ThumbnailRow, &pixels, png, error) ||
        !(output == kStandardStream ? WriteStandardOutput(png, error) : WritePngFile(output, png, true, error))) {
        std::fprintf(stderr, "mgeconv: %s: %s\n", ShownText(output).c_str(), error.c_str());
        return 1;
    }
    return 0;
}
