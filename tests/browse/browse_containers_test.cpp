// browse_containers_test.cpp — picvue on a disk image and on a zip holding it: each picture inside
// shows exactly the screen its loose file shows, the keys move through them, a broken one gives
// its line and the browse goes on; in a tmux pane the caption names the picture by its containers.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/viewer_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_archive.h"
#include "tests/support/test_disk.h"
#include "tests/support/tmux_pane.h"

namespace {

std::vector<uint8_t> Sample(const std::string& name) { return ReadFileBytes(SamplesDirectory() + "/" + name); }

// SUNSET.MGE, a BASIC program, a picture whose chain loops, and CARD320.MGE.
std::vector<uint8_t> PictureDisk() {
    TestDisk disk;
    disk.AddFile("SUNSET.MGE", Sample("SUNSET.MGE"));
    disk.AddFile("HELLO.BAS", {'1', '0'}, {}, 0, 0, 0xFF);
    disk.AddFile("BROKEN.MGE", Sample("TESTCARD.MGE"), {40, 41, 42, 43, 44, 45, 46, 47, 48});
    disk.Table(0, 48) = 40;
    disk.AddFile("CARD320.MGE", Sample("CARD320.MGE"));
    return disk.Raw();
}

class BrowseContainers : public ViewerTest {
protected:
    std::string Keys(const std::string& bytes) {
        const std::string path = ScreenPath() + ".keys";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The screen of the loose file `sample` browsed alone.
    std::vector<uint8_t> LooseScreen(const std::string& sample) {
        WriteBytes("loose.mge", Sample(sample));
        RunViewer({InDrive("loose.mge")});
        std::vector<uint8_t> png = ReadFileBytes(ScreenPath());
        std::remove(ScreenPath().c_str());
        return png;
    }
};

TEST_F(BrowseContainers, EachPictureInADiskAndInAZipOfItShowsItsLooseFilesScreen) {
    const std::vector<uint8_t> sunset = LooseScreen("SUNSET.MGE"), card = LooseScreen("CARD320.MGE");
    WriteBytes("pics.dsk", PictureDisk());
    WriteBytes("pictures.zip", MakeArchive("zip", {{"README.TXT", {'h', 'i'}}, {"games/DISK1.DSK", PictureDisk()}}));
    struct Case {
        const char* container;
        const char* keys;
        const std::vector<uint8_t>* screen;
        std::string err;
    };
    for (const Case& c :
         {Case{"pics.dsk", "", &sunset, ""},
          Case{"pics.dsk", "nn", &card, "picvue: pics.dsk:BROKEN.MGE: its granule chain loops back to granule 40\n"},
          Case{"pictures.zip", "np", &sunset,
               "picvue: pictures.zip:games/DISK1.DSK:BROKEN.MGE: its granule chain loops back to granule 40\n"},
          Case{"pictures.zip", "G", &card, ""}}) {
        std::remove(ScreenPath().c_str());
        const ProgramResult result = RunViewer({c.container}, {}, Keys(c.keys));
        ASSERT_TRUE(result.exited) << Describe(result);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, c.err) << c.container << " " << c.keys;
        EXPECT_EQ(ReadFileBytes(ScreenPath()), *c.screen) << c.container << " " << c.keys;
    }
}

TEST_F(BrowseContainers, TheReadmeCommandRuns) {
    // picvue disk.dsk pictures.zip: the disk's pictures, then the zip's, End the last of them.
    const std::vector<uint8_t> card = LooseScreen("CARD320.MGE");
    WriteBytes("disk.dsk", PictureDisk());
    WriteBytes("pictures.zip", MakeArchive("zip", {{"games/DISK1.DSK", PictureDisk()}}));
    const ProgramResult result = RunViewer({"disk.dsk", "pictures.zip"}, {}, Keys("G"));
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ReadFileBytes(ScreenPath()), card);
}

TEST_F(BrowseContainers, ADiskThatIsNoDiskBasicDiskIsOneLine) {
    WriteBytes("other.dsk", std::vector<uint8_t>(161280, 0x11));
    const ProgramResult result = RunViewer({"other.dsk"});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "picvue: other.dsk: not a Disk BASIC disk (directory entry 0 on track 17 is not one)\n");
}

TEST(BrowseContainersCaption, NamesThePictureByItsContainers) {
    if (TmuxPane::Program().empty()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
    ScratchFolder scratch;
    const std::vector<uint8_t> disk = PictureDisk();
    scratch.Write("pics.dsk", std::string(disk.begin(), disk.end()));
    TmuxPane pane;
    ASSERT_TRUE(pane.Start(100, 30));
    pane.Send({"cd '" + scratch.path() + "' && PICVUE_DISPLAY=terminal PICVUE_TERMINAL=truecolor " +
                   std::string(PICVUE_BINARY) + " pics.dsk; echo EXIT=$?",
               "Enter"});
    struct Step {
        const char* key;
        const char* caption;
    };
    for (const Step& step : {Step{nullptr, "1/3 [tandy] pics.dsk:SUNSET.MGE \xE2\x80\x94 SUNSET"},
                             Step{"Right", "2/3 pics.dsk:BROKEN.MGE: its granule chain loops back to granule 40"},
                             Step{"Right", "3/3 [tandy] pics.dsk:CARD320.MGE \xE2\x80\x94 TEST CARD 320"}}) {
        if (step.key != nullptr) pane.Send({step.key});
        std::string seen;
        EXPECT_TRUE(pane.WaitFor([&] {
            const std::string screen = pane.Capture();
            const size_t end = screen.find_last_not_of('\n');
            const size_t start = screen.rfind('\n', end);
            seen = screen.substr(start == std::string::npos ? 0 : start + 1,
                                 end - (start == std::string::npos ? 0 : start + 1) + 1);
            return seen.rfind(step.caption, 0) == 0;
        })) << seen;
    }
    pane.Send({"q"});
    std::string history;
    EXPECT_TRUE(pane.WaitForLine("EXIT=0", history, true)) << history;
}

}  // namespace
