// disk_command.h — mgewrite --disk: pictures put on a new or existing Disk BASIC floppy image.
#pragma once

// True when the command line asks for --disk (its first argument).
bool IsDiskCommand(int argc, char** argv);

// Runs `mgewrite --disk OUT [--tracks N] FILE...`: the exit status (0 written, 1 refused, 2 a
// command line it does not take).
int RunDiskCommand(int argc, char** argv);
