// screen_block.cpp — GetBlock and PutBlock: screen rectangles copied between display memory and a block array.
//
// The byte of bank b, line l, byte column c lies at display offset b * 2000h + l * (bytes per
// row) + c. A byte whose line or column is negative, or whose l * (bytes per row) + c falls
// past the 8 KB of its bank, is not touched: GetBlock stores 0 for it, PutBlock skips it (its
// element is still consumed). Neither operation reads or writes an element at or past the
// array's size: it stops there, without an error.
#include "graphics/graphics.h"
#include "graphics/mode_geometry.h"
#include "platform/display_memory.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"
#include "runtime/real_arithmetic.h"

namespace {

constexpr int32_t kRowsElement = 1;
constexpr int32_t kColumnsElement = 2;

struct RowPlace {
    int16_t bank;
    int16_t line;
};

struct ByteColumns {
    int32_t first;
    int32_t last;
};

// Row y is line floor(y / banks) of bank (y rem banks); a mode without banks is error 11.
RowPlace PlaceOfRow(int16_t y, const ModeGeometry& geometry) {
    if (geometry.banks == 0) RaiseError(kDivisionByZero);
    const int16_t bank = static_cast<int16_t>(y % geometry.banks);  // sign of y, as a 16-bit remainder
    const Extended line = FloorExtended(static_cast<Extended>(y) / static_cast<Extended>(geometry.banks));
    return {bank, static_cast<int16_t>(line)};
}

// Byte columns RoundUp(left / ppb) to RoundUp(left / ppb) + RoundUp(width / ppb); each quotient
// is stored as a single-precision real first.
ByteColumns ColumnsOf(int16_t left, int16_t width, const ModeGeometry& geometry) {
    Single leftInBytes =
        static_cast<Single>(static_cast<Extended>(left) / static_cast<Extended>(geometry.pixelsPerByte));
    Single widthInBytes =
        static_cast<Single>(static_cast<Extended>(width) / static_cast<Extended>(geometry.pixelsPerByte));
    const int32_t first = RoundUp(leftInBytes);
    const int32_t count = RoundUp(widthInBytes);
    return {first, first + count};
}

// The display offset of a byte, or -1 when it lies outside its bank.
int32_t DisplayOffset(RowPlace place, int32_t column, const ModeGeometry& geometry) {
    if (place.bank < 0 || place.line < 0 || column < 0) return -1;
    const int32_t withinBank = static_cast<int32_t>(place.line) * geometry.bytesPerRow + column;
    if (withinBank >= kDisplayBankSize) return -1;
    return static_cast<int32_t>(place.bank) * kDisplayBankSize + withinBank;
}

// Walks the rectangle's bytes row by row, left to right, each with the next element after the
// rows and columns elements: visit(element index, display offset or -1 outside its bank). Stops
// before an element at or past the array's size.
template <typename Visit>
void ForEachBlockByte(int16_t top, int16_t bottom, int16_t left, int16_t width, const BlockArray& block,
                      const ModeGeometry& geometry, Visit visit) {
    int32_t k = kColumnsElement;
    for (int32_t row = top; row <= bottom; ++row) {
        const RowPlace place = PlaceOfRow(static_cast<int16_t>(row), geometry);
        const ByteColumns columns = ColumnsOf(left, width, geometry);
        for (int32_t column = columns.first; column <= columns.last; ++column) {
            ++k;
            if (k >= block.size) return;
            visit(k, DisplayOffset(place, column, geometry));
        }
    }
}

uint8_t Combine(int16_t element, uint8_t old, int16_t rule) {
    const uint8_t e = static_cast<uint8_t>(element & 0xFF);
    switch (rule) {
        case 1: return static_cast<uint8_t>(e & old);
        case 2: return static_cast<uint8_t>(e | old);
        case 3: return static_cast<uint8_t>(e ^ old);
        default: return e;
    }
}

}  // namespace

void GetBlock(int16_t& y1, int16_t& x1, int16_t& y2, int16_t& x2, BlockArray block) {
    const ModeGeometry geometry = CurrentModeGeometry();
    const int16_t top = y1;
    const int16_t left = x1;
    const int16_t bottom = y2;
    const int16_t width = static_cast<int16_t>(x2 - x1 + 1);
    if (block.size <= kRowsElement) return;
    block.elements[kRowsElement] = static_cast<int16_t>(bottom - top + 1);
    if (block.size <= kColumnsElement) return;
    block.elements[kColumnsElement] = width;
    ForEachBlockByte(top, bottom, left, width, block, geometry, [&](int32_t k, int32_t offset) {
        block.elements[k] = offset < 0 ? 0 : ReadDisplayMemory(static_cast<uint16_t>(offset));
    });
}

void PutBlock(int16_t& y, int16_t& x, BlockArray block, int16_t& rule) {
    const ModeGeometry geometry = CurrentModeGeometry();
    if (block.size <= kColumnsElement) return;
    const int16_t rows = block.elements[kRowsElement];
    const int16_t width = block.elements[kColumnsElement];
    const int16_t top = y;
    const int16_t left = x;
    const int16_t combining = rule;
    if (rows < 1) return;
    const int16_t bottom = static_cast<int16_t>(top + rows - 1);
    ForEachBlockByte(top, bottom, left, width, block, geometry, [&](int32_t k, int32_t offset) {
        if (offset < 0) return;
        const uint16_t address = static_cast<uint16_t>(offset);
        const uint8_t old = ReadDisplayMemory(address);
        WriteDisplayMemory(address, Combine(block.elements[k], old, combining));
    });
}
