// block_need.cpp — elements a block call touches: 3 + rows x byte columns, from the geometry of the mode in force.
//
// The rows and byte columns are counted exactly as the block operations visit them, so a call
// that passes this check reads and writes only subscripts below the result.
#include "runner/block_need.h"

#include "graphics/graphics.h"
#include "graphics/mode_geometry.h"

namespace {

constexpr int32_t kHeaderElements = 3;  // subscripts 0, 1 (rows) and 2 (columns)
constexpr int32_t kMostElements = 0x7FFFFFFF;

// Rows visited from top to bottom, both included (none when bottom < top).
int32_t RowsBetween(int16_t top, int16_t bottom) { return bottom < top ? 0 : static_cast<int32_t>(bottom) - top + 1; }

int32_t Need(int32_t rows, int16_t width) {
    if (rows == 0) return kHeaderElements;
    int16_t mode = 0;
    GetVideoMode(mode);
    const ModeGeometry geometry = GeometryOfMode(mode);
    // Without the mode's geometry the operation fails before the first byte.
    if (!geometry.known || geometry.pixelsPerByte == 0) return kHeaderElements;
    float widthInBytes =
        static_cast<float>(static_cast<long double>(width) / static_cast<long double>(geometry.pixelsPerByte));
    const int32_t columns = static_cast<int32_t>(RoundUp(widthInBytes)) + 1;
    if (columns <= 0) return kHeaderElements;
    const int64_t need = kHeaderElements + static_cast<int64_t>(rows) * columns;
    return need > kMostElements ? kMostElements : static_cast<int32_t>(need);
}

}  // namespace

int32_t GetBlockNeed(int16_t y1, int16_t x1, int16_t y2, int16_t x2) {
    const int16_t width = static_cast<int16_t>(x2 - x1 + 1);
    return Need(RowsBetween(y1, y2), width);
}

int32_t PutBlockNeed(int16_t y, int16_t /*x*/, const BlockArray& block) {
    if (block.size < kHeaderElements) return kHeaderElements;
    const int16_t rows = block.elements[1];
    const int16_t width = block.elements[2];
    if (rows < 1) return kHeaderElements;
    const int16_t bottom = static_cast<int16_t>(y + rows - 1);
    return Need(RowsBetween(y, bottom), width);
}
