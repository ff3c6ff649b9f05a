// window_lifecycle.h — the window's video system, its opening at a fitting size and its closing.
#pragma once

#include <string>

// Starts SDL's video on the display server that is named; true when it runs (once started, it stays).
bool StartWindowVideo();

// Opens the window (full screen when wanted) with its renderer; false, with a line on standard
// error when it fails, if it cannot open or was closed.
bool OpenWindow();

// Closes the window and gives back its renderer and textures.
void CloseWindow();

// The title bar's text: the program's name, the caption and the fitted-scale note.
std::string WindowTitle();
