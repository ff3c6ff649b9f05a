// runner_screen_dos.h — RUNNER.COM's screen: print lines on the title row of a graphics screen, and the screen given back at the end.
#pragma once

#include "runner/print_output.h"

// Takes the video mode in force as the one to put back at the end.
void NoteStartingMode();

// print lines: on the console, or, while the toolkit's mode 8, 9 or 10 is in force and standard
// output is the console, on text row 0 of the graphics screen (each line replacing the last,
// cut to the row), so that they do not scroll the picture away.
const PrintOutput& RunnerPrintOutput();

// At the end: a graphics mode in force stays on the screen until a key when the input is the
// keyboard (`hold`), and then the text mode found at the start is put back. Once only.
void GiveScreenBack(bool hold);
