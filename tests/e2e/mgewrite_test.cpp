// mgewrite_test.cpp — mgewrite's output byte by byte, its image forms, and its refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/viewer_fixture.h"
#include "tests/support/mge_bytes.h"

namespace {

// Holds one mgewrite run: what the program printed and returned, and the bytes of the file it left
// behind.
struct Written {
    ProgramResult result;
    std::vector<uint8_t> bytes;
};

class Mgewrite : public ViewerTest {
protected:
    // The file is read back whatever the exit code was, and each call in a test uses the same
    // name, so check result before relying on bytes.
    Written Write(const std::vector<std::string>& args) {
        ProgramRun run;
        run.arguments = {"-o", InDrive("OUT.MGE")};
        run.arguments.insert(run.arguments.end(), args.begin(), args.end());
        Written w{RunProgram(MgewritePath(), run), {}};
        w.bytes = ReadFileBytes(InDrive("OUT.MGE"));
        return w;
    }
};

// Gives the expected first 51 bytes of a file with an empty title. The end pair is left out, so
// callers add it themselves. Palette type 0 takes the first table and any other value the second,
// so types 1 and 200 share their sixteen palette bytes.
std::vector<uint8_t> Header(uint8_t paletteType = 0) {
    // Default palette bytes give register k colour k under each table.
    static const std::vector<uint8_t> kZero = {0, 1, 2, 3, 4, 5, 37, 53, 7, 8, 17, 10, 34, 35, 52, 63};
    static const std::vector<uint8_t> kNonzero = {0, 14, 2, 32, 5, 6, 24, 54, 16, 11, 18, 12, 21, 9, 53, 48};
    return MgeFileBytes(paletteType == 0 ? kZero : kNonzero, paletteType, 0, "", {});
}

TEST_F(Mgewrite, LaysOutHeaderPairsAndEnd) {
    const Written w = Write({"--title", "ABC", "--first-byte", "0x7F", "--palette-type", "3", "--compression", "9",
                             "--palette", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0xFF", "--pairs", "3:5,0:7,255:1"});
    ASSERT_EQ(w.result.exitCode, 0) << Describe(w.result);
    // Offsets 0 to 18 hold the first byte, sixteen palette bytes, the palette type and the
    // compression byte, whatever the order of the options. The title starts at offset 19.
    std::vector<uint8_t> expected = {0x7F, 1,  2,  3,  4,  5,    6, 7, 8,   9,   10,
                                     11,   12, 13, 14, 15, 0xFF, 3, 9, 'A', 'B', 'C'};
    expected.resize(51, 0);
    // Pairs go out unchanged as count, then value: 0:7 stays in although its count is zero. The
    // last two zeros are the end pair that mgewrite adds.
    for (uint8_t b : {3, 5, 0, 7, 255, 1, 0, 0}) expected.push_back(b);
    EXPECT_EQ(w.bytes, expected);
}

TEST_F(Mgewrite, DefaultPaletteGivesEachRegisterItsOwnColour) {
    for (uint8_t type : {0, 1, 200}) {
        const Written w = Write({"--palette-type", std::to_string(type)});
        std::vector<uint8_t> expected = Header(type);
        expected.push_back(0);
        expected.push_back(0);
        EXPECT_EQ(w.bytes, expected) << "palette type " << int(type);
        // Reading the file back through the model checks what the table means as well as its
        // bytes: byte 37 in position 6 under type 0 must come out as colour 6.
        const ReferenceView view = ModelPicture(w.bytes);
        for (int reg = 0; reg < 16; ++reg) EXPECT_EQ(view.registers[reg], reg);
    }
}

TEST_F(Mgewrite, ColoursChoosePaletteBytes) {
    const Written w = Write({"--palette-type", "1", "--colours", "15,14,13,12,11,10,9,8,7,6,5,4,3,2,1,0"});
    ASSERT_EQ(w.result.exitCode, 0) << Describe(w.result);
    const ReferenceView view = ModelPicture(w.bytes);
    // The check is on the colours the model finds, so it does not fix which palette byte is
    // written for each.
    for (int reg = 0; reg < 16; ++reg) EXPECT_EQ(view.registers[reg], 15 - reg);
}

TEST_F(Mgewrite, TitlesOfEveryKind) {
    struct Case {
        std::vector<std::string> args;
        std::vector<uint8_t> field;  // positions 20 to 51
    };
    std::vector<uint8_t> full(32, 'Z');
    // A zero inside a raw title does not end it: the 0x43 after it must reach the file too.
    std::vector<uint8_t> raw = {0x41, 0x42, 0x00, 0x43};
    raw.resize(32, 0);
    const Case cases[] = {
        {{}, std::vector<uint8_t>(32, 0)},         {{"--title", ""}, std::vector<uint8_t>(32, 0)},
        {{"--title", std::string(32, 'Z')}, full}, {{"--title-raw", "41420043"}, raw},
        {{"--title-raw", "41 42 00 43"}, raw},
    };
    for (const Case& c : cases) {
        const Written w = Write(c.args);
        // The 51 header bytes and the end pair. The size has to hold before the next line takes
        // iterators up to offset 51.
        ASSERT_EQ(w.bytes.size(), 53u);
        EXPECT_EQ(std::vector<uint8_t>(w.bytes.begin() + 19, w.bytes.begin() + 51), c.field);
    }
}

TEST_F(Mgewrite, OddFiles) {
    Written w = Write({"--pairs", "1:2", "--no-end", "--append-bytes", "DEADBEEF"});
    std::vector<uint8_t> expected = Header();
    for (uint8_t b : {1, 2, 0xDE, 0xAD, 0xBE, 0xEF}) expected.push_back(b);
    EXPECT_EQ(w.bytes, expected);

    // Cutting to 20 bytes drops the pair and leaves the header up to the title's first byte.
    w = Write({"--pairs", "1:2", "--truncate", "20"});
    const std::vector<uint8_t> header = Header();
    EXPECT_EQ(w.bytes, std::vector<uint8_t>(header.begin(), header.begin() + 20));

    w = Write({"--truncate", "100000"});
    ASSERT_EQ(w.bytes.size(), 100000u);
    expected = Header();
    // The end pair is two zeros, so it merges with the zero fill, and the lengthened header alone
    // describes the file.
    expected.resize(100000, 0);
    EXPECT_EQ(w.bytes, expected);
    struct stat info {};
    ASSERT_EQ(stat(InDrive("OUT.MGE").c_str(), &info), 0);
    // st_blocks counts units of 512 bytes. Storing all 100000 bytes would take at least 196 of
    // them, or 100352 bytes.
    EXPECT_LT(info.st_blocks * 512, 100000) << "the extension should be a hole";
}

// An image run-length encoded by mgewrite decodes to the same pixels, in all three forms.
TEST_F(Mgewrite, ImagesRoundTrip) {
    std::vector<uint8_t> pixels(32000);
    // In row 0 the product is zero and the first runs are seven pixels long; in row 1 the value
    // changes at each x. The encoder so meets both longer runs and single pixels.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x) pixels[y * 160 + x] = static_cast<uint8_t>((x / 7 + y / 5 + (x * y) % 3) % 16);
    {
        std::ofstream raw(InDrive("img.raw"), std::ios::binary);
        raw.write(reinterpret_cast<const char*>(pixels.data()), 32000);
        std::ofstream pgm(InDrive("img.pgm"), std::ios::binary);
        // The stated maximum is 255 but the samples are 0 to 15: they must come through as pixel
        // values, not scaled.
        pgm << "P5\n# comment\n160 200\n255\n";
        pgm.write(reinterpret_cast<const char*>(pixels.data()), 32000);
        std::ofstream text(InDrive("img.mgei"));
        text << "MGEI\n# a comment line\n";
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 160; ++x) text << "0123456789abcdef"[pixels[y * 160 + x]] << (x % 8 == 7 ? " " : "");
            text << "  # row " << y << "\n";
        }
    }
    for (const char* name : {"img.raw", "img.pgm", "img.mgei"}) {
        const Written w = Write({"--image", InDrive(name)});
        ASSERT_EQ(w.result.exitCode, 0) << name << ": " << Describe(w.result);
        const ReferenceView view = ModelPicture(w.bytes);
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), view.pixels.begin())) << name;
        // Runs are as long as they can be: no two neighbouring pairs share a value unless the
        // first is full.
        for (size_t p = 51; p + 3 < w.bytes.size() - 2; p += 2) {
            if (w.bytes[p + 1] == w.bytes[p + 3]) {
                EXPECT_EQ(w.bytes[p], 255) << name << " at " << p;
            }
            EXPECT_NE(w.bytes[p], 0) << name << " at " << p;
        }
    }
}

TEST_F(Mgewrite, RefusesBadInputWithOneLine) {
    WriteBytes("escape.mgei", {'M', 'G', 'E', 'I', '\n', 0x1b, '[', '2', 'J'});
    // Several entries go one step past a limit: 33 characters or 66 hex digits are one byte too
    // many for the title field, 256 does not fit a byte, and colour 16 is past the last colour.
    const std::vector<std::vector<std::string>> bad = {
        {"--title", std::string(33, 'x')},
        {"--title-raw", "414"},
        {"--title-raw", std::string(66, 'A')},
        {"--title", "A", "--title-raw", "41"},
        {"--palette", "1,2,3"},
        {"--palette", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,256"},
        {"--colours", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,16"},
        {"--palette-type", "-1"},
        {"--compression", "x"},
        {"--pairs", "3:5,4"},
        {"--pairs", "3:5:6"},
        {"--pairs", "256:1"},
        {"--pattern", "nosuch"},
        {"--pattern", "testcard", "--pairs", "1:1"},
        {"--image", "/nonexistent/image"},
        {"--image", "/nonexistent/\x1b[2Jimage"},
        {"--image", "/dev/zero"},  // never ends
        {"--image", InDrive("escape.mgei")},
        {"--truncate", "ten"},
        {"--append-bytes", "zz"},
        {"--bogus"},
        {"--title"},
        {"--pattern", "\x1b]0;owned\x07\nmgewrite: ok"},  // a value that would retitle the terminal and forge a line
        {"--pairs", "\x1b[2J:1"},
        {"--bogus\x1b[2J"},
    };
    for (const auto& args : bad) {
        const Written w = Write(args);
        std::string shown;
        for (const auto& a : args) shown += " " + a;
        EXPECT_EQ(w.result.exitCode, 2) << shown;
        EXPECT_EQ(w.result.out, "") << shown;
        ASSERT_FALSE(w.result.err.empty()) << shown;
        // The first newline must also be the last character, which makes it one line. The
        // assertion before this matters: for an empty string both sides would be npos and the
        // check would pass.
        EXPECT_EQ(w.result.err.find('\n'), w.result.err.size() - 1) << shown << ": " << w.result.err;
        EXPECT_EQ(w.result.err.rfind("mgewrite: ", 0), 0u) << shown;
        EXPECT_EQ(w.result.err.find('\x1b'), std::string::npos) << shown << ": " << w.result.err;
    }
    // Write always passes -o, so a run without it has to be built by hand.
    ProgramRun noOutput;
    noOutput.arguments = {"--pattern", "testcard"};
    EXPECT_EQ(RunProgram(MgewritePath(), noOutput).exitCode, 2);
}

TEST_F(Mgewrite, HelpNamesEveryOption) {
    ProgramRun run;
    run.arguments = {"--help"};
    const ProgramResult result = RunProgram(MgewritePath(), run);
    EXPECT_EQ(result.exitCode, 0);
    for (const char* option :
         {"--title", "--title-raw", "--palette-type", "--palette", "--colours", "--compression", "--first-byte",
          "--pattern", "--image", "--pairs", "--no-end", "--append-bytes", "--truncate", "--output"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
