// terminal_screen_model.cpp — the tests' terminal: CSI parsing, SGR colours and character placement.
#include "tests/presenters/terminal_screen_model.h"

TerminalScreenModel::TerminalScreenModel(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows) {}

uint32_t AnsiModelRgb(int index) {
    // Red is bit 0, green bit 1, blue bit 2; colour 3 is the CGA's brown.
    static constexpr uint32_t kColours[16] = {
        0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
        0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
    };
    return kColours[index & 15];
}

uint32_t XtermModelRgb(int index) {
    if (index < 16) return AnsiModelRgb(index);
    if (index >= 232) {
        const uint32_t grey = 0x08 + 0x0A * static_cast<uint32_t>(index - 232);
        return grey * 0x010101;
    }
    // Each step of the cube is 40 but the first, 95.
    auto level = [](int step) -> uint32_t { return step == 0 ? 0 : 0x37 + 0x28 * static_cast<uint32_t>(step); };
    const int cube = index - 16;
    return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

void TerminalScreenModel::Sgr(const std::vector<int>& parameters) {
    if (parameters.empty()) {
        foreground_ = background_ = -1;
        return;
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        const int p = parameters[i];
        if (p == 0) {
            foreground_ = background_ = -1;
        } else if ((p == 38 || p == 48) && i + 4 < parameters.size() && parameters[i + 1] == 2) {
            const int64_t rgb = (parameters[i + 2] << 16) | (parameters[i + 3] << 8) | parameters[i + 4];
            (p == 38 ? foreground_ : background_) = rgb;
            i += 4;
        } else if ((p == 38 || p == 48) && i + 2 < parameters.size() && parameters[i + 1] == 5) {
            (p == 38 ? foreground_ : background_) = XtermModelRgb(parameters[i + 2]);
            i += 2;
        } else if (p >= 30 && p <= 37) {
            foreground_ = AnsiModelRgb(p - 30);
        } else if (p >= 90 && p <= 97) {
            foreground_ = AnsiModelRgb(p - 90 + 8);
        } else if (p >= 40 && p <= 47) {
            background_ = AnsiModelRgb(p - 40);
        } else if (p >= 100 && p <= 107) {
            background_ = AnsiModelRgb(p - 100 + 8);
        } else if (p == 39) {
            foreground_ = -1;
        } else if (p == 49) {
            background_ = -1;
        }
    }
}

void TerminalScreenModel::Apply(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
            size_t end = i + 2;
            const bool priv = end < text.size() && (text[end] == '?' || text[end] == '>');
            if (priv) ++end;
            std::vector<int> parameters;
            int value = 0;
            bool any = false;
            while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) {
                if (text[end] == ';') {
                    parameters.push_back(any ? value : 0);
                    value = 0;
                    any = false;
                } else {
                    value = value * 10 + (text[end] - '0');
                    any = true;
                }
                ++end;
            }
            if (any || !parameters.empty()) parameters.push_back(any ? value : 0);
            const char final = end < text.size() ? text[end] : '\0';
            if (!priv && final == 'm') Sgr(parameters);
            if (!priv && final == 'H') {
                row_ = (parameters.size() > 0 && parameters[0] > 0 ? parameters[0] : 1) - 1;
                column_ = (parameters.size() > 1 && parameters[1] > 0 ? parameters[1] : 1) - 1;
            }
            i = end + 1;
            continue;
        }
        if (c == 0x1B) {  // other escapes: skip the escape and the next byte
            i += 2;
            continue;
        }
        if (c == '\n') {
            ++row_;
            column_ = 0;
            ++i;
            continue;
        }
        if (c == '\r') {
            column_ = 0;
            ++i;
            continue;
        }
        if (c < 0x20) {
            ++i;
            continue;
        }
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (row_ >= 0 && row_ < rows_ && column_ >= 0 && column_ < columns_) {
            ModelCell& cell = cells_[static_cast<size_t>(row_) * columns_ + column_];
            cell.text = text.substr(i, length);
            cell.foreground = foreground_;
            cell.background = background_;
        }
        ++column_;
        i += length;
    }
}
