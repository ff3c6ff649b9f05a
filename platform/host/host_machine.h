// host_machine.h — start-up of the emulated Tandy 1000 on Linux, for every host executable.
#pragma once

#include "platform/host/host_settings.h"

// Prepares the machine from the process's arguments and environment before ProgramMain runs:
// reads the settings (ReadHostSettings, host_settings_reader.h), then starts as the overload
// below does. Returns 0, or 2 after writing a one-line error that names the bad setting to
// standard error.
int StartHostMachine(int argc, char** argv);

// The same with settings already read: the command tail, drive C: (the current directory), the
// ROM, the DOS version and injected fault, the presenter, the adapter in text mode 3 and the
// terminating signals' handlers. `settings` become the ones the program runs with. The
// presenter is PICVUE_DISPLAY's, or for auto: window when a display server is named (DISPLAY or
// WAYLAND_DISPLAY) and SDL's video starts on it, else terminal when standard output is a
// terminal, else none. Returns 0, or 2 after a one-line error on standard error (an unreadable
// ROM file, a presenter that cannot start).
int StartHostMachine(int argc, char** argv, const HostSettings& settings);

// Writes the settings and the presenters, one line each, to standard output.
void PrintHostSettingsHelp();
