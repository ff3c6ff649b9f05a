// nothing_destroyed_test.cpp — no output takes the place of a picture being read or of a file that is
// no PNG; the sheet's guards come before any work; names in messages cannot act on a terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>

#include "tests/converter/converter_test_support.h"

namespace {

// Runs the converter on folders where an output name collides with a picture, a foreign file or a
// full device, then checks three things: the exit status, the number of lines on standard error,
// and the bytes and names left in the folder. Each test builds its own scratch folder, so the
// tests share no state and can run in any order. The line counts matter as much as the texts,
// since an extra line would show that work went on after a refusal or that a file name broke a
// message in two.
int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The cast to unsigned char keeps bytes from 80h up out of the first comparison: where char is
// signed, C3h would be -61, below 20h, and UTF-8 text would count as a control. A newline is let
// through because messages end in one, so a newline that came from a file name has to be caught by
// other checks.
bool HasTerminalControls(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\n') || byte == 0x7F;
    });
}

TEST(NothingDestroyed, AThumbnailNeverTakesThePlaceOfAPictureOrOfAFileThatIsNoPng) {
    ScratchFolder folder;
    WriteFile(folder / "a.mge", PlainPicture(0x11));
    WriteFile(folder / "b.mge", PlainPicture(0x22));
    WriteFile(folder / "notes.txt", {'k', 'e', 'e', 'p'});
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // The last argument is the thumbnail's destination. The first case names the source itself; in
    // the second b.mge is only the destination, so it is refused for its contents and not as a
    // picture being read.
    const Case cases[] = {
        {{"--thumbnail", "64", folder / "a.mge", folder / "a.mge"}, "one of the pictures being read"},
        {{"--thumbnail", "128", folder / "a.mge", folder / "b.mge"}, "is not a PNG"},  // as *.mge expands
        {{"--thumbnail", "64", folder / "a.mge", folder / "notes.txt"}, "is not a PNG"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunConverter(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments.back();
        EXPECT_EQ(CountLines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    // Whole contents are compared, because a refusal that came after the destination was opened
    // for writing could leave a file of the right name but cut short.
    EXPECT_EQ(ReadFileBytes(folder / "a.mge"), PlainPicture(0x11));
    EXPECT_EQ(ReadFileBytes(folder / "b.mge"), PlainPicture(0x22));
    EXPECT_EQ(ReadFileBytes(folder / "notes.txt"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.mge", "b.mge", "notes.txt"}));
}

TEST(NothingDestroyed, ForceNeverReplacesAPictureOfTheRun) {
    ScratchFolder folder;
    WriteFile(folder / "a.mge", PlainPicture(0x11));
    WriteFile(folder / "b.mge", PlainPicture(0x22));
    // As `mgeconv --force --sheet *.mge` expands: the sheet would be the first picture; and a sheet
    // named as one of its own pictures.
    RunResult run = RunConverter({"--force", "--sheet", folder / "a.mge", folder / "b.mge"});
    // --sheet takes a.mge as its output name, which leaves b.mge as the only picture; a.mge is
    // therefore refused as an existing file that is no PNG, even with --force.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("a.mge: exists and is not a PNG"), std::string::npos) << run.err;
    // The sheet's name is not repeated among the pictures here: b.mge becomes one of them through
    // the folder argument, so the guard has to compare against the names found in folders too.
    run = RunConverter({"--force", "--sheet", folder / "b.mge", folder / "a.mge", folder.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("b.mge: is one of the pictures being read"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(folder / "a.mge"), PlainPicture(0x11));
    EXPECT_EQ(ReadFileBytes(folder / "b.mge"), PlainPicture(0x22));
    // An MGE picture named x.png is x.mge's PNG name: --force converts x.mge but keeps x.png.
    WriteFile(folder / "x.mge", PlainPicture(0x33));
    WriteFile(folder / "x.png", PlainPicture(0x44));
    run = RunConverter({"--force", "--any", folder / "x.mge", folder / "x.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("x.mge: its PNG name " + (folder / "x.png") + " is another picture of this run"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFileBytes(folder / "x.png"), PlainPicture(0x44));
}

TEST(NothingDestroyed, TheSheetsSizeGuardComesBeforeAnyPictureIsRead) {
    ScratchFolder folder;
    // 660 names: 55 rows of small tiles, 8258 pixels down. Empty files: reading any of them would
    // say it was skipped.
    std::vector<std::string> arguments = {"--sheet", folder / "sheet.png"};
    // 660 names in 55 rows make 12 to a row. The expected size fits 12 * 168 + 8 = 2024 across and
    // 55 * 150 + 8 = 8258 down, so only the height passes 8192; one row fewer would give 8108.
    for (int i = 0; i < 660; ++i) {
        const std::string name = folder / ("p" + std::to_string(i) + ".mge");
        WriteFile(name, {});
        arguments.push_back(name);
    }
    const RunResult run = RunConverter(arguments);
    EXPECT_EQ(run.status, 2);
    // One line in all is the proof of order: had the empty files been read first, their skip
    // messages would stand beside the refusal.
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("the sheet would be 2024 x 8258, over 8192 on a side"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists(folder / "sheet.png"));
}

TEST(NothingDestroyed, ASheetThatCannotBeWrittenIsNotSummedUpAsDone) {
    ScratchFolder folder;
    WriteFile(folder / "a.mge", PlainPicture());
    // /dev/full can be opened but fails each write with ENOSPC, so the error appears only once the
    // sheet is being written. It exists already, hence --force.
    const RunResult run = RunShell("\"$MGECONV\" --force --sheet /dev/full a.mge", folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(" failed; the sheet was not written: cannot write /dev/full: No space left on device\n"),
              std::string::npos)
        << run.err;
}

TEST(NothingDestroyed, ReasonsAreCountedWhateverFileTheyName) {
    ScratchFolder folder;
    std::vector<std::string> arguments = {"-o", folder / "out"};
    // The output folder must exist before the run, since the converter reports a missing one
    // instead of making it.
    ASSERT_EQ(mkdir((folder / "out").c_str(), 0755), 0);
    for (int i = 0; i < 6; ++i) {
        WriteFile(folder / ("p" + std::to_string(i) + ".mge"), PlainPicture());
        WriteFile(folder / ("out/p" + std::to_string(i) + ".png"), {'o', 'l', 'd'});
        arguments.push_back(folder / ("p" + std::to_string(i) + ".mge"));
    }
    const RunResult run = RunConverter(arguments);
    EXPECT_EQ(run.status, 1);
    // Three lines, each naming its file, then one count for the other three.
    EXPECT_EQ(CountLines(run.err), 5) << run.err;
    EXPECT_NE(run.err.find("mgeconv: ... and 3 more: its PNG already exists (--force replaces it)\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("0 converted, 0 skipped, 6 failed"), std::string::npos) << run.err;
}

TEST(NothingDestroyed, NamesAndValuesInMessagesCannotActOnTheTerminal) {
    ScratchFolder folder;
    // The name holds a sequence that sets the window title, a newline, and one that clears the
    // screen, followed by text that imitates the converter's own summary line.
    const std::string hostile = "t\x1b]0;owned\x07\n\x1b[2Jmgeconv: 9 converted.mge";
    WriteFile(folder / hostile, PlainPicture());
    const std::string missing = folder / "gone\x1b[31m.mge";
    struct Case {
        std::vector<std::string> arguments;
        bool toStandardOutput;
    };
    // Hostile text enters by each route a message can quote: a picture's name, a missing file, an
    // option's value, an output folder. The 5000 digits test length as well as the BEL before
    // them.
    const Case cases[] = {
        {{folder / hostile, missing}, false},
        {{"--info", folder / hostile}, true},
        {{"--info", missing}, false},
        {{"--look", "\x1b[2J"}, false},
        {{"--scale", "\x07" + std::string(5000, '9')}, false},
        {{"--thumbnail", "64", missing, folder / "t.png"}, false},
        {{"-o", folder / "no\x1b[1mwhere", folder / hostile}, false},
    };
    for (const Case& c : cases) {
        const RunResult run = RunConverter(c.arguments);
        // The stream that should speak is chosen per case, so output on the wrong one cannot
        // satisfy the check that something was said; the control check below covers both.
        const std::string& said = c.toStandardOutput ? run.out : run.err;
        EXPECT_FALSE(said.empty()) << c.arguments[0];
        EXPECT_FALSE(HasTerminalControls(run.out + run.err)) << run.out << run.err;
        EXPECT_EQ(said.find("\n\\x1B[2J"), std::string::npos) << said;  // no line is split by a name
        // This bound makes the converter shorten what it quotes: repeating the 5000-digit scale in
        // full would exceed it.
        EXPECT_LT(run.err.size(), 1000u) << c.arguments[0];
    }
    // A file that is no PNG stands where its PNG goes: its line names both; the missing file; the summary.
    WriteFile(folder / "t\x1b]0;owned\x07\n\x1b[2Jmgeconv: 9 converted.png", {'o', 'l', 'd'});
    // The first case above could already have made this PNG, so the old bytes written over it
    // guarantee a refusal here. The expected texts show each control byte as a backslash, x and
    // two capital hex digits, the newline as \x0A.
    const RunResult run = RunConverter({folder / hostile, missing});
    EXPECT_NE(run.err.find("t\\x1B]0;owned\\x07\\x0A\\x1B[2Jmgeconv: 9 converted.mge"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("t\\x1B]0;owned\\x07\\x0A\\x1B[2Jmgeconv: 9 converted.png already exists"),
              std::string::npos)
        << run.err;
    // Three lines also prove that the newline inside the name was escaped both times it was
    // quoted.
    EXPECT_EQ(CountLines(run.err), 3) << run.err;
}

TEST(NothingDestroyed, DashIsStandardOutputForAThumbnailAndNoFileName) {
    ScratchFolder folder;
    WriteFile(folder / "a.mge", PlainPicture());
    // The shell opens thumb.png, so the converter sees only its standard output; reading the file
    // back as a PNG shows that no message was mixed into the image bytes.
    RunResult run = RunShell("\"$MGECONV\" --thumbnail 64 a.mge - >thumb.png", folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    PngPicture png;
    ASSERT_TRUE(ReadPng(folder / "thumb.png", png));
    EXPECT_EQ(png.width, 64u);
    EXPECT_FALSE(FileExists(folder / "-"));
    run = RunConverter({"--sheet", "-", folder / "a.mge"}, folder.path());
    // A sheet has no standard output form: the dash is refused with status 2, not taken as a file
    // called "-".
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_FALSE(FileExists(folder / "-"));
}

}  // namespace
