// terminal_halfblock.cpp — lays the fitted frame out in half-block cells and writes the changed ones.
#include "platform/host/presenters/terminal/terminal_halfblock.h"

#include <algorithm>

#include "platform/host/presenters/display_fit.h"
#include "platform/host/presenters/terminal/terminal_colour.h"

void LayHalfBlocks(const AdapterFrame& frame, int columns, int rows, int cellWidth, int cellHeight,
                   std::vector<uint8_t>& cells) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    const uint8_t border = frame.border & 0x0F;
    cells.assign(static_cast<size_t>(columns) * rows, static_cast<uint8_t>(border << 4 | border));
    // A half cell is cellWidth wide and cellHeight / 2 tall.
    const FitRect fit = FitFourByThree(columns, rows * 2, cellWidth * 2, cellHeight);
    if (fit.width == 0 || fit.height == 0) return;
    std::vector<uint8_t> scaled;
    ScaleFrame(frame, fit.width, fit.height, scaled);
    for (int y = 0; y < fit.height; ++y) {
        const int half = fit.y + y;
        uint8_t* row = &cells[static_cast<size_t>(half / 2) * columns + fit.x];
        const uint8_t* source = &scaled[static_cast<size_t>(y) * fit.width];
        const bool upper = (half & 1) == 0;
        for (int x = 0; x < fit.width; ++x) {
            row[x] = upper ? static_cast<uint8_t>((row[x] & 0x0F) | source[x] << 4)
                           : static_cast<uint8_t>((row[x] & 0xF0) | source[x]);
        }
    }
}

namespace {

void AppendCursorPosition(std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

}  // namespace

void EncodeHalfBlocks(const std::vector<uint8_t>& wanted, const std::vector<uint8_t>* shown, int columns, int rows,
                      bool truecolor, std::string& out, int top, int left) {
    if (shown != nullptr && shown->size() != wanted.size()) shown = nullptr;
    bool wrote = false;
    int colour = -1;  // the cell value whose colours are set, -1 when none is
    for (int row = 0; row < rows; ++row) {
        int cursor = -1;  // the column the cursor stands at in this row, -1 when elsewhere
        for (int column = 0; column < columns; ++column) {
            const size_t at = static_cast<size_t>(row) * columns + column;
            const uint8_t cell = wanted[at];
            if (shown != nullptr && (*shown)[at] == cell) continue;
            if (cursor != column) AppendCursorPosition(out, top + row, left + column);
            if (cell != colour) {
                AppendColourPair(out, static_cast<uint8_t>(cell >> 4), static_cast<uint8_t>(cell & 0x0F), truecolor);
                colour = cell;
            }
            out += "\xE2\x96\x80";  // U+2580 upper half block
            // The last column leaves the cursor in the pending-wrap state: place it anew.
            cursor = column + 1 < columns ? column + 1 : -1;
            wrote = true;
        }
    }
    if (wrote) out += "\x1b[0m";
}
