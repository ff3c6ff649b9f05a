// tandy_look_steps.h — the viewer's own display steps on the served picture: the Tandy look, for every front end that shows it (freestanding).
#pragma once

#include "picture/picture_file.h"
#include "picture/picture_header.h"

// Filled inside the core steps: plain data only, as a failure leaves them by a long jump.
struct TandyLookSteps {
    PictureFile file;
    PictureHeader header;
    bool refused;  // the compression byte is not 0: the viewer refuses the picture
};

// The viewer's graphics phase up to the title bar (mode 8, palette, decode, title bar), in its
// order and with its arguments, on the served picture (served_file.h); the bell, the key wait and
// the mode restore that follow on the screen are not part of the picture. A picture the viewer
// refuses is only marked `refused`. `context` is a TandyLookSteps.
void RunTandyLookSteps(void* context);
