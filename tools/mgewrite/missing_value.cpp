// missing_value.cpp — an option left without its value, or a stray word, named escaped.
#include "tools/mgewrite/missing_value.h"

#include "platform/host/shown_text.h"

std::string MissingValueMessage(const std::string& arg) {
    return arg.rfind("-", 0) == 0 ? ShownText(arg) + " needs a value (see --help)"
                                  : "unexpected argument '" + ShownText(arg) + "' (see --help)";
}
