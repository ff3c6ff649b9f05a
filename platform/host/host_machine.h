// host_machine.h — start-up of the emulated Tandy 1000 on Linux, for every host executable.
#pragma once

// Prepares the machine from the process's arguments and environment before ProgramMain runs:
// the command tail, drive C: (the current directory), the adapter in text mode 3, and the
// settings below. Returns 0, or 2 after writing a one-line error to standard error.
//   PICVUE_DISPLAY      a presenter of the table (none, terminal, png:FILE, ...), or auto
//                       (terminal when standard output is a terminal, none otherwise; the default)
//   PICVUE_ROM          a file whose bytes stand for the ROM at FC00h (missing bytes read 0)
//   PICVUE_DOS_VERSION  the DOS major version reported (default 5)
//   PICVUE_FAULT        a DOS service made to fail on purpose (see dos_files_host.h)
int StartHostMachine(int argc, char** argv);

// Writes the settings above and the presenters, one line each, to standard output.
void PrintHostSettingsHelp();
