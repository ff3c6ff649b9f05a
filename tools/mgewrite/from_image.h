// from_image.h — mgewrite --from: any PNG, JPEG or GIF made into an MGE picture.
#pragma once

// True when the command line asks for a picture made from an image (it holds --from).
bool WantsFromImage(int argc, char** argv);

// Runs `mgewrite --from IMAGE -o OUT.mge [options]`: reads its own options (with -h or --help
// prints `help` instead), writes the picture whole or not at all, and returns the exit status (0,
// 1 for a picture or file that fails, 2 for a usage error), each failure told in one line.
int RunFromImage(int argc, char** argv, const char* help);
