// browse_run_test.cpp — picvue on Linux paths: the Tandy look is the DOS program's screen, keys move the browse, a bad file is passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/viewer_fixture.h"

namespace {

class BrowseRunTest : public ViewerTest {
protected:
    // Copies a shipped sample into drive C: under `name`.
    void CopySample(const std::string& sample, const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(InDrive(name)).parent_path());
        WriteBytes(name, ReadFileBytes(SamplesDirectory() + "/" + sample));
    }

    // A file of the keys typed, one byte or sequence after another (outside drive C:).
    std::string Keys(const std::string& bytes) {
        const std::string path = ScreenPath() + ".keys";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The screen that the DOS reading of `sample`'s own name shows, as the PNG presenter writes it.
    std::vector<uint8_t> DosScreen(const std::string& sample) {
        WriteBytes("DOSVIEW.MGE", ReadFileBytes(SamplesDirectory() + "/" + sample));
        const ProgramResult result = RunViewer({"DOSVIEW"});
        EXPECT_EQ(result.out, kBell) << Describe(result);
        std::vector<uint8_t> png = ReadFileBytes(ScreenPath());
        std::remove(InDrive("DOSVIEW.MGE").c_str());
        std::remove(ScreenPath().c_str());
        return png;
    }
};

TEST_F(BrowseRunTest, ALongNameShowsExactlyTheDosProgramsScreen) {
    const std::vector<uint8_t> expected = DosScreen("SUNSET.MGE");
    CopySample("SUNSET.MGE", "sunset over the sea, long name.mge");
    const ProgramResult result = RunViewer({InDrive("sunset over the sea, long name.mge")});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kBell);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadFileBytes(ScreenPath()), expected);
}

TEST_F(BrowseRunTest, KeysMoveThroughAFolder) {
    // The folder's pictures sort as card, sunset, testcard.
    const std::vector<std::vector<uint8_t>> screens = {DosScreen("CARD320.MGE"), DosScreen("SUNSET.MGE"),
                                                       DosScreen("TESTCARD.MGE")};
    CopySample("CARD320.MGE", "pics/a card with \xC3\xBCmlauts.mge");
    CopySample("SUNSET.MGE", "pics/b sunset.MGE");
    CopySample("TESTCARD.MGE", "pics/c test card.mge");
    struct Case {
        const char* keys;
        size_t shown;  // the picture on the screen when the keys run out
    };
    for (const Case c : {Case{"", 0},
                         {"n", 1},
                         {"nn", 2},
                         {"nnn", 2},
                         {"nnp", 1},
                         {" \r\x7f", 1},
                         {"G", 2},
                         {"Gg", 0},
                         {"p", 0},
                         {"xn", 1}}) {
        std::remove(ScreenPath().c_str());
        const ProgramResult result = RunViewer({"pics/"}, {}, Keys(c.keys));
        ASSERT_TRUE(result.exited) << Describe(result);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "") << "keys " << ::testing::PrintToString(std::string(c.keys));
        EXPECT_EQ(ReadFileBytes(ScreenPath()), screens[c.shown])
            << "keys " << ::testing::PrintToString(std::string(c.keys));
    }
}

TEST_F(BrowseRunTest, TheQuitKeyEndsAndPutsTheModeBack) {
    CopySample("CARD320.MGE", "one.mge");
    CopySample("SUNSET.MGE", "two.mge");
    const std::vector<uint8_t> first = DosScreen("CARD320.MGE");
    const ProgramResult result = RunViewer({"one.mge", "two.mge"}, {}, Keys("qn"));
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kBell);
    EXPECT_EQ(ReadFileBytes(ScreenPath()), first);  // the n after q was never read
}

TEST_F(BrowseRunTest, AHostileNameInItsLineCannotActOnTheTerminal) {
    // A name that would retitle the terminal, clear it and forge a line of its own.
    const std::string name = "x\x1b]0;owned\x07\n\x1b[2Jpicvue: saved y.mge";
    WriteBytes(name, std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'});
    CopySample("SUNSET.MGE", "sunset.mge");
    const ProgramResult result = RunViewer({name, "sunset.mge"}, {}, Keys("n"));
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "picvue: x\\x1B]0;owned\\x07\\x0A\\x1B[2Jpicvue: saved y.mge: not an MGE picture (text)\n");
}

TEST_F(BrowseRunTest, APictureThatCannotBeShownGivesItsLineAndTheBrowseGoesOn) {
    // Files that are plainly something else are named as what they are, by mgeconv's test.
    WriteBytes("README.txt", std::vector<uint8_t>(100, 'a'));
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    png.resize(200, 0);
    WriteBytes("drawing.mge", png);
    CopySample("SUNSET.MGE", "sunset.mge");
    const std::vector<uint8_t> sunset = DosScreen("SUNSET.MGE");
    const ProgramResult result =
        RunViewer({"README.txt", "drawing.mge", "/proc/self/mem", "sunset.mge"}, {}, Keys("snnn"));
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    // A save asked on a picture that is not shown saves no blank screen.
    EXPECT_EQ(result.err,
              "picvue: README.txt: not an MGE picture (text)\n"
              "picvue: README.txt: not saved: it is not shown\n"
              "picvue: drawing.mge: not an MGE picture (a PNG picture)\n"
              "picvue: /proc/self/mem: cannot read it: Input/output error\n");
    EXPECT_FALSE(std::filesystem::exists(InDrive("README-tandy.png")));
    EXPECT_EQ(ReadFileBytes(ScreenPath()), sunset);
}

// An empty file is read as a picture that ends at once: the Tandy look shows the DOS program's
// screen for it, silently; the native look, which has no data bytes to show, names the file.
TEST_F(BrowseRunTest, AnEmptyFileShowsTheDosProgramsScreenInTheTandyLookAndIsNamedInTheNative) {
    WriteBytes("DOSVIEW.MGE", {});
    const ProgramResult dos = RunViewer({"DOSVIEW"});
    ASSERT_TRUE(dos.exited && dos.exitCode == 0) << Describe(dos);
    const std::vector<uint8_t> dosScreen = ReadFileBytes(ScreenPath());
    WriteBytes("an empty picture.mge", {});
    const std::string path = InDrive("an empty picture.mge");

    const ProgramResult tandy = RunViewer({path});
    ASSERT_TRUE(tandy.exited && tandy.exitCode == 0) << Describe(tandy);
    EXPECT_EQ(tandy.err, "");
    EXPECT_EQ(ReadFileBytes(ScreenPath()), dosScreen);

    const ProgramResult native = RunViewer({path}, {{"PICVUE_LOOK", "native"}});
    ASSERT_TRUE(native.exited && native.exitCode == 0) << Describe(native);
    EXPECT_EQ(native.err, "picvue: " + path + ": empty file, not a picture\n");
}

// A PNG's pixels as 0xRRGGBB, row after row.
std::vector<uint32_t> RgbPixels(const std::string& path, uint32_t& width, uint32_t& height) {
    IndexedPng png;
    std::string error;
    EXPECT_TRUE(ReadIndexedPng(path, png, error)) << path << ": " << error;
    width = png.width;
    height = png.height;
    std::vector<uint32_t> rgb;
    for (const uint8_t index : png.indices)
        rgb.push_back(index < png.palette.size() ? png.palette[index] : 0xFF000000u);
    return rgb;
}

class NativeLookTest : public BrowseRunTest {
protected:
    // mgeconv's native look of DRIVE/name: its pixels.
    std::vector<uint32_t> ConverterPixels(const std::string& name) {
        ProgramRun run;
        run.arguments = {"-q", "--force", "--look", "native", "-o", ScreenPath() + ".d", InDrive(name)};
        std::filesystem::create_directories(ScreenPath() + ".d");
        const ProgramResult result = RunProgram(MGECONV_BINARY, run);
        EXPECT_TRUE(result.exited && result.exitCode == 0) << Describe(result);
        std::string stem = name.substr(0, name.rfind('.'));
        uint32_t width = 0, height = 0;
        std::vector<uint32_t> pixels = RgbPixels(ScreenPath() + ".d/" + stem + ".png", width, height);
        EXPECT_EQ(width, 320u);
        EXPECT_EQ(height, 200u);
        return pixels;
    }
    std::vector<uint32_t> ScreenPixels(uint32_t& width, uint32_t& height) {
        return RgbPixels(ScreenPath(), width, height);
    }
};

TEST_F(NativeLookTest, ShowsTheSamePixelsAsTheConverter) {
    for (const char* sample : {"CARD320.MGE", "TESTCARD.MGE", "SUNSET.MGE", "COMPOSIT.MGE"}) {
        SCOPED_TRACE(sample);
        const std::string name = std::string("a long name for ") + sample;
        CopySample(sample, name);
        const ProgramResult result = RunViewer({name}, {{"PICVUE_LOOK", "native"}});
        ASSERT_TRUE(result.exited && result.exitCode == 0) << Describe(result);
        uint32_t width = 0, height = 0;
        const std::vector<uint32_t> shown = ScreenPixels(width, height);
        EXPECT_EQ(width, 320u);
        EXPECT_EQ(height, 200u);
        EXPECT_EQ(shown, ConverterPixels(name));
    }
}

TEST_F(NativeLookTest, TheLookKeyTurnsBetweenTheTwo) {
    // A name the DOS reading cannot take: "card.mge", or even "the card.mge", would be the DOS
    // program's, where Tab is any key.
    CopySample("CARD320.MGE", "the picture card.mge");
    const std::vector<uint8_t> tandy = DosScreen("CARD320.MGE");
    const std::vector<uint32_t> native = ConverterPixels("the picture card.mge");
    for (const auto& [keys, isNative] : {std::pair{"\t", true}, std::pair{"\t\t", false}, std::pair{"l", true}}) {
        const ProgramResult result = RunViewer({"the picture card.mge"}, {}, Keys(keys));
        ASSERT_TRUE(result.exited && result.exitCode == 0) << Describe(result);
        uint32_t width = 0, height = 0;
        if (isNative) {
            EXPECT_EQ(ScreenPixels(width, height), native) << ::testing::PrintToString(std::string(keys));
        } else {
            EXPECT_EQ(ReadFileBytes(ScreenPath()), tandy) << ::testing::PrintToString(std::string(keys));
        }
    }
}

// The Tandy look refuses an uncompressed picture, as the DOS program does; the browse shows it in
// the native look instead (the caption says so), so the same pixels come out in either look.
TEST_F(NativeLookTest, AnUncompressedPictureTheTandyLookRefusesShowsInTheNativeLook) {
    // Header: palette bytes 0..15 as RGB-monitor colours, type 0, compression 1; then 32000 data bytes.
    std::vector<uint8_t> bytes(51, 0);
    for (int k = 0; k < 16; ++k) bytes[1 + k] = static_cast<uint8_t>(k * 4);
    bytes[18] = 1;
    for (int i = 0; i < 32000; ++i) bytes.push_back(static_cast<uint8_t>(i / 160 % 16 * 17));
    WriteBytes("raw picture.mge", bytes);
    const ProgramResult native = RunViewer({"raw picture.mge"}, {{"PICVUE_LOOK", "native"}});
    ASSERT_TRUE(native.exited && native.exitCode == 0) << Describe(native);
    EXPECT_EQ(native.err, "");
    uint32_t width = 0, height = 0;
    EXPECT_EQ(ScreenPixels(width, height), ConverterPixels("raw picture.mge"));
    const ProgramResult tandy = RunViewer({"raw picture.mge"});
    ASSERT_TRUE(tandy.exited && tandy.exitCode == 0) << Describe(tandy);
    EXPECT_EQ(tandy.err, "");
    EXPECT_EQ(ScreenPixels(width, height), ConverterPixels("raw picture.mge"));
}

TEST_F(NativeLookTest, TheReadmeCommandsRun) {
    // picvue "kaos cmd titlepage.mge"; picvue ~/pics/ dragon.mge; PICVUE_LOOK=native picvue ~/pics/*.mge
    CopySample("TESTCARD.MGE", "kaos cmd titlepage.mge");
    CopySample("SUNSET.MGE", "pics/a.mge");
    CopySample("CARD320.MGE", "pics/b.mge");
    CopySample("COMPOSIT.MGE", "dragon.mge");
    for (const auto& [arguments, look] :
         {std::pair{std::vector<std::string>{"kaos cmd titlepage.mge"}, "tandy"},
          std::pair{std::vector<std::string>{InDrive("pics") + "/", "dragon.mge"}, "tandy"},
          std::pair{std::vector<std::string>{InDrive("pics/a.mge"), InDrive("pics/b.mge")}, "native"}}) {
        const ProgramResult result = RunViewer(arguments, {{"PICVUE_LOOK", look}}, Keys("nnnq"));
        ASSERT_TRUE(result.exited) << Describe(result);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, kBell);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(NativeLookTest, APictureTheDosReadingFindsIsTheDosProgramsUnlessItsPathIsGiven) {
    // picvue CARD320.MGE and picvue ./CARD320.MGE: the DOS program, where Tab is any key; its
    // absolute path: the browse, where Tab is the look key.
    CopySample("CARD320.MGE", "CARD320.MGE");
    const std::vector<uint8_t> tandy = DosScreen("CARD320.MGE");
    for (const std::string& name : {std::string("CARD320.MGE"), std::string("./CARD320.MGE")}) {
        const ProgramResult result = RunViewer({name}, {}, Keys("\t"));
        ASSERT_TRUE(result.exited && result.exitCode == 0) << Describe(result);
        EXPECT_EQ(ReadFileBytes(ScreenPath()), tandy) << name;
    }
    const ProgramResult browsed = RunViewer({InDrive("CARD320.MGE")}, {}, Keys("\t"));
    ASSERT_TRUE(browsed.exited && browsed.exitCode == 0) << Describe(browsed);
    uint32_t width = 0, height = 0;
    EXPECT_EQ(ScreenPixels(width, height), ConverterPixels("CARD320.MGE"));
}

}  // namespace
