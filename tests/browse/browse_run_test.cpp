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
    for (const Case c : {Case{"", 0}, {"n", 1}, {"nn", 2}, {"nnn", 2}, {"nnp", 1}, {" \r\x7f", 1},
                         {"G", 2}, {"Gg", 0}, {"p", 0}, {"xn", 1}}) {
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

TEST_F(BrowseRunTest, APictureThatCannotBeShownGivesItsLineAndTheBrowseGoesOn) {
    WriteMge("uncompressed one.mge", {"--compression", "1"});
    CopySample("SUNSET.MGE", "sunset.mge");
    const std::vector<uint8_t> sunset = DosScreen("SUNSET.MGE");
    const ProgramResult result = RunViewer({"uncompressed one.mge", "/proc/self/mem", "sunset.mge"}, {}, Keys("nn"));
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err,
              "picvue: uncompressed one.mge: not a standard compressed MGE picture, which the Tandy look refuses "
              "(Tab: the native look)\n"
              "picvue: /proc/self/mem: cannot read it: Input/output error\n");
    EXPECT_EQ(ReadFileBytes(ScreenPath()), sunset);
}

}  // namespace
