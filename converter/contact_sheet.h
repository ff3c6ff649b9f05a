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
    int width = 0;   // the whole sheet
    int height = 0;
};
SheetLayout LayoutSheet(size_t count);

// Lays `image` into the tile at (left, top) of the 0xRRGGBB `sheet` (`sheetWidth` across), each
// tile pixel taking the picture pixel it falls on (its 4:3 shape kept), then writes `name` and
// `title` under it in 8 x 8 text.
void DrawTile(std::vector<uint32_t>& sheet, int sheetWidth, const SheetLayout& layout, int left, int top,
              const PictureImage& image, const std::string& name, const std::string& title);

// Converts every picture of the command line into one tile of the sheet and writes the sheet to
// options.sheet. Pictures that fail are reported and left out. Returns the exit status.
int RunContactSheet(const ConverterOptions& options);
