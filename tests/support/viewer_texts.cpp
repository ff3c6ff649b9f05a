// viewer_texts.cpp — the usage screen, the failure lines and the bell the viewer writes.
#include "tests/support/viewer_texts.h"

// Supplies the viewer's console wording as fixed strings and two functions, for comparison with
// real output, so stray-looking blanks, such as the one before the usage screen's last newline,
// are part of the text.
const char kUsageBanner[] = "PICVUE - MGE picture viewer for the Tandy 1000\n";
const char kFileNotFoundLine[] = "FILE NOT FOUND! - Please check filename or path\n";
const char kNotStandardLine[] = "NOT A STANDARD MGE COMPRESSED PICTURE. ABORTING\n";
const char kNameWarningLine[] = "Error In Name Recognition\n";
const char kBell[] = "\a";

std::string UsageScreenText() {
    return "\n"
           "Syntax:\n"
           "PICVUE <filename>\n"
           "\n"
           "<filename> - is any .MGE file found in LIB 2 or LIB 11 of the\n"
           "Telvana CoCo Forum\n"
           "\n"
           "Do NOT include the .MGE extension with the filename.\n"
           "\n"
           "Example:     PICVUE MGEPIC \n";
}

// The number goes in as plain decimal: 7 ends the line with "Number: 7 " and a newline.
std::string UnknownErrorLine(int number) {
    return "UNKNOWN SYSTEM ERROR- Error Number: " + std::to_string(number) + " \n";
}
