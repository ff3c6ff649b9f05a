// contact_sheet.h — --sheet: one PNG surveying many pictures, a grid of 4:3 tiles with labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/options.h"
#include "showing/picture_image.h"

// The grid for `count` pictures: tiles of tileWidth x tileHeight (4:3), a label of two text lines
// under each, `columns` across.
struct SheetLayout {
    int columns = 1;
    int rows = 1;
    int tileWidth = 320;
    int tileHeight = 240;
    int width = 0;  // the whole sheet
    int height = 0;
};
SheetLayout LayoutSheet(size_t count);

// Lays `image` into the tile at column `left` of a band of the sheet (`band`, `bandWidth` palette
// entries across, the tile's top at its row 0), each tile pixel taking the picture pixel it falls on
// (its 4:3 shape kept), then writes `name` and `title` under it in 8 x 8 text.
void DrawTile(uint8_t* band, int bandWidth, const SheetLayout& layout, int left, const PictureImage& image,
              const std::string& name, const std::string& title);

// Converts every picture of the command line into one tile of the sheet and writes the sheet to
// options.sheet, a row of tiles at a time. Pictures that fail are reported and left out (the
// tiles of those listed stay empty at the end). The size guard and a sheet that would replace a
// picture or a file that is no PNG are refused before anything is converted. Returns the exit
// status (2 for the size guard).
int RunContactSheet(const ConverterOptions& options);
