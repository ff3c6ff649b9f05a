// shown_picture.h — one picture of the browse put on the emulated screen, in either look, through the viewer's own steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/host_settings.h"

// What showing a picture gave: its title, or the one-line reason it cannot be shown.
struct ShownPicture {
    bool shown = false;
    std::string title;   // the picture's title bytes as they stand
    std::string error;   // when not shown: why, in one line
};

// Puts the picture at the Linux path `path` on the host adapter. The Tandy look runs the DOS
// viewer's display steps on it (mode 8, palette, decode, title bar), so the screen is the one the
// DOS program shows; the native look shows its data bytes, two pixels each, in mode 9's 320 x 200
// with the monitor colours of its palette. A picture that cannot be shown leaves a cleared
// mode 8 screen.
ShownPicture ShowPictureInLook(const std::string& path, PictureLook look);

// Puts the picture whose bytes are `bytes` (a picture taken out of a disk image or an archive) on
// the host adapter, as ShowPictureInLook does a Linux file's.
ShownPicture ShowPictureBytesInLook(std::vector<uint8_t> bytes, PictureLook look);
