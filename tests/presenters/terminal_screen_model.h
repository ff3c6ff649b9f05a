// terminal_screen_model.h — a small terminal for the tests: it applies cursor moves, SGR colours and characters to a grid of cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One cell as the text left it: the character (UTF-8) and its colours as 0xRRGGBB, -1 for the
// terminal's default colour.
struct ModelCell {
    std::string text = " ";
    int64_t foreground = -1;
    int64_t background = -1;
};

class TerminalScreenModel {
public:
    TerminalScreenModel(int columns, int rows);

    // Applies `text`: CUP (ESC [ row ; column H), SGR (0, 30-37, 90-97, 40-47, 100-107, 39, 49,
    // 38;2;R;G;B and 48;2;R;G;B, 38;5;N and 48;5;N; the 16 colours in the standard ANSI order with CGA values),
    // other CSI and private sequences ignored, line feeds to the next row's first column, other
    // characters written at the cursor.
    void Apply(const std::string& text);

    const ModelCell& At(int column, int row) const { return cells_[static_cast<size_t>(row) * columns_ + column]; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    void Sgr(const std::vector<int>& parameters);

    int columns_;
    int rows_;
    int column_ = 0;
    int row_ = 0;
    int64_t foreground_ = -1;
    int64_t background_ = -1;
    std::vector<ModelCell> cells_;
};

// The RGB of ANSI colour index 0..15 as a CGA-style terminal shows it.
uint32_t AnsiModelRgb(int index);

// The RGB of colour `index` 0..255 of a 256-colour terminal: the 16 as AnsiModelRgb, then xterm's
// colour cube and greys.
uint32_t XtermModelRgb(int index);
