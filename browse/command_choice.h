// command_choice.h — how picvue takes its command line: as the DOS program's, or as Linux paths to browse.
#pragma once

#include <string>
#include <vector>

#include "browse/picture_list.h"

// What picvue does with its command line.
struct CommandChoice {
    bool linuxPaths = false;  // false: the command line is the DOS program's
    bool recursive = false;   // -r came first: the folders' subfolders are browsed too
    PictureListing listing;   // with linuxPaths: the pictures, and a line for each path that gave none
};

// The command line is the DOS program's when PICVUE_FAULT is set (`faultSet`: its DOS services
// are for tests of the DOS program alone), when it is empty, and when the DOS reading of it
// (blanks skipped, upper-cased, ".MGE" formed, the name matched on drive C:) shows the usage
// screen. Otherwise it is taken as Linux paths when "-r" comes first with paths after it, or an
// argument is an absolute path, "." or ".."; failing that, the DOS reading that finds an existing
// entry keeps it the DOS program's (so "samples/testcard" and "./CARD320.MGE" are); then an
// argument that holds a '/', or arguments that all exist, are Linux paths; anything else (a bare
// name that names nothing) stays the DOS program's.
CommandChoice ChooseCommand(int argc, char** argv, bool faultSet);
