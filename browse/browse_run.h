// browse_run.h — the browse over Linux paths: each picture shown in turn, keys move between them, switch the look and save the view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browse/browse_model.h"
#include "browse/browsed_picture.h"

// Shows `pictures` (at least one) from the first, in `look`, and follows the keys until the quit
// key (with one picture: any key but the look, save and scale keys), then puts the video mode back
// and ends the program with `exitCode` (1 when a path of the command line gave no picture). A
// picture that cannot be shown shows its one-line reason instead, and the browse goes on.
[[noreturn]] void RunBrowse(const std::vector<BrowsedPicture>& pictures, PictureLook look, uint8_t exitCode);
