// no_unnamed_files_test.cpp — on a file system without unnamed files (a preloaded stand-in): PNGs
// still whole or absent, and another run's clean-up never takes a temporary its writer is making.
#include <gtest/gtest.h>

#include "tests/converter/converter_test_support.h"

namespace {

// The shell's words that run mgeconv with the stand-in preloaded (and the sanitizers' runtime let
// stay after it).
const std::string kPreloaded = "LD_PRELOAD='" NO_UNNAMED_FILES_SHIM
                               "' ASAN_OPTIONS=verify_asan_link_order=0 \"$MGECONV\"";

TEST(NoUnnamedFiles, NewAndReplacedPngsAreWrittenWholeUnderATemporaryName) {
    ScratchFolder folder;
    WriteFile(folder / "a.mge", PlainPicture(0x11));
    RunResult run = RunShell(kPreloaded + " a.mge", folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    run = RunShell(kPreloaded + " a.mge", folder.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "mgeconv: a.png: already there (--force replaces it)\n");
    run = RunShell(kPreloaded + " --force a.mge", folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    PngPicture png;
    ASSERT_TRUE(ReadPng(folder / "a.png", png));
    EXPECT_EQ(png.rgb(0, 0), 0xFFFFFFu);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.mge", "a.png"}));
}

TEST(NoUnnamedFiles, AnotherRunsCleanUpLeavesATemporaryBeingMadeAlone) {
    ScratchFolder folder;
    WriteFile(folder / "a.mge", PlainPicture(0x11));
    WriteFile(folder / "b.mge", PlainPicture(0x22));
    WriteFile(folder / "a.png", {'o', 'l', 'd'});
    // Run A stops for 700 ms just after it has made its temporary; run B starts then, and its
    // clean-up looks at that folder.
    const std::string script = "PICVUE_TEST_CREATED=created PICVUE_TEST_PAUSE_MS=700 " + kPreloaded +
                               " --force a.mge 2>a.err & a=$!\n"
                               "while [ ! -e created ]; do sleep 0.01; done\n" +
                               kPreloaded +
                               " b.mge || exit 3\n"
                               "wait $a; status=$?; cat a.err >&2; exit $status\n";
    const RunResult run = RunShell(script, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    PngPicture png;
    ASSERT_TRUE(ReadPng(folder / "a.png", png));
    EXPECT_EQ(png.rgb(0, 0), 0xFFFFFFu);
    EXPECT_TRUE(ReadPng(folder / "b.png", png));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.err", "a.mge", "a.png", "b.mge", "b.png", "created"}));
}

}  // namespace
