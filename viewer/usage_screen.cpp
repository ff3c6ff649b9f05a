// usage_screen.cpp — the usage screen and when it is shown instead of a picture.
#include "viewer/usage_screen.h"

#include "runtime/console_text.h"

namespace {

constexpr const char* kUsageLines[] = {
    "PICVUE - MGE picture viewer for the Tandy 1000",
    "",
    "Syntax:",
    "PICVUE <filename>",
    "",
    "<filename> - is any .MGE file found in LIB 2 or LIB 11 of the",
    "Telvana CoCo Forum",
    "",
    "Do NOT include the .MGE extension with the filename.",
    "",
    "Example:     PICVUE MGEPIC ",
};

}  // namespace

bool WantsUsageScreen(const ByteString& commandLine) {
    if (commandLine.length == 0) return true;
    for (int16_t i = 0; i < commandLine.length; ++i) {
        if (commandLine.chars[i] == '?') return true;
    }
    return false;
}

void ShowUsageScreen() {
    for (const char* line : kUsageLines) WriteLine(line);
}
