// nothing_lost_test.cpp — lost standard output is an error, the size guard, --force for every
// name, and temporaries of killed runs recognised and cleaned by the next run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>

#include "tests/converter/converter_test_support.h"

namespace {

// Checks that a run which loses output, is refused for size or is killed says so in its exit
// status and leaves nothing a later run cannot clear up. The pictures are made here, one run of
// 160 bytes for each of 200 rows, with the byte value rising by one per row and wrapping past FFh.
// Tests drive the converter as a separate process, because full devices, SIGKILL and file locks
// can only be observed from outside it. The clean-up tests depend on the form of the temporaries'
// names and on the lock a live writer holds.
std::vector<uint8_t> Picture(uint8_t value = 0x12) {
    MgeFixture fixture;
    fixture.palette[2] = 0x24;
    for (int row = 0; row < 200; ++row) fixture.Runs({{160, static_cast<uint8_t>(value + row)}});
    return fixture.Bytes();
}

int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Writes to /dev/full fail with ENOSPC, and buffered output may meet that only when it is flushed,
// so a command has to check its output to the end before it reports success. The last command
// sends the PNG itself to standard output.
TEST(NothingLost, LostStandardOutputGivesAFailureAndOneLine) {
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", Picture());
    for (const char* command : {"\"$MGECONV\" --help >/dev/full", "\"$MGECONV\" --version >/dev/full",
                                "\"$MGECONV\" --info pic.mge >/dev/full", "\"$MGECONV\" --json pic.mge >/dev/full",
                                "\"$MGECONV\" - <pic.mge >/dev/full"}) {
        const RunResult run = RunShell(command, folder.path());
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(CountLines(run.err), 1) << command << ": " << run.err;
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << command << ": " << run.err;
    }
}

TEST(NothingLost, PngsOverTheSizeGuardAreRefusedUnlessAskedFor) {
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", Picture());
    // 25600 x 19200 is 1600 x 1200 at scale 16.
    RunResult run = RunConverter({"--aspect", "--scale", "16", folder / "pic.mge"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the PNGs would be 25600 x 19200, over 8192 on a side"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--large"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists(folder / "pic.png"));
    // 8800 x 6600: just over, written when asked for; the largest under it without asking.
    run = RunConverter({"--look", "viewer", "--aspect", "--scale", "11", folder / "pic.mge"});
    EXPECT_EQ(run.status, 2) << run.err;
    run = RunConverter({"--look", "viewer", "--aspect", "--scale", "11", "--large", folder / "pic.mge"});
    EXPECT_EQ(run.status, 0) << run.err;
    PngPicture png;
    ASSERT_TRUE(ReadPng(folder / "pic-tandy.png", png));
    // 800 x 600 at scale 11. Scale 10 would give 8000 x 6000, which stays within 8192.
    EXPECT_EQ(png.width, 8800u);
    EXPECT_EQ(png.height, 6600u);
    run = RunConverter({"--force", "--scale", "16", folder / "pic.mge"});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(NothingLost, ForceWorksForTheLongestNames) {
    // 255 bytes is the usual Linux limit for one name. A temporary named by adding a suffix to the
    // PNG's name would not fit at that length, so replacing has to use a short name of its own.
    for (size_t length : {248u, 250u, 255u}) {
        ScratchFolder folder;
        // Four characters are left for ".mge", and ".png" is as long, so both names have exactly
        // `length` bytes.
        const std::string stem(length - 4, 'n');
        WriteFile(folder / (stem + ".mge"), Picture());
        RunResult run = RunConverter({folder / (stem + ".mge")});
        ASSERT_EQ(run.status, 0) << length << ": " << run.err;
        run = RunConverter({"--force", folder / (stem + ".mge")});
        EXPECT_EQ(run.status, 0) << length << ": " << run.err;
        PngPicture png;
        EXPECT_TRUE(ReadPng(folder / (stem + ".png"), png)) << length;
        // The picture and its PNG; a third name would be a temporary left behind.
        EXPECT_EQ(folder.Names().size(), 2u) << length;
    }
}

// The names in `folder` that are neither pictures nor PNGs.
std::vector<std::string> Strays(const ScratchFolder& folder) {
    std::vector<std::string> strays;
    for (const std::string& name : folder.Names()) {
        // The length test must come first: for a shorter name, size() - 4 wraps round and
        // compare() throws std::out_of_range.
        const bool mine = name.size() > 4 && (name.compare(name.size() - 4, 4, ".mge") == 0 ||
                                              name.compare(name.size() - 4, 4, ".png") == 0);
        if (!mine) strays.push_back(name);
    }
    return strays;
}

TEST(NothingLost, AKilledForceBatchLeavesOnlyTemporariesTheNextRunCleans) {
    ScratchFolder folder;
    for (int i = 0; i < 300; ++i)
        WriteFile(folder / ("p" + std::to_string(i) + ".mge"), Picture(static_cast<uint8_t>(i)));
    ASSERT_EQ(RunConverter({"-q", folder.path()}).status, 0);  // every PNG exists: --force replaces each
    for (int delay : {5, 20, 40, 80}) {
        // The whole run, workers and all, killed at once with SIGKILL.
        const RunResult killed = RunShell("setsid \"$MGECONV\" -q --force -j 4 . & sleep 0." +
                                              std::to_string(delay / 10) + std::to_string(delay % 10) +
                                              "; kill -9 -- -$! 2>/dev/null; wait",
                                          folder.path());
        (void)killed;
        for (const std::string& stray : Strays(folder)) {
            // ".mgeconv-" is 9 characters and ".tmp" 4, so 19 leaves 6 between them. A leftover of
            // another form, or half a PNG under its final name, is what a clean-up could not
            // recognise.
            EXPECT_TRUE(stray.size() == 19 && stray.rfind(".mgeconv-", 0) == 0 &&
                        stray.compare(stray.size() - 4, 4, ".tmp") == 0)
                << "an unrecognised leftover: " << stray;
        }
        // Converting p0 alone is enough to clean the folder, whichever picture's temporary was
        // left. --force is needed because p0.png is there from the first run.
        const RunResult next = RunConverter({"-q", "--force", folder / "p0.mge"});
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(Strays(folder), std::vector<std::string>{}) << "after a kill at " << delay << " ms";
    }
}

TEST(NothingLost, TheCleanUpLeavesTheTemporariesOfLiveWriters) {
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", Picture());
    // Both names have the full 19-character form, so the lock is the only thing that sets the two
    // files apart.
    WriteFile(folder / ".mgeconv-stale1.tmp", {1, 2, 3});
    WriteFile(folder / ".mgeconv-alive1.tmp", {4, 5, 6});
    // flock() needs no write access, so a read-only descriptor can hold the exclusive lock. The
    // lock lasts while this descriptor is open, so it must not be closed before the checks below.
    const int held = ::open((folder / ".mgeconv-alive1.tmp").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // as a writer still at work holds it
    EXPECT_EQ(RunConverter({folder / "pic.mge"}).status, 0);
    EXPECT_FALSE(FileExists(folder / ".mgeconv-stale1.tmp"));
    EXPECT_TRUE(FileExists(folder / ".mgeconv-alive1.tmp"));
    ::close(held);
}

}  // namespace
