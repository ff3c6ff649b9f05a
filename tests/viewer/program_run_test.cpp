// program_run_test.cpp — the whole run: every ending with its text and display state, command lines, failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "tests/picture/viewer_machine.h"
#include "tests/support/case_name.h"
#include "tests/support/mge_bytes.h"
#include "tests/support/viewer_texts.h"

namespace {

using fake::DosCall;

const std::string kUsage = kUsageBanner + UsageScreenText();

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
    fake::Machine& M() { return fake::TheMachine(); }

    // A small picture: palette bytes 0..15 of type 0, title "HELLO", and runs reaching row 9:
    // 3 pixels of colour 5, 6 x 255 of colour 2 (to row 9, column 92), 4 of colour 7, then the end.
    static std::vector<uint8_t> Picture(uint8_t compression = 0, const std::string& title = "HELLO") {
        std::vector<uint8_t> palette;
        for (uint8_t i = 0; i < 16; ++i) palette.push_back(i);
        std::vector<uint8_t> data = {3, 5};
        for (int i = 0; i < 6; ++i) {
            data.push_back(255);
            data.push_back(2);
        }
        for (uint8_t byte : {4, 7, 0, 0, 0, 0}) data.push_back(byte);
        return MgeFileBytes(palette, 0, compression, title, data);
    }

    // Runs the program on `commandTail`; `exitCode` is 0 for a picture shown and the usage screen,
    // 1 for every failure's ending.
    void Run(const std::string& commandTail, int exitCode) {
        M().commandTail = commandTail;
        ASSERT_TRUE(fake::RunProgram()) << "the program returned instead of ending";
        EXPECT_EQ(M().exitCode, exitCode) << '"' << commandTail << '"';
        EXPECT_EQ(M().consoleClears, 1);
    }

    // The text phase's endings leave the display alone.
    void ExpectDisplayUntouched() {
        EXPECT_TRUE(M().calls.empty());
        EXPECT_EQ(M().VideoMode(), 3);
    }
};

// --- the usage ending ---

class UsageRunTest : public ProgramRunTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UsageRunTest, ShowsTheUsageScreenAndTouchesNoFile) {
    Run(GetParam(), 0);
    EXPECT_EQ(M().console, kUsage);
    EXPECT_TRUE(M().dosLog.empty());
    ExpectDisplayUntouched();
}

INSTANTIATE_TEST_SUITE_P(CommandLines, UsageRunTest,
                         ::testing::Values("", "    ", "?", "PIC?", "?PIC", "pic?x", "  ?  "),
                         [](const auto& info) { return picvue::test::SpelledName(info.param); });

// --- names formed from the command line ---

struct NameRunCase {
    std::string commandTail;
    std::string openedPath;  // the existence test's path; empty when no open is attempted
    std::string console;     // what the run writes ("\a" alone: the picture was shown)
};

class NameRunTest : public ProgramRunTest, public ::testing::WithParamInterface<NameRunCase> {};

void PrintTo(const NameRunCase& c, std::ostream* out) { *out << '"' << c.commandTail << '"'; }

TEST_P(NameRunTest, FormsTheNameAndGoesOnAsTheNameRulesSay) {
    M().AddFile("C:\\PIC.MGE", Picture());
    Run(GetParam().commandTail, GetParam().console == "\a" ? 0 : 1);
    EXPECT_EQ(M().console, GetParam().console);
    const std::vector<fake::DosLogEntry> opens = M().Calls(DosCall::Open);
    if (GetParam().openedPath.empty()) {
        EXPECT_TRUE(opens.empty());
        ExpectDisplayUntouched();
    } else {
        ASSERT_FALSE(opens.empty());
        EXPECT_EQ(opens[0].path, GetParam().openedPath);
        EXPECT_EQ(opens[0].access, kDosAccessRead);
    }
    EXPECT_EQ(M().CountCalls(DosCall::Create), 0);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, NameRunTest,
    ::testing::Values(
        NameRunCase{"pic", "C:\\PIC.MGE", "\a"}, NameRunCase{"pic.mge", "C:\\PIC.MGE", "\a"},
        NameRunCase{"PIC.MGE", "C:\\PIC.MGE", "\a"}, NameRunCase{"   Pic", "C:\\PIC.MGE", "\a"},
        NameRunCase{"A.MGEX", "", UnknownErrorLine(64)}, NameRunCase{"PIC.MGE.BAK", "", UnknownErrorLine(64)},
        NameRunCase{"PIC.GIF", "", UnknownErrorLine(64)}, NameRunCase{"\tPIC", "", UnknownErrorLine(64)},
        NameRunCase{"PIC  ", "C:\\PIC  .MGE", kFileNotFoundLine}, NameRunCase{"kybd:", "", UnknownErrorLine(68)},
        NameRunCase{"KyBd:", "", UnknownErrorLine(68)}, NameRunCase{"PIC.X", "", UnknownErrorLine(64)},
        NameRunCase{"LONGNAME9", "", UnknownErrorLine(64)}, NameRunCase{"PICS\\", "", UnknownErrorLine(64)}),
    [](const auto& info) { return picvue::test::SpelledName(info.param.commandTail); });

// --- the text phase's failures ---

TEST_F(ProgramRunTest, AMissingFileIsFileNotFoundAndIsNotCreated) {
    Run("nothere", 1);
    EXPECT_EQ(M().console, kFileNotFoundLine);
    EXPECT_TRUE(M().files.empty());
    EXPECT_EQ(M().CountCalls(DosCall::Create), 0);
    EXPECT_EQ(M().CountCalls(DosCall::Open), 1);
    ExpectDisplayUntouched();
}

struct FailureRunCase {
    const char* what;
    std::string commandTail;
    uint8_t dosVersion;
    std::vector<fake::Fault> faults;
    bool sharingViolation;
    std::string console;
};

class FailureRunTest : public ProgramRunTest, public ::testing::WithParamInterface<FailureRunCase> {};

void PrintTo(const FailureRunCase& c, std::ostream* out) { *out << c.what; }

TEST_P(FailureRunTest, EndsWithItsLineBeforeTheDisplayIsTouched) {
    const FailureRunCase& c = GetParam();
    M().AddFile("C:\\PIC.MGE", Picture());
    M().files["C:\\PIC.MGE"].sharingViolation = c.sharingViolation;
    M().directories.insert("A:\\");
    M().currentDirectories[1] = "";
    M().dosVersion = c.dosVersion;
    M().faults = c.faults;
    Run(c.commandTail, 1);
    EXPECT_EQ(M().console, c.console) << c.what;
    ExpectDisplayUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureRunTest,
    ::testing::Values(
        FailureRunCase{"missing directory", "NODIR\\PIC", 5, {}, false, UnknownErrorLine(76)},
        FailureRunCase{"sharing violation, DOS 3", "PIC", 3, {}, true, UnknownErrorLine(70)},
        FailureRunCase{"sharing violation, DOS 2", "PIC", 2, {}, true, UnknownErrorLine(75)},
        FailureRunCase{"too many files", "PIC", 5, {{DosCall::Open, 1, 4}}, false, kFileNotFoundLine},
        FailureRunCase{"floppy not ready",
                       "A:PIC",
                       5,
                       {{DosCall::Open, 1, 83, 0, true, 0x02, true}},
                       false,
                       UnknownErrorLine(71)},
        FailureRunCase{"unknown media",
                       "A:PIC",
                       5,
                       {{DosCall::Open, 1, 83, 0, true, 0x07, true}},
                       false,
                       UnknownErrorLine(72)},
        FailureRunCase{"second open: path gone", "PIC", 5, {{DosCall::Open, 2, 3}}, false, UnknownErrorLine(76)},
        FailureRunCase{"length not taken", "PIC", 5, {{DosCall::SetPosition, 1, 1}}, false, UnknownErrorLine(63)},
        FailureRunCase{"header read fails", "PIC", 5, {{DosCall::Read, 1, 6}}, false, UnknownErrorLine(75)},
        FailureRunCase{"no current directory",
                       "PIC",
                       5,
                       {{DosCall::CurrentDirectory, 1, 15}},
                       false,
                       UnknownErrorLine(68)}),
    [](const auto& info) { return picvue::test::PhraseName(info.param.what); });

TEST_F(ProgramRunTest, ACompressedPictureOfAnotherKindIsRefusedBeforeTheDisplay) {
    M().AddFile("C:\\PIC.MGE", Picture(1));
    Run("PIC", 1);
    EXPECT_EQ(M().console, kNotStandardLine);
    ExpectDisplayUntouched();
    EXPECT_EQ(M().PositionsRead(), (std::vector<int32_t>{18, 19}));
}

// --- the graphics phase ---

TEST_F(ProgramRunTest, TheNormalEndingShowsThePictureAndPutsTheDisplayBack) {
    M().AddFile("C:\\PIC.MGE", Picture());
    M().pollsBeforeKey = 4;
    Run("pic", 0);
    EXPECT_EQ(M().console, "\a");
    EXPECT_EQ(M().consoleAtFirstPoll, 1u);  // the bell came before the wait
    EXPECT_EQ(M().keyPolls, 5);

    const std::vector<RegisterBlock>& log = M().calls;
    ASSERT_GT(log.size(), 22u);
    EXPECT_EQ(log[0].ax, 0x0F00);  // GetVideoMode
    EXPECT_EQ(log[1].ax, 0x0088);  // mode 8, display memory kept
    EXPECT_EQ(log[2].ax, 0x0B00);  // background 0
    EXPECT_EQ(log[2].bx, 0);
    EXPECT_EQ(log[3].ax, 0x1001);  // border 0
    EXPECT_EQ(log[3].bx, 0);
    EXPECT_EQ(log[4].ax, 0x0600);  // ClearScreen(0): the window...
    EXPECT_EQ(log[4].bx, 0);
    EXPECT_EQ(log[4].cx, 0);
    EXPECT_EQ(log[4].dx, 0x184F);
    EXPECT_EQ(log[5].ax, 0x0B00);  // ...then the background
    const int expectedColours[16] = {0, 1, 2, 3, 4, 5, 2, 8, 9, 9, 11, 11, 9, 11, 9, 11};
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(log[6 + k].ax, 0x1000);
        EXPECT_EQ(log[6 + k].bx, expectedColours[k] * 256 + k);
    }
    EXPECT_EQ(log[22].ax, 0x0C05);     // the first pixel
    EXPECT_EQ(log.back().ax, 0x0003);  // the saved mode back
    EXPECT_EQ(M().CountOf(0x00), 2);
    EXPECT_EQ(M().VideoMode(), 3);

    // The picture under the title bar, the bar over rows 0 to 7, "HELLO" from column 8.
    // The screen during the key wait: the band over rows 0 to 7, the picture below it.
    EXPECT_EQ(M().PixelAtFirstPoll(0, 0), 0);
    EXPECT_EQ(M().PixelAtFirstPoll(1, 0), 0);
    EXPECT_EQ(M().PixelAtFirstPoll(0, 3), 15);
    EXPECT_EQ(M().PixelAtFirstPoll(0, 5), 15);
    EXPECT_EQ(M().PixelAtFirstPoll(0, 8), 2);
    EXPECT_EQ(M().PixelAtFirstPoll(92, 9), 2);
    EXPECT_EQ(M().PixelAtFirstPoll(93, 9), 7);
    EXPECT_EQ(M().PixelAtFirstPoll(96, 9), 7);
    EXPECT_EQ(M().PixelAtFirstPoll(97, 9), 0);
    EXPECT_EQ(M().PixelAtFirstPoll(0, 10), 0);
    EXPECT_EQ(M().CountOf(0x0C), 3 + 6 * 255 + 4 + 160 * 10);
    ASSERT_EQ(M().textCells.size(), 5u);
    EXPECT_EQ(M().textCells.at({0, 8}).character, 'H');

    // The existence test, then the byte-access open; the file is closed after the mode is restored.
    const std::vector<fake::DosLogEntry> opens = M().Calls(DosCall::Open);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].access, kDosAccessRead);
    EXPECT_EQ(opens[1].access, kDosAccessReadWrite);
    EXPECT_EQ(M().dosLog.back().call, DosCall::Close);
    EXPECT_GT(M().dosLog.back().tick, M().biosTicks.back());
    EXPECT_EQ(M().CountCalls(DosCall::Close), 2);
}

TEST_F(ProgramRunTest, AReadOnlyFileIsShown) {
    M().AddFile("C:\\PICS\\PIC.MGE", Picture(), /*readOnly=*/true);
    M().directories.insert("C:\\PICS");
    M().currentDirectories[3] = "PICS";
    Run("pic", 0);
    EXPECT_EQ(M().console, "\a");
    const std::vector<fake::DosLogEntry> opens = M().Calls(DosCall::Open);
    ASSERT_EQ(opens.size(), 4u);  // reading; then read/write and write-only denied, read-only
    EXPECT_EQ(opens[3].path, "C:\\PICS\\PIC.MGE");
    EXPECT_EQ(opens[3].access, kDosAccessRead);
    EXPECT_EQ(M().textCells.size(), 5u);
}

TEST_F(ProgramRunTest, TheSavedModeIsTheOneFoundAtStart) {
    M().AddFile("C:\\PIC.MGE", Picture());
    M().EnterMode(7);
    Run("PIC", 0);
    EXPECT_EQ(M().calls.back().ax, 0x0007);
    EXPECT_EQ(M().VideoMode(), 7);
}

TEST_F(ProgramRunTest, AnUnendedTitleIsAWarningAndThePictureIsShown) {
    M().AddFile("C:\\PIC.MGE", Picture(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    Run("PIC", 0);
    EXPECT_EQ(M().console, "Error In Name Recognition\n\a");
    ASSERT_EQ(M().modeAtLineEnd.size(), 1u);
    EXPECT_EQ(M().modeAtLineEnd[0], 3);  // written on the text screen, before the switch
    EXPECT_EQ(M().textCells.size(), 18u);
    EXPECT_EQ(M().textCells.at({0, 1}).character, 'A');
    EXPECT_EQ(M().textCells.at({0, 18}).character, 'R');
}

TEST_F(ProgramRunTest, AShortOrEmptyFileShowsAnUntitledEmptyPicture) {
    for (size_t length : {0u, 10u, 18u}) {
        fake::Reset();
        std::vector<uint8_t> bytes = Picture(0, "NOT SEEN");
        bytes.resize(length);
        M().AddFile("C:\\PIC.MGE", bytes);
        Run("PIC", 0);
        EXPECT_EQ(M().console, "\a") << length;
        // Only the title bar drew pixels: 8 rows of band and two rules.
        EXPECT_EQ(M().CountOf(0x0C), 160 * 10) << length;
        ASSERT_EQ(M().textCells.size(), 8u) << length;
        EXPECT_EQ(M().textCells.at({0, 6}).character, 'U');
    }
}

TEST_F(ProgramRunTest, AReadFailureDuringTheDecodeLeavesMode8AndThePictureSoFar) {
    std::vector<uint8_t> bytes = Picture();
    M().AddFile("C:\\PIC.MGE", bytes);
    // Reads: 2 for the header fields, 6 for "HELLO" and its end, 16 for the palette, then pairs.
    M().faults = {{DosCall::Read, 2 + 6 + 16 + 3, 5, 0x20}};
    M().dosVersion = 3;
    Run("PIC", 1);
    EXPECT_EQ(M().console, UnknownErrorLine(70));
    ASSERT_EQ(M().modeAtLineEnd.size(), 1u);
    EXPECT_EQ(M().modeAtLineEnd[0], 8);
    EXPECT_EQ(M().VideoMode(), 8);
    EXPECT_EQ(M().CountOf(0x00), 1);  // never restored
    EXPECT_EQ(M().CountOf(0x0C), 3);  // the first run was drawn
    EXPECT_EQ(M().Pixel(2, 0), 5);
    EXPECT_EQ(M().keyPolls, 0);
    EXPECT_TRUE(M().handles.empty());  // every ending closes the open file
}

TEST_F(ProgramRunTest, AKeyAlreadyWaitingEndsTheWaitAtOnce) {
    M().AddFile("C:\\PIC.MGE", Picture());
    Run("PIC", 0);
    EXPECT_EQ(M().keyPolls, 1);
    EXPECT_EQ(M().console, "\a");
}

TEST_F(ProgramRunTest, KeyboardInputAtItsEndEndsInTheWaitWithoutRestoring) {
    M().AddFile("C:\\PIC.MGE", Picture());
    M().keyboardInputEnded = true;
    Run("PIC", 0);
    EXPECT_EQ(M().console, "\a");
    EXPECT_EQ(M().VideoMode(), 8);
    EXPECT_EQ(M().CountOf(0x00), 1);
}

TEST_F(ProgramRunTest, AFailedCloseAtTheEndIsReportedAfterTheModeIsBack) {
    M().AddFile("C:\\PIC.MGE", Picture());
    M().faults = {{DosCall::Close, 2, 6}};
    Run("PIC", 1);
    EXPECT_EQ(M().console, "\a" + UnknownErrorLine(75));
    EXPECT_EQ(M().VideoMode(), 3);
}

}  // namespace
