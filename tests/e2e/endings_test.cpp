// endings_test.cpp — every ending of picvue: usage screen, --help, refusals, error lines, with exact console text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/viewer_fixture.h"
#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;

// The text of the usage screen after its first line, and that first line's mention of the program.
void ExpectUsageScreen(const ProgramResult& result) {
    const size_t firstEnd = result.out.find('\n');
    ASSERT_NE(firstEnd, std::string::npos) << Describe(result);
    EXPECT_NE(result.out.substr(0, firstEnd).find("PICVUE"), std::string::npos)
        << "banner: " << result.out.substr(0, firstEnd);
    EXPECT_EQ(result.out.substr(firstEnd + 1), UsageScreenText());
}

class UsageScreen : public ViewerTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(UsageScreen, ShownAndNothingOpened) {
    WriteMge("PIC.MGE", {"--pattern", "testcard"});
    const ProgramResult result = RunViewer(GetParam());
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    ExpectUsageScreen(result);
    EXPECT_FALSE(ScreenWritten()) << "the display must stay in its start mode";
    EXPECT_EQ(DriveEntries(), std::vector<std::string>{"PIC.MGE"});
}

INSTANTIATE_TEST_SUITE_P(CommandLines, UsageScreen,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{" "},
                                           std::vector<std::string>{"   ", ""}, std::vector<std::string>{"?"},
                                           std::vector<std::string>{"PIC?"}, std::vector<std::string>{"?PIC"},
                                           std::vector<std::string>{"pic", "?"}, std::vector<std::string>{"/?"}),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
                             std::string name = info.param.empty() ? "none" : "";
                             for (const std::string& argument : info.param) {
                                 name += (name.empty() ? "" : "_then_") + picvue::test::SpelledName(argument);
                             }
                             return name;
                         });

// --help is the host's own: the settings and presenters on standard output, status 0, and nothing
// of the DOS program runs (no screen, no file opened), whatever the settings say.
TEST_F(ViewerTest, HelpListsEverySettingAndPresenterAndRunsNothing) {
    WriteMge("PIC.MGE", {"--pattern", "testcard"});
    const ProgramResult result = RunViewer({"--help"}, {{"PICVUE_DOS_VERSION", "0"}});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind("picvue ", 0), 0u) << result.out;
    for (const char* named : {"Usage: picvue NAME", "PICVUE_DISPLAY=", "PICVUE_FULLSCREEN=", "PICVUE_TERMINAL=",
                              "PICVUE_ROM=", "PICVUE_DOS_VERSION=", "PICVUE_FAULT=", "  none ", "  png:FILE ",
                              "  terminal ", "  window ", "  dump:FILE ", "auto"}) {
        EXPECT_NE(result.out.find(named), std::string::npos) << "no " << named << " in:\n" << result.out;
    }
    EXPECT_FALSE(ScreenWritten());
    EXPECT_EQ(DriveEntries(), std::vector<std::string>{"PIC.MGE"});
}

// An ending that writes one line in the text phase: never a graphics screen, never a bell.
struct LineEnding {
    const char* name;
    std::vector<std::string> arguments;
    std::string line;
    std::vector<std::pair<std::string, std::string>> environment = {};
};

const LineEnding kLineEndings[] = {
    {"MissingFile", {"NOSUCH"}, kFileNotFoundLine},
    {"MissingFileWithExtension", {"nosuch.mge"}, kFileNotFoundLine},
    {"MissingDirectory", {"NODIR\\PIC"}, UnknownErrorLine(76)},
    {"TwoDotsInAPart", {"PIC.X"}, UnknownErrorLine(64)},
    {"NineCharacterBaseName", {"LONGNAME9"}, UnknownErrorLine(64)},
    {"ExtensionFoundInTheMiddle", {"A.MGEX"}, UnknownErrorLine(64)},
    {"BackupName", {"PIC.MGE.BAK"}, UnknownErrorLine(64)},
    {"OtherExtension", {"PIC.GIF"}, UnknownErrorLine(64)},
    {"PartBeginningWithADot", {"PICS\\.MGE"}, UnknownErrorLine(64)},
    {"TabBeforeTheName", {"\tPIC"}, UnknownErrorLine(64)},
    {"TrailingDot", {"PIC."}, UnknownErrorLine(64)},
    // "." and ".." alone are Linux paths (LinuxForms below); with a backslash they stay DOS names.
    {"SingleDotPart", {".\\"}, UnknownErrorLine(64)},
    {"TwoDotsPart", {"..\\"}, UnknownErrorLine(64)},
    {"DriveAlone", {"C:"}, UnknownErrorLine(64)},
    {"RootAlone", {"\\"}, UnknownErrorLine(64)},
    {"DirectoryAlone", {"PICS\\"}, UnknownErrorLine(64)},
    {"AsteriskInTheName", {"P*"}, UnknownErrorLine(64)},
    {"ForbiddenCharacter", {"PI+C"}, UnknownErrorLine(64)},
    {"ColonAfterTheDrive", {"C:PI:C"}, UnknownErrorLine(64)},
    {"ClimbingAboveTheRoot", {"\\..\\PIC"}, UnknownErrorLine(64)},
    {"FullPathTooLong",
     {"ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\"
      "ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\PIC"},
     UnknownErrorLine(64)},
    {"LongCommandLine", {std::string(200, 'A')}, UnknownErrorLine(64)},
    {"ManyArguments", std::vector<std::string>(100, "x"), UnknownErrorLine(64)},
    // A name with ".MGE" appended that would pass 255 characters exhausts the string space.
    {"CommandLineBeyondStringSpace", {std::string(600, 'A')}, UnknownErrorLine(14)},
    {"DeviceName", {"KYBD:"}, UnknownErrorLine(68)},
    {"DeviceNameLowerCase", {"kybd:"}, UnknownErrorLine(68)},
    {"PrinterDevice", {"LPT1:X"}, UnknownErrorLine(68)},
    {"SerialDevice", {"Com2:"}, UnknownErrorLine(68)},
    {"DriveWithoutCurrentDirectory", {"D:PIC"}, UnknownErrorLine(68)},
    {"EmptyFloppyDrive", {"A:\\PIC"}, UnknownErrorLine(71)},
    // DOS keeps each drive's current directory in memory, so a relative name on an empty floppy
    // fails at the open, with the drive not ready.
    {"EmptyFloppyDriveRelativeName", {"B:PIC"}, UnknownErrorLine(71)},
    {"EmptyFloppyDriveRelativeNameLowerCase", {"a:pic"}, UnknownErrorLine(71)},
    {"NotStandardCompression1", {"ONE"}, kNotStandardLine},
    {"NotStandardCompression255", {"TWOFIVE5"}, kNotStandardLine},
    {"NotStandardBeforeTheTitleWarning", {"ODDTITLE"}, kNotStandardLine},
    // Rare platform failures, made on purpose.
    {"TooManyOpenFilesIsNotFound", {"GOOD"}, kFileNotFoundLine, {{"PICVUE_FAULT", "open:4"}}},
    {"SharingViolation", {"GOOD"}, UnknownErrorLine(70), {{"PICVUE_FAULT", "open:5:0x20"}}},
    {"LockViolation", {"GOOD"}, UnknownErrorLine(70), {{"PICVUE_FAULT", "open:5:0x21"}}},
    {"SharingViolationOnOldDos",
     {"GOOD"},
     UnknownErrorLine(75),
     {{"PICVUE_FAULT", "open:5:0x20"}, {"PICVUE_DOS_VERSION", "2"}}},
    {"AccessDenied", {"GOOD"}, UnknownErrorLine(75), {{"PICVUE_FAULT", "open:5"}}},
    {"DiskNotReady", {"GOOD"}, UnknownErrorLine(71), {{"PICVUE_FAULT", "open:critical:2"}}},
    {"UnknownMedia", {"GOOD"}, UnknownErrorLine(72), {{"PICVUE_FAULT", "open:critical:7"}}},
    {"WriteProtected", {"GOOD"}, UnknownErrorLine(70), {{"PICVUE_FAULT", "open:critical:0"}}},
    {"UnitNotPresent", {"GOOD"}, UnknownErrorLine(68), {{"PICVUE_FAULT", "open:critical:1"}}},
    {"GeneralFailure", {"GOOD"}, UnknownErrorLine(57), {{"PICVUE_FAULT", "open:critical:0x0C"}}},
    {"SecondOpenFailsOtherwise", {"GOOD"}, UnknownErrorLine(75), {{"PICVUE_FAULT", "open@2:12"}}},
    {"NoCurrentDirectory", {"GOOD"}, UnknownErrorLine(68), {{"PICVUE_FAULT", "directory:15"}}},
    {"HeaderReadFails", {"GOOD"}, UnknownErrorLine(75), {{"PICVUE_FAULT", "read:5"}}},
    {"HeaderReadSharingViolation", {"GOOD"}, UnknownErrorLine(70), {{"PICVUE_FAULT", "read:5:0x20"}}},
    {"LengthCannotBeTaken", {"GOOD"}, UnknownErrorLine(63), {{"PICVUE_FAULT", "seek:0x19"}}},
};

void PrintTo(const LineEnding& c, std::ostream* os) { *os << c.name; }

class TextPhaseEnding : public ViewerTest, public ::testing::WithParamInterface<LineEnding> {};

TEST_P(TextPhaseEnding, WritesItsOneLine) {
    WriteMge("GOOD.MGE", {"--pattern", "testcard", "--title", "GOOD"});
    WriteMge("ONE.MGE", {"--pattern", "testcard", "--compression", "1"});
    WriteMge("TWOFIVE5.MGE", {"--pattern", "testcard", "--compression", "255"});
    WriteMge("ODDTITLE.MGE", {"--compression", "2", "--title", std::string(32, 'T')});
    ASSERT_EQ(mkdir(InDrive("PICS").c_str(), 0777), 0);
    const std::vector<std::string> before = DriveEntries();

    const ProgramResult result = RunViewer(GetParam().arguments, GetParam().environment);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 1) << "a failure must not read as success to the shell";
    EXPECT_EQ(result.out, GetParam().line);
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(ScreenWritten()) << "the display must stay in its start mode";
    EXPECT_EQ(DriveEntries(), before) << "no file may be made";
}

INSTANTIATE_TEST_SUITE_P(Endings, TextPhaseEnding, ::testing::ValuesIn(kLineEndings),
                         [](const ::testing::TestParamInfo<LineEnding>& info) { return std::string(info.param.name); });

// Arguments in a Linux path's form that the DOS reading does not find get the system's answer on
// standard error, nothing of the DOS program (no screen, no console text), and exit code 1.
struct LinuxForm {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;  // standard error, after "picvue: "
};

void PrintTo(const LinuxForm& c, std::ostream* os) { *os << c.name; }

class LinuxFormEnding : public ViewerTest, public ::testing::WithParamInterface<LinuxForm> {};

TEST_P(LinuxFormEnding, GetsTheSystemsAnswer) {
    ASSERT_EQ(mkdir(InDrive("PICS").c_str(), 0777), 0);
    const ProgramResult result = RunViewer(GetParam().arguments);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "picvue: " + GetParam().error + "\n");
    EXPECT_FALSE(ScreenWritten());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LinuxFormEnding,
    ::testing::Values(
        LinuxForm{"MissingDirectoryWithSlash", {"NODIR/PIC"}, "NODIR/PIC: No such file or directory"},
        LinuxForm{"MissingFileInAFolder", {"PICS/nosuch.mge"}, "PICS/nosuch.mge: No such file or directory"},
        LinuxForm{"FolderWithoutPictures", {"PICS/"}, "PICS/: no MGE pictures"},
        LinuxForm{"AbsolutePathOfNothing",
                  {"/nonexistent-picvue-path/x.mge"},
                  "/nonexistent-picvue-path/x.mge: No such file or directory"},
        LinuxForm{"NameWithAnEscape",
                  {"PICS/\x1b]0;title\x07.mge"},
                  "PICS/\\x1B]0;title\\x07.mge: No such file or directory"}),
    [](const ::testing::TestParamInfo<LinuxForm>& info) { return std::string(info.param.name); });

// A read that fails while the picture is being drawn: the line, the display left in mode 8 with
// the picture as far as it got, no title bar, no bell.
struct DecodeFailure {
    const char* name;
    std::string fault;  // what the failing read meets, after SERVICE@N:
    int number;
};

void PrintTo(const DecodeFailure& c, std::ostream* os) { *os << c.name; }

const DecodeFailure kDecodeFailures[] = {
    {"AccessDenied", "5", 75},
    {"SharingViolation", "5:0x20", 70},
    {"LockViolation", "5:0x21", 70},
    {"DiskNotReady", "critical:2", 71},
    {"UnknownMedia", "critical:7", 72},
    {"WriteFault", "critical:0x0A", 25},
    {"OutOfPaper", "critical:9", 27},
    {"DeviceNotReady", "critical:2:device", 24},
    {"SectorNotFound", "critical:8", 57},
    {"GeneralFailure", "critical:0x0C", 57},
};

class DecodeReadFailure : public ViewerTest, public ::testing::WithParamInterface<DecodeFailure> {};

TEST_P(DecodeReadFailure, LeavesThePictureDrawnSoFar) {
    // Rows 0 to 7, then 1600 single pixels, then rows that must never appear.
    std::string drawn = "255:0,255:0,255:0,255:0,255:0,5:0";
    for (int i = 0; i < 1600; ++i) drawn += ",1:" + std::to_string(1 + i % 15);
    WriteMge("LATE.MGE", {"--pairs", drawn + ",255:12,255:12,255:12", "--title", "LATE"});
    const std::vector<uint8_t> reached = WriteMge("REACHED.MGE", {"--pairs", drawn, "--title", "LATE"});

    // Each byte is one read: positions 18 and 19, the title's four characters and its 00h, the
    // 16 palette bytes, then two a pair. The count byte of pair 1607 is read number 3236.
    const int failingRead = 2 + 5 + 16 + 2 * 1606 + 1;
    const ProgramResult result =
        RunViewer({"LATE"}, {{"PICVUE_FAULT", "read@" + std::to_string(failingRead) + ":" + GetParam().fault}});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, UnknownErrorLine(GetParam().number));
    ExpectScreen(ModelPicture(reached));
}

INSTANTIATE_TEST_SUITE_P(Faults, DecodeReadFailure, ::testing::ValuesIn(kDecodeFailures),
                         [](const ::testing::TestParamInfo<DecodeFailure>& info) {
                             return std::string(info.param.name);
                         });

// The close at the very end can fail too: after the bell and the key, its line.
TEST_F(ViewerTest, FailingFinalCloseWritesItsLineAfterTheBell) {
    const std::vector<uint8_t> file = WriteMge("PIC.MGE", {"--pattern", "sunset", "--title", "CLOSE"});
    const std::string key = InDrive("../key");
    {
        std::ofstream out(key);
        out << "k";
    }
    // The first close is the existence test's; the second is the picture file's, at the end.
    const ProgramResult result = RunViewer({"PIC"}, {{"PICVUE_FAULT", "close@2:5"}}, key);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, std::string(kBell) + UnknownErrorLine(75));
    ExpectScreen(ModelView(file, HostGlyphs()));
}

// A title without its 00h end is only a warning: the line, then the picture as usual.
TEST_F(ViewerTest, UnterminatedTitleWarnsThenShows) {
    const std::vector<uint8_t> file =
        WriteMge("NAMED.MGE", {"--title-raw", std::string(64, '4'), "--pattern", "testcard"});
    const ProgramResult result = RunViewer({"named"});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, std::string(kNameWarningLine) + kBell);
    ExpectScreen(ModelView(file, HostGlyphs()));
}

// Names: the upper-cased name finds a file whatever its case on disk, with or without .MGE.
struct NameCase {
    const char* name;
    const char* onDisk;
    std::vector<std::string> arguments;
};

const NameCase kNameCases[] = {
    {"LowerCaseOnDisk", "pic.mge", {"PIC"}},
    {"MixedCaseOnDisk", "Pic.Mge", {"pic"}},
    {"ExtensionGiven", "PIC.MGE", {"pic.mge"}},
    {"ExtensionGivenUpperCase", "PIC.MGE", {"PIC.MGE"}},
    {"InASubdirectory", "SUB/PIC.MGE", {"sub\\pic"}},
    {"InASubdirectoryWithSlash", "SUB/PIC.MGE", {"SUB/PIC"}},
    {"InALowerCaseFolder", "samples/TESTCARD.MGE", {"samples/testcard"}},
    {"FromTheRoot", "PIC.MGE", {"\\PIC"}},
    {"ThroughDotParts", "SUB/PIC.MGE", {"SUB\\.\\..\\SUB\\PIC"}},
    {"WithTheDrive", "PIC.MGE", {"C:PIC"}},
    {"WithTheDriveLowerCase", "PIC.MGE", {"c:\\pic"}},
    {"EightCharacterBaseName", "EIGHTCHR.MGE", {"eightchr"}},
    {"CarriageReturnEndsTheLine", "PI.MGE", {"pi\rjunk?"}},
    {"HighBytesInTheName", "\xe9t\xe9.mge", {"\xe9T\xe9"}},
    {"ArgumentsJoinedByBlanks", "PIC.MGE", {"", "PIC"}},
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PictureName : public ViewerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PictureName, FindsTheFile) {
    fs::create_directories(fs::path(InDrive(GetParam().onDisk)).parent_path());
    ProgramRun write;
    write.arguments = {"-o", InDrive(GetParam().onDisk), "--pattern", "sunset", "--title", "FOUND"};
    ASSERT_EQ(RunProgram(MgewritePath(), write).exitCode, 0);
    const std::vector<uint8_t> file = ReadFileBytes(InDrive(GetParam().onDisk));
    const ProgramResult result = RunViewer(GetParam().arguments);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kBell);
    ExpectScreen(ModelView(file, HostGlyphs()));
}

INSTANTIATE_TEST_SUITE_P(Names, PictureName, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
