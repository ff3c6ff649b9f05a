// command_choice.h — how picvue takes its command line: as the DOS program's, or as Linux paths to browse.
#pragma once

#include <string>
#include <vector>

// The command line is the DOS program's unless all of this holds: the DOS reading of it (blanks
// skipped, upper-cased, ".MGE" formed, the name matched on drive C:) shows no usage screen and
// names no entry that exists; no PICVUE_FAULT is set; every argument names an existing Linux file
// or folder and none is "." or ".." alone (DOS's own names); and they give at least one picture. Then `pictures` holds those Linux paths and the
// answer is true. `faultSet` tells whether PICVUE_FAULT is set (its DOS services are for tests of
// the DOS program alone).
bool TakesLinuxPaths(int argc, char** argv, bool faultSet, std::vector<std::string>& pictures);

// The DOS reading alone: true when the command tail that SetCommandArguments keeps shows the usage
// screen or forms a name that exists on drive C:, as the DOS program's existence test would find it.
bool DosReadingFindsPicture();
