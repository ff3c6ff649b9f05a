// window_status_line.h — the window's status line: the caption in the machine's own 8 x 8 text glyphs, below the emulated screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The character code each character of the UTF-8 `text` is drawn with: ASCII as it stands, the
// middle dot and the dashes as the glyph table's (FAh, '-'), anything else as '?'. At most
// `columns` codes: the text is cut at its end.
std::vector<uint8_t> StatusLineCodes(const std::string& text, int columns);

// The pixels (0xAARRGGBB) of `codes` in light grey on black, `columns` cells of 8 x 8 wide
// (blank past the text's end), row after row.
std::vector<uint32_t> RenderStatusLine(const std::vector<uint8_t>& codes, int columns);

struct SdlLibrary;
struct SDL_Renderer;
struct SDL_Texture;

// The status line's texture, kept from one frame to the next.
struct StatusLineTexture {
    SDL_Texture* texture = nullptr;
    int columns = 0;
    std::vector<uint8_t> codes;  // what the texture holds
};

// The height of the status line in a window `outputHeight` pixels high: one row of text cells at
// the scale that makes them at least as large as the emulated screen's, with a pixel of it above
// and below.
int StatusLineHeight(int outputHeight);

// Draws `caption` as the status line along the bottom of the renderer's `outputWidth` x
// `outputHeight` output, cut at the window's right edge.
void DrawStatusLine(const SdlLibrary& sdl, SDL_Renderer* renderer, StatusLineTexture& line, const std::string& caption,
                    int outputWidth, int outputHeight);

// Gives the texture back (the window closes).
void DropStatusLine(const SdlLibrary& sdl, StatusLineTexture& line);
