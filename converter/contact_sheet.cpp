// contact_sheet.cpp — rendering each picture in its look into a tile, labelling it, one palette PNG.
#include "converter/contact_sheet.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "converter/batch_reports.h"
#include "converter/convert_picture.h"
#include "converter/output_guard.h"
#include "platform/host/output_file.h"
#include "platform/host/png/png_writer.h"
#include "platform/host/shown_text.h"
#include "runtime/nearest_source.h"
#include "showing/input_listing.h"
#include "showing/monitor_colours.h"
#include "tandy/tandy_adapter.h"
#include "tandy/text_glyphs.h"

namespace {

constexpr int kGap = 8;                  // around and between tiles
constexpr int kLabelHeight = 2 * 8 + 6;  // two text lines and some space
constexpr uint32_t kBackground = 0x202020;
constexpr uint32_t kNameColour = 0xFFFFFF;
constexpr uint32_t kTitleColour = 0xA0A0A0;
constexpr size_t kLargeTilesUpTo = 36;  // more pictures get half-size tiles
constexpr int kMaxColumns = 12;

// Writes `text` at (left, top) of the band `pixels` (`width` across) in the Tandy's 8 x 8 text, each
// byte outside printable ASCII as '?', at most `maxChars` characters.
void DrawText(uint8_t* pixels, int width, int left, int top, int maxChars, const std::string& text, uint8_t entry) {
    int column = 0;
    for (unsigned char c : text) {
        if (column >= maxChars) break;
        const unsigned char shown = c >= 0x20 && c < 0x7F ? c : '?';
        for (int row = 0; row < 8; ++row) {
            const uint8_t bits = kTextGlyphs[shown][row];
            uint8_t* out = pixels + static_cast<size_t>(top + row) * width + left + column * 8;
            for (int x = 0; x < 8; ++x) {
                if (bits & (0x80 >> x)) out[x] = entry;
            }
        }
        ++column;
    }
}

// Every colour a sheet can hold: the sheet's own three, the Tandy's 16 and the 64 of each monitor,
// each once. It is the sheet's palette, fixed before any picture is drawn, so that rows go to the
// PNG as they are drawn.
struct SheetPalette {
    std::vector<uint32_t> colours;
    std::unordered_map<uint32_t, uint8_t> entryOf;

    SheetPalette() {
        for (uint32_t colour : {kBackground, kNameColour, kTitleColour}) Add(colour);
        for (int c = 0; c < 16; ++c) Add(TandyColourRgb(static_cast<uint8_t>(c)));
        for (int b = 0; b < 64; ++b) Add(RgbMonitorColour(static_cast<uint8_t>(b)));
        for (int b = 0; b < 64; ++b) Add(CompositeMonitorColour(static_cast<uint8_t>(b)));
    }
    void Add(uint32_t colour) {
        if (entryOf.emplace(colour, static_cast<uint8_t>(colours.size())).second) colours.push_back(colour);
    }
};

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

void DrawTile(uint8_t* band, int bandWidth, const SheetLayout& layout, int left, const PictureImage& image,
              const std::string& name, const std::string& title) {
    static const SheetPalette palette;
    uint8_t entries[16];
    for (int k = 0; k < 16; ++k) entries[k] = palette.entryOf.at(image.rgb[k]);
    for (int y = 0; y < layout.tileHeight; ++y) {
        const int sourceY = NearestSource(y, layout.tileHeight, image.height);
        uint8_t* out = band + static_cast<size_t>(y) * bandWidth + left;
        for (int x = 0; x < layout.tileWidth; ++x) {
            out[x] = entries[image.at(NearestSource(x, layout.tileWidth, image.width), sourceY)];
        }
    }
    const int maxChars = layout.tileWidth / 8;
    // A name too long for the tile keeps its end, the file's own name: "...b/c/name.mge".
    const size_t room = static_cast<size_t>(maxChars);
    const std::string shown = name.size() <= room || room <= 3 ? name : "..." + name.substr(name.size() - (room - 3));
    DrawText(band, bandWidth, left, layout.tileHeight + 3, maxChars, shown, palette.entryOf.at(kNameColour));
    DrawText(band, bandWidth, left, layout.tileHeight + 3 + 8 + 1, maxChars, title, palette.entryOf.at(kTitleColour));
}

namespace {

// The sheet drawn a row of tiles at a time as the PNG writer asks for its rows: each band of rows
// (a row of tiles, their labels and the gap below) is drawn from the next pictures that convert,
// so only one band is ever held.
class SheetRows {
public:
    SheetRows(const ConverterOptions& options, const std::vector<InputPicture>& inputs, const SheetLayout& layout,
              BatchReports& reports)
        : options_(options),
          inputs_(inputs),
          layout_(layout),
          reports_(reports),
          bandHeight_(layout.tileHeight + kLabelHeight + kGap),
          band_(static_cast<size_t>(layout.width) * static_cast<size_t>(bandHeight_)),
          gap_(static_cast<size_t>(layout.width), Background()) {}

    static uint8_t Background() {
        static const SheetPalette palette;
        return palette.entryOf.at(kBackground);
    }

    const uint8_t* Row(uint32_t y) {
        if (y < static_cast<uint32_t>(kGap)) return gap_.data();
        const int inBands = static_cast<int>(y) - kGap;
        const int bandNumber = inBands / bandHeight_;
        if (bandNumber != drawnBand_) DrawBand(bandNumber);
        return band_.data() + static_cast<size_t>(inBands % bandHeight_) * layout_.width;
    }

    // Converts the pictures no band has taken yet, as reports, so that every one is accounted for.
    void FinishPictures() {
        while (next_ < inputs_.size()) {
            PictureImage image;
            std::string title;
            Take(image, title);
        }
    }

    size_t Tiles() const { return tiles_; }

private:
    // Converts the next picture into `image`: true when it did, false when none is left.
    bool Take(PictureImage& image, std::string& title) {
        while (next_ < inputs_.size()) {
            const size_t i = next_++;
            PictureOutcome outcome;
            if (!inputs_[i].error.empty()) {
                outcome.failed = true;
                outcome.skipped = inputs_[i].skipped;
                outcome.error = inputs_[i].error;
            } else {
                outcome = RenderPicture(inputs_[i].path, options_, image, title, inputs_[i].contained.get());
            }
            if (!outcome.warning.empty()) reports_.Warning(i, outcome.warning);
            if (outcome.failed) {
                reports_.Finished(i, outcome.skipped ? PictureEnd::kSkipped : PictureEnd::kFailed, outcome.error);
                continue;
            }
            reports_.Finished(i, PictureEnd::kConverted, "");
            // Below a folder argument the label tells the subfolder too: "a/b/name.mge".
            lastName_ = inputs_[i].subfolder + BaseName(inputs_[i].path);
            return true;
        }
        return false;
    }

    void DrawBand(int bandNumber) {
        std::fill(band_.begin(), band_.end(), Background());
        for (int column = 0; column < layout_.columns; ++column) {
            PictureImage image;
            std::string title;
            if (!Take(image, title)) break;
            DrawTile(band_.data(), layout_.width, layout_, kGap + column * (layout_.tileWidth + kGap), image, lastName_,
                     title);
            ++tiles_;
        }
        drawnBand_ = bandNumber;
    }

    const ConverterOptions& options_;
    const std::vector<InputPicture>& inputs_;
    const SheetLayout& layout_;
    BatchReports& reports_;
    const int bandHeight_;
    std::vector<uint8_t> band_;
    std::vector<uint8_t> gap_;
    int drawnBand_ = -1;
    size_t next_ = 0;
    size_t tiles_ = 0;
    std::string lastName_;
};

const uint8_t* SheetRow(void* context, uint32_t y) { return static_cast<SheetRows*>(context)->Row(y); }

bool SheetBytes(void* context, const uint8_t* bytes, size_t length) {
    std::string ignored;
    return static_cast<OutputFile*>(context)->Write(bytes, length, ignored);
}

}  // namespace

int RunContactSheet(const ConverterOptions& options) {
    const std::vector<InputPicture> inputs = ListInputs(options.files, options.recursive);
    std::vector<std::string> pictures;
    for (const InputPicture& input : inputs) pictures.push_back(input.path);
    const std::string shownSheet = ShownText(options.sheet);

    // Checked before anything is converted: the grid has a tile for every picture listed (those
    // that fail leave theirs empty at the end), and the sheet is no picture of the run.
    const SheetLayout layout = LayoutSheet(inputs.size());
    if (!options.large && (layout.width > kMaxPngSide || layout.height > kMaxPngSide)) {
        std::fprintf(stderr,
                     "mgeconv: %s: the sheet would be %d x %d, over %d on a side, which common viewers "
                     "refuse (--large writes it anyway)\n",
                     shownSheet.c_str(), layout.width, layout.height, kMaxPngSide);
        return 2;
    }
    std::string refusal = ReplaceRefusal(options.sheet, InputFiles(pictures), true);
    struct stat existing {};
    if (refusal.empty() && !options.force && ::stat(options.sheet.c_str(), &existing) == 0) {
        refusal = "already exists (--force replaces it)";
    }
    if (!refusal.empty()) {
        std::fprintf(stderr, "mgeconv: %s: %s\n", shownSheet.c_str(), refusal.c_str());
        return 1;
    }

    ProgressBar bar(false, pictures.size());
    BatchReports reports(pictures, options.quiet, bar);
    RemoveTemporaryOnSignal();
    CleanStaleTemporaries({options.sheet});
    static const SheetPalette palette;
    IndexedPngLayout png;
    png.width = static_cast<uint32_t>(layout.width);
    png.height = static_cast<uint32_t>(layout.height);
    png.bitDepth = 8;
    png.palette = palette.colours.data();
    png.paletteSize = static_cast<int>(palette.colours.size());
    png.compressionLevel = options.level;
    SheetRows rows(options, inputs, layout, reports);
    OutputFile file;
    std::string error;
    bool written = file.Open(options.sheet, options.force ? Placing::kReplace : Placing::kNew, error);
    if (written && !WriteIndexedPng(png, SheetRow, &rows, SheetBytes, &file, error)) {
        written = false;
        if (file.Errno() != 0) error = "cannot write " + shownSheet + ": " + std::strerror(file.Errno());
    }
    if (written) rows.FinishPictures();
    if (written && rows.Tiles() == 0) {
        reports.Close(true);
        std::fprintf(stderr, "mgeconv: %s: no pictures to put on the sheet\n", shownSheet.c_str());
        return 1;
    }
    if (written) written = file.Commit(error);
    if (!written) {
        reports.Close(true, "the sheet was not written: " + error);
        return 1;
    }
    reports.Close(true);
    return reports.ExitStatus();
}
