// text_glyphs_test.cpp — the glyph table taken from the BIOS image at build time, and the build's check of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tandy/text_glyphs.h"

namespace {

std::vector<uint8_t> Glyph(int code) { return {kTextGlyphs[code], kTextGlyphs[code] + 8}; }

TEST(TextGlyphs, FirstCodesAndLettersAreTheIbmGlyphs) {
    EXPECT_EQ(Glyph(0), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(Glyph(1), (std::vector<uint8_t>{0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}));
    EXPECT_EQ(Glyph(2), (std::vector<uint8_t>{0x7E, 0xFF, 0xDB, 0xFF, 0xC3, 0xE7, 0xFF, 0x7E}));
    EXPECT_EQ(Glyph('A'), (std::vector<uint8_t>{0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}));
    EXPECT_EQ(Glyph(' '), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(Glyph(0xDB), std::vector<uint8_t>(8, 0xFF));  // full block, from the upper half
}

// Runs the build's glyph script on an image made of `pieces`; returns its exit status and output.
int RunGlyphScript(const std::vector<std::vector<uint8_t>>& pieces, std::string& output, std::string& generated) {
    char directory[] = "/tmp/picvue-glyphs-XXXXXX";
    if (mkdtemp(directory) == nullptr) return -1;
    const std::string image = std::string(directory) + "/image.bin";
    const std::string table = std::string(directory) + "/table.cpp";
    const std::string log = std::string(directory) + "/log.txt";
    {
        std::ofstream file(image, std::ios::binary);
        for (const auto& piece : pieces) file.write(reinterpret_cast<const char*>(piece.data()), piece.size());
    }
    const std::string command = std::string(PICVUE_CMAKE_COMMAND) + " -DSOURCE=" + image + " -DOUTPUT=" + table +
                                " -P " + PICVUE_GLYPH_SCRIPT + " >" + log + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(log);
    // CMake wraps its messages: runs of white space become one blank.
    output.clear();
    for (std::istreambuf_iterator<char> c(logFile), end; c != end; ++c) {
        const bool space = *c == ' ' || *c == '\n';
        if (!space || output.empty() || output.back() != ' ') output += space ? ' ' : *c;
    }
    std::ifstream tableFile(table);
    generated.assign(std::istreambuf_iterator<char>(tableFile), std::istreambuf_iterator<char>());
    std::system((std::string("rm -rf ") + directory).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> WholeTable() { return {&kTextGlyphs[0][0], &kTextGlyphs[0][0] + 2048}; }

TEST(GlyphScript, TakesTheTableFoundOnceAndWritesIt) {
    std::string output, generated;
    // One odd byte in front: the table is still found at whatever offset it stands.
    EXPECT_EQ(RunGlyphScript({std::vector<uint8_t>(1001, 0x55), WholeTable(), std::vector<uint8_t>(9, 1)}, output,
                             generated),
              0)
        << output;
    EXPECT_NE(generated.find("offset 1001"), std::string::npos);
    EXPECT_NE(generated.find("{0x7e,0x81,0xa5,0x81,0xbd,0x99,0x81,0x7e,}"), std::string::npos);
    EXPECT_NE(generated.find("{0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,}"), std::string::npos);
}

TEST(GlyphScript, FailsTheBuildWhenTheTableIsNotFoundExactlyOnce) {
    const std::vector<std::vector<std::vector<uint8_t>>> images = {
        {std::vector<uint8_t>(4096, 0x11)},                        // not there
        {WholeTable(), std::vector<uint8_t>(3, 0), WholeTable()},  // twice
    };
    for (const auto& image : images) {
        std::string output, generated;
        EXPECT_NE(RunGlyphScript(image, output, generated), 0);
        EXPECT_NE(output.find("expected exactly once"), std::string::npos) << output;
        EXPECT_TRUE(generated.empty());
    }
}

TEST(GlyphScript, FailsTheBuildWhenTheTableIsCutShort) {
    const std::vector<uint8_t> table = WholeTable();
    std::string output, generated;
    EXPECT_NE(RunGlyphScript({std::vector<uint8_t>(table.begin(), table.begin() + 1024)}, output, generated), 0);
    EXPECT_NE(output.find("cut short"), std::string::npos) << output;
}

TEST(GlyphScript, FailsTheBuildWhenTheImageIsMissing) {
    const std::string command = std::string(PICVUE_CMAKE_COMMAND) +
                                " -DSOURCE=/nonexistent/vgabios.bin -DOUTPUT=/tmp/picvue-unused.cpp -P " +
                                PICVUE_GLYPH_SCRIPT + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
}

}  // namespace
