// keys_overlay.h — the browse's keys drawn over the picture on the emulated screen, until the next key.
#pragma once

#include <string>
#include <vector>

// The lines of the overlay, each at most 20 characters (mode 8's text columns).
const std::vector<std::string>& KeysOverlayLines();

// Draws the lines over the picture as it stands, centred on the screen (mode 8 or 9), in a box of
// palette register 0 (the BIOS's text background) with the register that stands out most from it
// as the ink. The picture is shown again afterwards.
void DrawKeysOverlay();
