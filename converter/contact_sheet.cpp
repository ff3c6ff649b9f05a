// contact_sheet.cpp — rendering each picture in its look into a tile, labelling it, one palette PNG.
#include "converter/contact_sheet.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "converter/batch_reports.h"
#include "converter/convert_picture.h"
#include "converter/input_listing.h"
#include "converter/output_file.h"
#include "platform/host/png/png_writer.h"
#include "runtime/nearest_source.h"
#include "tandy/text_glyphs.h"

namespace {

constexpr int kGap = 8;                   // around and between tiles
constexpr int kLabelHeight = 2 * 8 + 6;   // two text lines and some space
constexpr uint32_t kBackground = 0x202020;
constexpr uint32_t kNameColour = 0xFFFFFF;
constexpr uint32_t kTitleColour = 0xA0A0A0;
constexpr size_t kLargeTilesUpTo = 36;    // more pictures get half-size tiles
constexpr int kMaxColumns = 12;

void DrawText(std::vector<uint32_t>& sheet, int sheetWidth, int left, int top, int maxChars, const std::string& text,
              uint32_t colour) {
    int column = 0;
    for (unsigned char c : text) {
        if (column >= maxChars) break;
        const unsigned char shown = c >= 0x20 && c < 0x7F ? c : '?';
        for (int row = 0; row < 8; ++row) {
            const uint8_t bits = kTextGlyphs[shown][row];
            uint32_t* out = &sheet[static_cast<size_t>(top + row) * sheetWidth + left + column * 8];
            for (int x = 0; x < 8; ++x) {
                if (bits & (0x80 >> x)) out[x] = colour;
            }
        }
        ++column;
    }
}

// The sheet as an 8-bit palette PNG: every colour of either look is one of the 64 RGB-monitor, 64
// composite and 16 Tandy colours, and the sheet adds three, so 256 entries always hold them all.
struct SheetRows {
    const std::vector<uint32_t>& pixels;
    int width;
    std::map<uint32_t, uint8_t> entries;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indices;
};

const uint8_t* SheetRow(void* context, uint32_t y) {
    SheetRows& rows = *static_cast<SheetRows*>(context);
    return rows.indices.data() + static_cast<size_t>(y) * rows.width;
}

bool EncodeSheet(const std::vector<uint32_t>& pixels, int width, int height, std::vector<uint8_t>& png,
                 std::string& error) {
    SheetRows rows{pixels, width, {}, {}, std::vector<uint8_t>(pixels.size())};
    for (size_t i = 0; i < pixels.size(); ++i) {
        const auto [entry, fresh] = rows.entries.emplace(pixels[i], static_cast<uint8_t>(rows.palette.size()));
        if (fresh) {
            if (rows.palette.size() == 256) {
                error = "the sheet holds more than 256 colours";
                return false;
            }
            rows.palette.push_back(pixels[i]);
        }
        rows.indices[i] = entry->second;
    }
    IndexedPngLayout layout;
    layout.width = static_cast<uint32_t>(width);
    layout.height = static_cast<uint32_t>(height);
    layout.bitDepth = 8;
    layout.palette = rows.palette.data();
    layout.paletteSize = static_cast<int>(rows.palette.size());
    layout.compressionLevel = 6;
    return WriteIndexedPng(layout, SheetRow, &rows, png, error);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SheetLayout LayoutSheet(size_t count) {
    SheetLayout layout;
    if (count > kLargeTilesUpTo) {
        layout.tileWidth = 160;
        layout.tileHeight = 120;
    }
    const size_t shown = count == 0 ? 1 : count;
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(shown))));
    if (columns > kMaxColumns) columns = kMaxColumns;
    layout.columns = columns;
    layout.rows = static_cast<int>((shown + columns - 1) / columns);
    layout.width = kGap + layout.columns * (layout.tileWidth + kGap);
    layout.height = kGap + layout.rows * (layout.tileHeight + kLabelHeight + kGap);
    return layout;
}

void DrawTile(std::vector<uint32_t>& sheet, int sheetWidth, const SheetLayout& layout, int left, int top,
              const PictureImage& image, const std::string& name, const std::string& title) {
    for (int y = 0; y < layout.tileHeight; ++y) {
        const int sourceY = NearestSource(y, layout.tileHeight, image.height);
        uint32_t* out = &sheet[static_cast<size_t>(top + y) * sheetWidth + left];
        for (int x = 0; x < layout.tileWidth; ++x) out[x] = image.rgb[image.at(NearestSource(x, layout.tileWidth, image.width), sourceY)];
    }
    const int maxChars = layout.tileWidth / 8;
    DrawText(sheet, sheetWidth, left, top + layout.tileHeight + 3, maxChars, name, kNameColour);
    DrawText(sheet, sheetWidth, left, top + layout.tileHeight + 3 + 8 + 1, maxChars, title, kTitleColour);
}

int RunContactSheet(const ConverterOptions& options) {
    const std::vector<InputPicture> inputs = ListInputs(options.files, options.recursive);
    std::vector<std::string> pictures;
    for (const InputPicture& input : inputs) pictures.push_back(input.path);
    ProgressBar bar(false, pictures.size());
    BatchReports reports(pictures, options.quiet, bar);

    struct Tile {
        PictureImage image;
        std::string name;
        std::string title;
    };
    std::vector<Tile> tiles;
    for (size_t i = 0; i < inputs.size(); ++i) {
        Tile tile;
        PictureOutcome outcome;
        if (!inputs[i].error.empty()) {
            outcome.failed = true;
            outcome.skipped = inputs[i].skipped;
            outcome.error = inputs[i].error;
        } else {
            outcome = RenderPicture(inputs[i].path, options, tile.image, tile.title);
        }
        if (!outcome.warning.empty()) reports.Warning(i, outcome.warning);
        if (outcome.failed) {
            reports.Finished(i, outcome.skipped ? PictureEnd::kSkipped : PictureEnd::kFailed, outcome.error);
            continue;
        }
        reports.Finished(i, PictureEnd::kConverted, "");
        tile.name = BaseName(inputs[i].path);
        tiles.push_back(std::move(tile));
    }

    const SheetLayout layout = LayoutSheet(tiles.size());
    int status = reports.ExitStatus();
    if (tiles.empty()) {
        reports.Close(true);
        std::fprintf(stderr, "mgeconv: %s: no pictures to put on the sheet\n", options.sheet.c_str());
        return 1;
    }
    if (!options.large && (layout.width > kMaxPngSide || layout.height > kMaxPngSide)) {
        reports.Close(true);
        std::fprintf(stderr, "mgeconv: %s: the sheet would be %d x %d, over %d on a side, which common viewers "
                     "refuse (--large writes it anyway)\n", options.sheet.c_str(), layout.width, layout.height, kMaxPngSide);
        return 1;
    }
    std::vector<uint32_t> sheet(static_cast<size_t>(layout.width) * layout.height, kBackground);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int column = static_cast<int>(i) % layout.columns;
        const int row = static_cast<int>(i) / layout.columns;
        DrawTile(sheet, layout.width, layout, kGap + column * (layout.tileWidth + kGap),
                 kGap + row * (layout.tileHeight + kLabelHeight + kGap), tiles[i].image, tiles[i].name, tiles[i].title);
    }
    std::vector<uint8_t> png;
    std::string error;
    RemoveTemporaryOnSignal();
    CleanStaleTemporaries({options.sheet});
    if (!EncodeSheet(sheet, layout.width, layout.height, png, error) ||
        !WriteFileInPlace(options.sheet, png, options.force, error)) {
        std::fprintf(stderr, "mgeconv: %s: %s\n", options.sheet.c_str(), error.c_str());
        status = 1;
    }
    reports.Close(true);
    return status;
}
