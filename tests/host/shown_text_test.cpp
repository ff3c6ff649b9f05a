// shown_text_test.cpp — names and values in messages: nothing a terminal acts on gets through, long ones are cut.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/shown_text.h"

namespace {

struct Case {
    const char* what;
    std::string text;
    bool utf8;
    std::string shown;
};

TEST(ShownText, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    const Case cases[] = {
        {"plain name", "pics/sunset.mge", true, "pics/sunset.mge"},
        {"a title's OSC", "\x1b]0;owned\x07x", true, "\\x1B]0;owned\\x07x"},
        {"CSI clear", "\x1b[2J", true, "\\x1B[2J"},
        {"a newline splits no line", "a\nmgeconv: 5 converted", true, "a\\x0Amgeconv: 5 converted"},
        {"carriage return and DEL", "a\rb\x7f", true, "a\\x0Db\\x7F"},
        {"a backslash is doubled", "a\\x1B", true, "a\\\\x1B"},
        {"UTF-8 kept", "caf\xC3\xA9 \xE2\x80\x94", true, "caf\xC3\xA9 \xE2\x80\x94"},
        {"C1 CSI as UTF-8",
         "a\xC2\x9B"
         "2J",
         true, "a\\xC2\\x9B2J"},
        {"C1 CSI as a byte",
         "a\x9B"
         "2J",
         true, "a\\x9B2J"},
        {"right-to-left override", "x\xE2\x80\xAEgnp.exe", true, "x\\xE2\\x80\\xAEgnp.exe"},
        {"overlong and surrogate", "\xC0\xAF\xED\xA0\x80", true, "\\xC0\\xAF\\xED\\xA0\\x80"},
        {"cut sequence at the end", "ab\xE2\x80", true, "ab\\xE2\\x80"},
        {"not UTF-8: high bytes as hex", "caf\xC3\xA9", false, "caf\\xC3\\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownText(c.text, c.utf8), c.shown) << c.what;
}

TEST(ShownText, CutsALongValueAtACharacterAndTellsItsLength) {
    const std::string value(130 * 1024, 'v');
    const std::string shown = ShownText(value);
    EXPECT_EQ(shown, std::string(kLongestShownText, 'v') + "...(133120 bytes)");

    // A two-byte character straddling the cut is kept whole or not at all, never split.
    const std::string accents = std::string(kLongestShownText - 1, 'a') + "\xC3\xA9\xC3\xA9";
    const std::string cut = ShownText(accents);
    EXPECT_EQ(cut.substr(0, kLongestShownText + 1), std::string(kLongestShownText - 1, 'a') + "\xC3\xA9");
    EXPECT_EQ(cut.substr(kLongestShownText + 1), "...(" + std::to_string(accents.size()) + " bytes)");
    EXPECT_EQ(ShownText(std::string(kLongestShownText, 'x')), std::string(kLongestShownText, 'x'));
}

}  // namespace
