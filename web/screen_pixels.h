// screen_pixels.h — what an adapter's graphics screen shows, as RGBA for the page's canvas.
#pragma once

#include <stdint.h>

#include "tandy/tandy_adapter.h"

// Room for the largest screen, mode 10's 640 x 200.
constexpr int kLargestScreenPixels = 640 * 200;

// One canvas pixel: red, green, blue from 0xRRGGBB, then full alpha.
void PutRgba(uint8_t* at, uint32_t rgb);

// The screen of `adapter` through its palette registers into `rgba`, row after row from the top
// left; false (nothing written) when it is in no graphics mode.
bool RenderScreen(const TandyAdapter& adapter, uint8_t* rgba);
