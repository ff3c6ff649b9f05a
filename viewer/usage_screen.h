// usage_screen.h — the usage screen and when it is shown instead of a picture.
#pragma once

#include "runtime/byte_string.h"

// True when the command-line string is empty or holds a question mark anywhere.
bool WantsUsageScreen(const ByteString& commandLine);

// Writes the eleven lines of the usage screen, each with its line end.
void ShowUsageScreen();
