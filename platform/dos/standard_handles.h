// standard_handles.h — whether standard input and output are the console or redirected.
#pragma once

// True when handle 0 is the console's keyboard (not a file or another device).
bool StandardInputIsConsole();

// True when handle 1 is the console's screen (not a file or another device).
bool StandardOutputIsConsole();
