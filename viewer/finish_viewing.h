// finish_viewing.h — the end of a shown picture: bell, key wait, the saved mode back, close, end.
#pragma once

#include <stdint.h>

#include "picture/picture_file.h"

// Sounds the bell, waits for any key (taking it out of the buffer), restores `savedVideoMode`,
// closes the picture file and ends the program with exit code 0. Never returns.
[[noreturn]] void FinishViewing(int16_t& savedVideoMode, PictureFile& pictureFile);
