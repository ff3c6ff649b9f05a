// tandy_bios.cpp — software interrupt 10h of the emulated Tandy 1000, on the adapter it is given.
#include "tandy/tandy_bios.h"

#include <cstdint>

#include "tandy/adapter_announcements.h"
#include "tandy/text_glyphs.h"

namespace {

constexpr uint8_t kBlank = 0x20;

uint8_t High(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
uint8_t Low(uint16_t word) { return static_cast<uint8_t>(word & 0xFF); }
void SetLow(uint16_t& word, uint8_t value) { word = static_cast<uint16_t>((word & 0xFF00) | value); }
void SetHigh(uint16_t& word, uint8_t value) { word = static_cast<uint16_t>((word & 0x00FF) | (value << 8)); }

// Columns of the current mode's text grid (graphics or text).
int Columns(const TandyAdapter& adapter) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    return geometry != nullptr ? geometry->textColumns : TextModeColumns(adapter.mode);
}

void FillTextCell(TandyAdapter& adapter, int row, int column, uint8_t character, uint8_t attribute) {
    const int offset = (row * TextModeColumns(adapter.mode) + column) * 2;
    adapter.memory[offset] = character;
    adapter.memory[offset + 1] = attribute;
}

// A cell's eight pixels across fill whole bytes of their pixel row in every graphics mode (a byte
// pair in mode 10): how many bytes, from the one holding the cell's left pixel.
int CellLineBytes(const GraphicsModeGeometry& geometry, int left, int y) {
    return PixelByteOffset(geometry, left + 7, y) - PixelByteOffset(geometry, left, y) +
           (geometry.packing == PixelPacking::kPlanePairs ? 2 : 1);
}

// The top line is written pixel by pixel and its bytes copied to the seven below.
void FillGraphicsCell(TandyAdapter& adapter, const GraphicsModeGeometry& geometry, int row, int column,
                      uint8_t colour) {
    const int top = row * kGlyphHeight;
    const int left = column * 8;
    for (int x = left; x < left + 8; ++x) WriteAdapterPixel(adapter, geometry, x, top, colour);
    const int first = PixelByteOffset(geometry, left, top);
    const int bytes = CellLineBytes(geometry, left, top);
    for (int y = top + 1; y < top + kGlyphHeight; ++y) {
        const int at = PixelByteOffset(geometry, left, y);
        for (int i = 0; i < bytes; ++i) adapter.memory[at + i] = adapter.memory[first + i];
    }
}

// Each of the cell's lines is its bytes copied (a source line is never a destination line).
void CopyCell(TandyAdapter& adapter, int fromRow, int toRow, int column) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    if (geometry == nullptr) {
        const int columns = TextModeColumns(adapter.mode);
        for (int i = 0; i < 2; ++i) {
            adapter.memory[(toRow * columns + column) * 2 + i] = adapter.memory[(fromRow * columns + column) * 2 + i];
        }
        return;
    }
    const int left = column * 8;
    const int bytes = CellLineBytes(*geometry, left, fromRow * kGlyphHeight);
    for (int line = 0; line < kGlyphHeight; ++line) {
        const int from = PixelByteOffset(*geometry, left, fromRow * kGlyphHeight + line);
        const int to = PixelByteOffset(*geometry, left, toRow * kGlyphHeight + line);
        for (int i = 0; i < bytes; ++i) adapter.memory[to + i] = adapter.memory[from + i];
    }
}

void BlankCell(TandyAdapter& adapter, int row, int column, uint8_t attribute) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    if (geometry != nullptr) {
        FillGraphicsCell(adapter, *geometry, row, column, attribute);
    } else {
        FillTextCell(adapter, row, column, kBlank, attribute);
    }
}

// AH = 00h: set the mode; AL bit 7 keeps display memory. Modes this adapter does not have are ignored.
void SetMode(TandyAdapter& adapter, uint8_t al) {
    const uint8_t mode = al & 0x7F;
    if (FindGraphicsMode(mode) == nullptr && TextModeColumns(mode) == 0) return;
    AnnounceModeComing(adapter);
    EnterAdapterMode(adapter, mode, (al & 0x80) != 0);
    AnnounceModeChange(adapter);
}

// AH = 06h: scroll the window CH,CL..DH,DL up by AL lines (0: blank it) with blank attribute BH.
void ScrollUp(TandyAdapter& adapter, const RegisterBlock& r) {
    const int columns = Columns(adapter);
    if (columns == 0) return;
    const int top = High(r.cx);
    const int left = Low(r.cx);
    const int bottom = High(r.dx) < kTextRows ? High(r.dx) : kTextRows - 1;
    const int right = Low(r.dx) < columns ? Low(r.dx) : columns - 1;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    const int lines = Low(r.ax) == 0 || Low(r.ax) > height ? height : Low(r.ax);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (row + lines <= bottom) {
                CopyCell(adapter, row + lines, row, column);
            } else {
                BlankCell(adapter, row, column, High(r.bx));
            }
        }
    }
    AnnounceDisplayChange(adapter);
}

void DrawGlyph(TandyAdapter& adapter, const GraphicsModeGeometry& geometry, int row, int column, uint8_t character,
               uint8_t attribute) {
    // In the two-colour mode the glyph's own bits are written: the attribute only chooses
    // exclusive-or.
    const uint8_t colour = geometry.packing == PixelPacking::kOneBit ? 1 : attribute & geometry.colourMask;
    const bool exclusive = (attribute & 0x80) != 0;
    for (int line = 0; line < kGlyphHeight; ++line) {
        const uint8_t bits = kTextGlyphs[character][line];
        const int y = row * kGlyphHeight + line;
        for (int i = 0; i < 8; ++i) {
            const int x = column * 8 + i;
            const bool set = (bits & (0x80 >> i)) != 0;
            if (exclusive) {
                if (set) {
                    WriteAdapterPixel(adapter, geometry, x, y,
                                      static_cast<uint8_t>(ReadAdapterPixel(adapter, geometry, x, y) ^ colour));
                }
            } else {
                WriteAdapterPixel(adapter, geometry, x, y, set ? colour : 0);
            }
        }
    }
}

// AH = 09h: CX copies of character AL with attribute BL from the cursor on; the cursor stays.
void WriteCharacters(TandyAdapter& adapter, const RegisterBlock& r) {
    const int columns = Columns(adapter);
    if (columns == 0 || adapter.cursorColumn >= columns || adapter.cursorRow >= kTextRows) return;
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    int cell = adapter.cursorRow * columns + adapter.cursorColumn;
    for (int n = 0; n < r.cx && cell < kTextRows * columns; ++n, ++cell) {
        if (geometry != nullptr) {
            DrawGlyph(adapter, *geometry, cell / columns, cell % columns, Low(r.ax), Low(r.bx));
        } else {
            FillTextCell(adapter, cell / columns, cell % columns, Low(r.ax), Low(r.bx));
        }
    }
    AnnounceDisplayChange(adapter);
}

// A pixel write: colour AL masked to the mode's colours, bit 7 combining it by exclusive-or with
// the pixel there; x and y inside the mode's area.
inline void WriteBiosPixel(TandyAdapter& adapter, const GraphicsModeGeometry& geometry, uint16_t ax, int x, int y) {
    uint8_t colour = Low(ax) & geometry.colourMask;
    if ((ax & 0x80) != 0) colour ^= ReadAdapterPixel(adapter, geometry, x, y);
    WriteAdapterPixel(adapter, geometry, x, y, colour);
    AnnounceDisplayChange(adapter);
}

// AH = 0Ch in any mode. Out of line, so that RunVideoBios stays small for the pixels off the
// screen, which it turns away itself.
[[gnu::noinline]] void WritePixel(TandyAdapter& adapter, uint16_t ax, uint16_t x, uint16_t y) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    if (geometry == nullptr || x >= geometry->width || y >= geometry->height) return;
    WriteBiosPixel(adapter, *geometry, ax, x, y);
}

// AH = 0Dh: AL := the pixel at (CX, DX); 0 outside the mode's area or in a text mode.
void ReadPixel(const TandyAdapter& adapter, RegisterBlock& r) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    const bool inside = geometry != nullptr && r.cx < geometry->width && r.dx < geometry->height;
    SetLow(r.ax, inside ? ReadAdapterPixel(adapter, *geometry, r.cx, r.dx) : 0);
}

void SetPaletteRegisters(TandyAdapter& adapter, const RegisterBlock& r) {
    switch (Low(r.ax)) {
        case 0x00: adapter.palette[Low(r.bx) & 0x0F] = High(r.bx) & 0x0F; break;
        case 0x01: adapter.border = High(r.bx) & 0x0F; break;
        default: return;
    }
    AnnounceDisplayChange(adapter);
}

// AH = 0Bh. BH = 0: the border (background) colour BL. In the CGA modes it is the colour select's:
// the background too, palette register 0, in modes 4 and 5, and the foreground, register 1, in
// mode 6. BH = 1 in modes 4 and 5: the CGA palette BL bit 0 chooses for registers 1 to 3 (0:
// green, red, yellow; 1: cyan, magenta, white; light, as the mode set leaves them).
void SetColours(TandyAdapter& adapter, const RegisterBlock& r) {
    const uint8_t colour = Low(r.bx) & 0x0F;
    const bool fourColours = adapter.mode == 4 || adapter.mode == 5;
    if (High(r.bx) == 0) {
        adapter.border = colour;
        if (fourColours) adapter.palette[0] = colour;
        if (adapter.mode == 6) adapter.palette[1] = colour;
    } else if (High(r.bx) == 1 && fourColours) {
        const bool second = (Low(r.bx) & 1) != 0;
        for (int i = 1; i <= 3; ++i) adapter.palette[i] = static_cast<uint8_t>(8 + 2 * i + (second ? 1 : 0));
    } else {
        return;
    }
    AnnounceDisplayChange(adapter);
}

// Every function but 0Ch, on a copy of the registers; out of line, so that a pixel write does not
// pay for this one's frame.
[[gnu::noinline]] void RunOtherFunction(TandyAdapter& adapter, const RegisterBlock& in, RegisterBlock& out) {
    RegisterBlock r = in;
    r.flags &= kDefinedFlagBits;
    switch (High(r.ax)) {
        case 0x00: SetMode(adapter, Low(r.ax)); break;
        case 0x02:
            if (High(r.bx) == 0) {
                adapter.cursorRow = High(r.dx);
                adapter.cursorColumn = Low(r.dx);
            }
            break;
        case 0x06: ScrollUp(adapter, r); break;
        case 0x09: WriteCharacters(adapter, r); break;
        case 0x0B: SetColours(adapter, r); break;
        case 0x0D: ReadPixel(adapter, r); break;
        case 0x0F:
            SetLow(r.ax, adapter.mode);
            SetHigh(r.ax, static_cast<uint8_t>(Columns(adapter)));
            SetHigh(r.bx, 0);
            break;
        case 0x10: SetPaletteRegisters(adapter, r); break;
        default: break;
    }
    out = r;
}

}  // namespace

[[gnu::flatten]] void RunVideoBios(TandyAdapter& adapter, const RegisterBlock& in, RegisterBlock& out) {
    // A pixel write, by far the commonest call, changes no register: it reads the three it needs
    // and leaves the block as it stands when `in` and `out` are one, with no copy taken. A pixel
    // off the screen of every mode is turned away before anything else is looked at: unclipped
    // shapes send very many of them.
    if (High(in.ax) == 0x0C) {
        // Mode 8, the viewer's, is the one a picture writes tens of thousands of pixels in: its
        // geometry is taken as constants there, not looked up, and (this function being
        // flattened) the write folds to that mode's own byte and nibble.
        if (adapter.mode == kMode8Geometry.mode && in.cx < kMode8Geometry.width && in.dx < kMode8Geometry.height) {
            WriteBiosPixel(adapter, kMode8Geometry, in.ax, in.cx, in.dx);
        } else if (in.cx < kWidestModeWidth && in.dx < kTallestModeHeight) {
            WritePixel(adapter, in.ax, in.cx, in.dx);
        }
        if (&out != &in) out = in;
        out.flags &= kDefinedFlagBits;
        return;
    }
    RunOtherFunction(adapter, in, out);
}
