// terminal_halfblock.cpp — lays the fitted frame out in half-block cells and writes the changed ones.
#include "platform/host/presenters/terminal/terminal_halfblock.h"

#include <algorithm>

#include "platform/host/presenters/display_fit.h"
#include "platform/host/presenters/terminal/terminal_colour.h"

void LayHalfBlocks(const RgbPicture& picture, uint32_t border, int columns, int rows, int cellWidth, int cellHeight,
                   std::vector<HalfBlockCell>& cells) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    cells.assign(static_cast<size_t>(columns) * rows, HalfBlockCell{border, border});
    // A half cell is cellWidth wide and cellHeight / 2 tall.
    const FitRect fit = FitFourByThree(columns, rows * 2, cellWidth * 2, cellHeight);
    if (fit.width == 0 || fit.height == 0) return;
    RgbPicture reduced;
    ResampleByArea(picture, fit.width, fit.height, reduced);
    if (reduced.rgb.empty()) return;
    for (int y = 0; y < fit.height; ++y) {
        const int half = fit.y + y;
        HalfBlockCell* row = &cells[static_cast<size_t>(half / 2) * columns + fit.x];
        const uint32_t* source = &reduced.rgb[static_cast<size_t>(y) * fit.width];
        uint32_t HalfBlockCell::*part = (half & 1) == 0 ? &HalfBlockCell::upper : &HalfBlockCell::lower;
        for (int x = 0; x < fit.width; ++x) row[x].*part = source[x];
    }
}

namespace {

void AppendCursorPosition(std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

}  // namespace

void EncodeHalfBlocks(const std::vector<HalfBlockCell>& wanted, const std::vector<HalfBlockCell>* shown, int columns,
                      int rows, TerminalColours colours, std::string& out, int top, int left) {
    if (shown != nullptr && shown->size() != wanted.size()) shown = nullptr;
    bool wrote = false;
    bool coloured = false;  // colours are set, those of `colour`
    HalfBlockCell colour;
    for (int row = 0; row < rows; ++row) {
        int cursor = -1;  // the column the cursor stands at in this row, -1 when elsewhere
        for (int column = 0; column < columns; ++column) {
            const size_t at = static_cast<size_t>(row) * columns + column;
            const HalfBlockCell& cell = wanted[at];
            if (shown != nullptr && (*shown)[at] == cell) continue;
            if (cursor != column) AppendCursorPosition(out, top + row, left + column);
            if (!coloured || !(cell == colour)) {
                AppendColourPair(out, cell.upper, cell.lower, colours);
                colour = cell;
                coloured = true;
            }
            out += "\xE2\x96\x80";  // U+2580 upper half block
            // The last column leaves the cursor in the pending-wrap state: place it anew.
            cursor = column + 1 < columns ? column + 1 : -1;
            wrote = true;
        }
    }
    if (wrote) out += "\x1b[0m";
}
