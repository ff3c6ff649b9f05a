// first_program.cpp — a first program on the installed toolkit: mode 8, a sky, a round sun, a line, a title, a key.
#include "graphics/graphics_values.h"
#include "platform/host/host_api.h"

int main(int argc, char** argv) {
    // The screen PICVUE_DISPLAY names: a window, the terminal, or png:FILE.
    if (const int status = picvue::OpenScreen(argc, argv); status != 0) return status;
    const int16_t textMode = picvue::GetVideoMode();
    picvue::SetVideoMode(8);                     // 160 x 200 pixels, 16 colours
    picvue::DrawBox(0, 0, 159, 199, 1, true);    // colour 1 (blue) everywhere
    picvue::FillEllipse(80, 100, 12, 3, 4, 14);  // xs 3, ys 4: round in mode 8
    picvue::FillEllipse(80, 100, 11, 3, 4, 14);  // fills the gaps between the rays
    picvue::DrawLine(0, 199, 159, 150, 10);
    picvue::PrintAt(1, 4, 15, "HELLO, TANDY");
    const int key = picvue::WaitKey();  // the screen stays until a key
    picvue::RestoreVideoMode(textMode);
    picvue::CloseScreen(key == 27 ? 1 : 0);
}
