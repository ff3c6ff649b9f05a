// files_test.cpp — picvue against the file system: read-only and unreadable files, directories, a huge file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <string>
#include <vector>

#include "tests/e2e/viewer_fixture.h"

namespace {

// Runs picvue as a user without root's rights (as the caller itself when it is not root).
ProgramResult RunUnprivileged(const std::string& drive, const std::string& screen,
                              const std::vector<std::string>& arguments) {
    ProgramRun run;
    run.arguments = arguments;
    run.directory = drive;
    run.environment = {{"PICVUE_DISPLAY", "png:" + screen}};
    run.runAsUser = UnprivilegedUser();
    return RunProgram(PicvuePath(), run);
}

// True (and the test is to be skipped) when the run could not take away root's rights.
bool CouldNotRunUnprivileged(const ProgramResult& result) {
    return result.exited && (result.exitCode == kCannotChangeUser || result.exitCode == kCannotStart) &&
           result.err.rfind("run_program: ", 0) == 0;
}

TEST_F(ViewerTest, ReadOnlyFileOpens) {
    const std::vector<uint8_t> file = WriteMge("RDONLY.MGE", {"--pattern", "testcard", "--title", "READ ONLY"});
    ASSERT_EQ(chmod(InDrive("RDONLY.MGE").c_str(), 0444), 0);
    const ProgramResult result = RunUnprivileged(Drive(), ScreenPath(), {"rdonly"});
    if (CouldNotRunUnprivileged(result)) GTEST_SKIP() << "cannot run without root's rights here: " << result.err;
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kBell);
    ExpectScreen(ModelView(file, HostGlyphs()));
    EXPECT_EQ(ReadFileBytes(InDrive("RDONLY.MGE")), file) << "the file must not change";
}

TEST_F(ViewerTest, UnreadableFileIsAccessDenied) {
    WriteMge("SECRET.MGE", {"--pattern", "testcard"});
    ASSERT_EQ(chmod(InDrive("SECRET.MGE").c_str(), 0), 0);
    const ProgramResult result = RunUnprivileged(Drive(), ScreenPath(), {"SECRET"});
    if (CouldNotRunUnprivileged(result)) GTEST_SKIP() << "cannot run without root's rights here: " << result.err;
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, UnknownErrorLine(75));
    EXPECT_FALSE(ScreenWritten());
}

// A directory, and a FIFO (neither a disk file nor one of DOS's devices), are refused as DOS
// refuses a name that is not a file: access denied, before anything is read (a FIFO's read would
// wait for a writer for ever).
TEST_F(ViewerTest, NameThatIsNoFileGivenAsThePictureIsAccessDenied) {
    ASSERT_EQ(mkdir(InDrive("FOLDER.MGE").c_str(), 0777), 0);
    ASSERT_EQ(mkfifo(InDrive("PIPE.MGE").c_str(), 0666), 0);
    for (const char* name : {"folder", "pipe"}) {
        SCOPED_TRACE(name);
        const ProgramResult result = RunViewer({name});
        ASSERT_TRUE(result.exited) << Describe(result);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, UnknownErrorLine(75));
        EXPECT_FALSE(ScreenWritten());
    }
}

TEST_F(ViewerTest, DirectoryInTheMiddleThatIsAFileIsPathNotFound) {
    WriteMge("FLAT", {"--pattern", "testcard"});
    const ProgramResult result = RunViewer({"FLAT\\PIC"});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, UnknownErrorLine(76));
}

// A file of 100 MB, most of it a hole: the decode stops at the screen's end, so only the start of
// the file is read.
TEST_F(ViewerTest, HugeFileIsReadOnlyAsFarAsTheScreenNeeds) {
    const uint64_t hundredMegabytes = 100ull * 1024 * 1024;
    const std::vector<uint8_t> start = WriteMge("HUGE.MGE", {"--pattern", "sunset", "--title", "HUGE", "--no-end"});
    ASSERT_EQ(truncate(InDrive("HUGE.MGE").c_str(), static_cast<off_t>(hundredMegabytes)), 0);
    struct stat info {};
    ASSERT_EQ(stat(InDrive("HUGE.MGE").c_str(), &info), 0);
    ASSERT_EQ(static_cast<uint64_t>(info.st_size), hundredMegabytes);

    const ProgramResult result = RunViewer({"huge"});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kBell);
    // The model needs only the bytes the screen reaches: the rest of the file is zeros after
    // the picture, which the decode never gets to.
    std::vector<uint8_t> modelled = start;
    modelled.resize(start.size() + 4096, 0);
    ExpectScreen(ModelView(modelled, HostGlyphs()));
    if (!result.bytesRead) GTEST_SKIP() << "no /proc/PID/io here: the bytes read cannot be counted";
    // Everything the process read, its own program loading included.
    EXPECT_LT(*result.bytesRead, 4ull * 1024 * 1024) << "read " << *result.bytesRead << " bytes";
    RecordProperty("bytes_read", std::to_string(*result.bytesRead));
    RecordProperty("read_calls", std::to_string(result.readSystemCalls.value_or(0)));
}

}  // namespace
