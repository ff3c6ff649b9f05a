// window_status_line.cpp — a caption turned into glyph codes and drawn as one row of 8 x 8 text cells.
#include "platform/host/presenters/window_status_line.h"

#include "platform/host/presenters/sdl_library.h"
#include "platform/host/shown_text.h"
#include "tandy/text_glyphs.h"

std::vector<uint8_t> StatusLineCodes(const std::string& text, int columns) {
    std::vector<uint8_t> codes;
    for (size_t i = 0; i < text.size() && static_cast<int>(codes.size()) < columns;) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            codes.push_back('?');
            ++i;
            continue;
        }
        const unsigned point = Utf8CodePoint(text, i, length);
        if (point >= 0x20 && point < 0x7F) {
            codes.push_back(static_cast<uint8_t>(point));
        } else if (point == 0xB7) {
            codes.push_back(0xFA);  // the middle dot
        } else if (point == 0x2013 || point == 0x2014) {
            codes.push_back('-');
        } else {
            codes.push_back('?');
        }
        i += length;
    }
    return codes;
}

std::vector<uint32_t> RenderStatusLine(const std::vector<uint8_t>& codes, int columns) {
    constexpr uint32_t kInk = 0xFFC0C0C0u;
    constexpr uint32_t kPaper = 0xFF000000u;
    const int width = columns * 8;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * 8, kPaper);
    for (size_t cell = 0; cell < codes.size() && static_cast<int>(cell) < columns; ++cell) {
        for (int row = 0; row < 8; ++row) {
            const uint8_t bits = kTextGlyphs[codes[cell]][row];
            for (int bit = 0; bit < 8; ++bit) {
                if ((bits & (0x80 >> bit)) != 0) pixels[static_cast<size_t>(row) * width + cell * 8 + bit] = kInk;
            }
        }
    }
    return pixels;
}

namespace {

int CellScale(int outputHeight) {
    const int scale = outputHeight / 600;  // a window pixel a cell pixel up to 800 x 1199
    return scale < 1 ? 1 : scale;
}

}  // namespace

int StatusLineHeight(int outputHeight) { return (8 + 2) * CellScale(outputHeight); }

void DrawStatusLine(const SdlLibrary& sdl, SDL_Renderer* renderer, StatusLineTexture& line, const std::string& caption,
                    int outputWidth, int outputHeight) {
    const int scale = CellScale(outputHeight);
    const int columns = outputWidth / (8 * scale);
    if (columns <= 0) return;
    const std::vector<uint8_t> codes = StatusLineCodes(caption, columns);
    if (line.texture == nullptr || line.columns != columns) {
        DropStatusLine(sdl, line);
        line.texture =
            sdl.CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, columns * 8, 8);
        if (line.texture == nullptr) return;
        sdl.SetTextureScaleMode(line.texture, SDL_ScaleModeNearest);
        line.columns = columns;
        line.codes.assign(1, 0xFF);  // nothing drawn yet
    }
    if (codes != line.codes) {
        const std::vector<uint32_t> pixels = RenderStatusLine(codes, columns);
        sdl.UpdateTexture(line.texture, nullptr, pixels.data(), columns * 8 * static_cast<int>(sizeof(uint32_t)));
        line.codes = codes;
    }
    const int height = StatusLineHeight(outputHeight);
    sdl.SetRenderDrawColor(renderer, 0, 0, 0, 0xFF);
    const SDL_Rect band{0, outputHeight - height, outputWidth, height};
    sdl.RenderFillRect(renderer, &band);
    const SDL_Rect target{0, outputHeight - height + scale, columns * 8 * scale, 8 * scale};
    sdl.RenderCopy(renderer, line.texture, nullptr, &target);
}

void DropStatusLine(const SdlLibrary& sdl, StatusLineTexture& line) {
    if (line.texture != nullptr) sdl.DestroyTexture(line.texture);
    line = StatusLineTexture{};
}
