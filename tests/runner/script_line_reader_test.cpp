// script_line_reader_test.cpp — a script's bytes cut into lines by the one rule the host, DOS and page runners share.
#include "runner/script_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/script_limits.h"
#include "tests/support/case_name.h"

namespace {

// Hands a text to ReadScriptLine one byte at a time and compares the lines it cuts with the
// expected ones. Bytes keeps the text and the read position, NextByte is the callback that moves
// through it, and Lines calls the reader until it reports the end. The table of cases then runs as
// one parameterized test.
struct Bytes {
    std::string text;
    size_t at = 0;
};

// The cast to uint8_t keeps byte FFh at 255; as a signed char it would become -1, which means the
// end. Once the text is used up, further calls go on returning -1.
int16_t NextByte(void* context) {
    Bytes& bytes = *static_cast<Bytes*>(context);
    return bytes.at < bytes.text.size() ? static_cast<uint8_t>(bytes.text[bytes.at++]) : int16_t{-1};
}

// Every line read from `text`, a refused one as "<too long>", until the end.
std::vector<std::string> Lines(const std::string& text) {
    Bytes bytes{text};
    std::vector<std::string> lines;
    // The buffer has exactly the capacity, with no spare byte for a carriage return or a closing
    // zero, so the reader must not store either one past a full line.
    uint8_t buffer[kScriptLineCapacity];
    for (;;) {
        int16_t length = -1;
        const LineStatus status = ReadScriptLine(NextByte, &bytes, buffer, length);
        if (status == LineStatus::kEnd) break;
        lines.push_back(status == LineStatus::kLineTooLong ? "<too long>" : std::string(buffer, buffer + length));
        if (lines.size() > 100) break;  // a reader that never ends
    }
    return lines;
}

// Both are built from the constant, so the boundary cases follow if the capacity changes.
const std::string kFull(kScriptLineCapacity, 'x');
const std::string kOver(kScriptLineCapacity + 1, 'x');

struct LineCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// GoogleTest finds this when it prints a parameter, so a failure shows the short name and not
// thousands of characters.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ScriptLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLines, AreCutByTheOneRule) { EXPECT_EQ(Lines(GetParam().text), GetParam().lines); }

// A carriage return after a full line does not count if a line feed or the end of the text
// follows; if y follows, it is part of the line, which is then one too long. A refused line is
// skipped up to its line feed, so z is still read as the next one. The case with a byte 0 gives
// its lengths explicitly, since a plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScriptLines,
    ::testing::Values(
        LineCase{"nothing", "", {}}, LineCase{"line feeds", "a\nbc\n", {"a", "bc"}},
        LineCase{"carriage return line feeds", "a\r\nbc\r\n", {"a", "bc"}},
        LineCase{"no last line feed", "a\nbc", {"a", "bc"}}, LineCase{"a last carriage return", "a\r", {"a"}},
        LineCase{"empty lines", "\n\r\n\n", {"", "", ""}},
        LineCase{"a carriage return inside a line", "a\rb\n", {"a\rb"}},
        LineCase{"only the last carriage return goes", "a\r\r\n", {"a\r"}},
        LineCase{"a byte 0 and bytes past 7Fh", std::string("a\0b\xFF\n", 5), {std::string("a\0b\xFF", 4)}},
        LineCase{"a full line", kFull + "\nz", {kFull, "z"}},
        LineCase{"a full line with CR LF", kFull + "\r\nz", {kFull, "z"}},
        LineCase{"a full line with CR at the end", kFull + "\r", {kFull}},
        LineCase{"a full line with a CR and more", kFull + "\ry\nz", {"<too long>", "z"}},
        LineCase{"one character too many", kOver + "\nz\n", {"<too long>", "z"}},
        LineCase{"one too many with CR LF", kOver + "\r\nz", {"<too long>", "z"}},
        LineCase{"far too long, last", std::string(3000, 'q'), {"<too long>"}},
        LineCase{"a full line's own CR and one more",
                 std::string(kScriptLineCapacity - 1, 'x') + "\r\r\n",
                 {std::string(kScriptLineCapacity - 1, 'x')}}),
    picvue::test::PrintedAsPhrase());

}  // namespace
