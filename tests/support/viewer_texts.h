// viewer_texts.h — the viewer's console texts, byte for byte, as the tests expect them.
#pragma once

#include <string>

// The first line of the usage screen. It is the program's own wording: the end-to-end tests only
// look for "PICVUE" in it and compare the other ten lines exactly.
extern const char kUsageBanner[];
// The usage screen after its first line: the other ten lines.
std::string UsageScreenText();
// The line of an error number without a text of its own (for numbers 0 and up).
std::string UnknownErrorLine(int number);
extern const char kFileNotFoundLine[];
extern const char kNotStandardLine[];
extern const char kNameWarningLine[];
extern const char kBell[];
