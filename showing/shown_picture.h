// shown_picture.h — one picture of the browse put on the emulated screen, in either look, through the viewer's own steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/host_settings.h"

// What the note of a picture the Tandy look refuses says: it is shown in the native look instead.
constexpr char kRefusedNote[] = "refused by the Tandy look";

// What showing a picture gave: its title and the look it is shown in, or the one-line reason it
// cannot be shown.
struct ShownPicture {
    bool shown = false;
    PictureLook look = PictureLook::kTandy;  // the look on the screen
    std::string title;                       // the picture's title bytes as they stand
    std::string note;                        // when shown in another look than the one asked for: kRefusedNote
    std::string error;                       // when not shown: why, in one line
};

// Puts the picture at the Linux path `path` on the host adapter. The Tandy look runs the DOS
// viewer's display steps on it (mode 8, palette, decode, title bar), so the screen is the one the
// DOS program shows; the native look shows its data bytes, two pixels each, in mode 9's 320 x 200
// with the monitor colours of its palette. A picture the Tandy look refuses (its compression byte is
// not 0, as for an uncompressed one) is shown in the native look, with kRefusedNote; its title is
// read by the viewer's rule all the same. A file that is plainly no MGE picture (text, PNG, ZIP...,
// by the test mgeconv uses) is named as what it is. A picture that cannot be shown leaves a
// cleared mode 8 screen.
ShownPicture ShowPictureInLook(const std::string& path, PictureLook look);

// Puts the picture whose bytes are `bytes` (a picture taken out of a disk image or an archive) on
// the host adapter, as ShowPictureInLook does a Linux file's.
ShownPicture ShowPictureBytesInLook(std::vector<uint8_t> bytes, PictureLook look);
