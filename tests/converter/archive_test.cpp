// archive_test.cpp — whole folders: folder arguments and -r, foreign files skipped, standard input
// and output, the summary line and repeated reasons counted instead of printed.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/converter/converter_test_support.h"

namespace {

// These tests run the converter on whole folders, on mixed lists of files and on standard input,
// then check its exit status, its messages and the files it leaves. Picture supplies a small valid
// file: one run of 200 bytes, then the 0, 0 pair that ends the data. The status follows one rule
// throughout: skipped files do no harm if something was converted, while a run that converts
// nothing, or in which a file fails, gives 1. A wrong combination of arguments gives 2.
std::vector<uint8_t> Picture(uint8_t value = 0x12) {
    MgeFixture fixture;
    fixture.palette[2] = 0x24;
    fixture.title = "PIC";
    fixture.Runs({{200, value}, {0, 0}});
    return fixture.Bytes();
}

// Counts newlines, so text after the last newline would not be counted.
int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A plain substring test: a part that begins with a number also matches the end of a longer
// number, as "1 converted" does in "11 converted".
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Archive, AFolderGivesItsMgeFilesInAnyCaseAndRecursionItsSubfolders) {
    ScratchFolder folder;
    const std::string in = folder / "in";
    for (const char* sub : {"in", "in/sub", "in/sub/deeper", "out"}) folder.MakeFolder(sub);
    // Only the last extension counts, so c.mge.txt is not taken, and neither is a name that begins
    // with a dot. That leaves two pictures at the top and two below.
    for (const char* name : {"A.MGE", "b.Mge", "c.mge.txt", ".hidden.mge", "sub/d.MGE", "sub/deeper/e.mge"}) {
        WriteFile(in + "/" + name, Picture());
    }
    RunResult run = RunConverter({in});
    EXPECT_EQ(run.status, 0) << run.err;
    // Files passed over while searching a folder are not counted as skipped, unlike files named on
    // the command line.
    EXPECT_EQ(run.err, "mgeconv: 2 converted, 0 skipped, 0 failed\n");
    EXPECT_TRUE(FileExists(in + "/A.png"));
    EXPECT_TRUE(FileExists(in + "/b.png"));
    EXPECT_FALSE(FileExists(in + "/c.mge.png"));
    EXPECT_FALSE(FileExists(in + "/.hidden.png"));
    EXPECT_FALSE(FileExists(in + "/sub/d.png"));

    // Only out itself was made beforehand, so the converter has to make sub and sub/deeper in it.
    // The PNGs of the first run stay beside their pictures and do not get in the way.
    run = RunConverter({"-r", "-o", folder / "out", in});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "mgeconv: 4 converted, 0 skipped, 0 failed\n");
    for (const char* png : {"out/A.png", "out/b.png", "out/sub/d.png", "out/sub/deeper/e.png"}) {
        PngPicture picture;
        EXPECT_TRUE(ReadPng(folder / png, picture)) << png;
    }
}

TEST(Archive, AFolderWithNoMgeFileGetsOneLine) {
    ScratchFolder folder;
    folder.MakeFolder("sub");
    WriteFile(folder / "notes.txt", {'h', 'i', '\n'});
    RunResult run = RunConverter({folder.path()});
    EXPECT_EQ(run.status, 1);
    // The whole text is compared, so a summary line after this one would fail the test.
    EXPECT_EQ(run.err, "mgeconv: " + folder.path() +
                           ": skipped: no MGE files in it (names ending in .mge; -r looks below it)\n");
    WriteFile(folder / "sub/pic.MGE", Picture());
    run = RunConverter({"-r", folder.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(FileExists(folder / "sub/pic.png"));
}

TEST(Archive, AStarBatchSkipsWhatIsPlainlyNoPictureWithOneLineEach) {
    ScratchFolder folder;
    WriteFile(folder / "good.mge", Picture());
    const std::string text = "Pictures from the club disk.\nConvert them with care.\n";
    WriteFile(folder / "README.txt", std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_EQ(RunConverter({"-q", folder / "good.mge"}).status, 0);
    // The converter's own output serves as a genuine PNG for renamed.mge. It is removed again
    // next, since good.mge would otherwise be reported as already there and not as converted.
    std::vector<uint8_t> png = ReadFileBytes(folder / "good.png");
    ASSERT_FALSE(png.empty());
    ::unlink((folder / "good.png").c_str());
    WriteFile(folder / "renamed.mge", png);  // a PNG renamed .mge
    WriteFile(folder / "empty.mge", {});

    // The folder is the working directory here, so the messages carry the bare names.
    const RunResult run = RunConverter({"README.txt", "empty.mge", "good.mge", "renamed.mge"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // Three skipped files and the summary.
    EXPECT_EQ(CountLines(run.err), 4) << run.err;
    EXPECT_TRUE(Contains(run.err, "mgeconv: README.txt: skipped: not an MGE picture (text)")) << run.err;
    EXPECT_TRUE(Contains(run.err, "mgeconv: renamed.mge: skipped: not an MGE picture (a PNG picture)")) << run.err;
    EXPECT_TRUE(Contains(run.err, "mgeconv: empty.mge: skipped: empty file")) << run.err;
    EXPECT_TRUE(Contains(run.err, "mgeconv: 1 converted, 3 skipped, 0 failed")) << run.err;
    // The full list of names shows that the skipped files left nothing behind.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"README.txt", "empty.mge", "good.mge", "good.png", "renamed.mge"}));

    // Nothing converted at all is a failure; --info skips alike; --any converts the text anyway.
    EXPECT_EQ(RunConverter({"README.txt"}, folder.path()).status, 1);
    // The facts about good.mge go to standard output, the reason for skipping to standard error.
    const RunResult info = RunConverter({"--info", "README.txt", "good.mge"}, folder.path());
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_TRUE(Contains(info.err, "mgeconv: README.txt: skipped: not an MGE picture (text)")) << info.err;
    EXPECT_TRUE(Contains(info.out, "good.mge")) << info.out;
    EXPECT_EQ(RunConverter({"--info", "README.txt"}, folder.path()).status, 1);
    EXPECT_EQ(RunConverter({"--any", "README.txt"}, folder.path()).status, 0);
    EXPECT_TRUE(FileExists(folder / "README.png"));
}

TEST(Archive, RealPicturesAndOddButValidFilesAreNeverSkipped) {
    ScratchFolder folder;
    std::vector<std::string> names;
    auto add = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteFile(folder / name, bytes);
        names.push_back(name);
    };
    for (const char* sample : {"TESTCARD", "SUNSET", "COMPOSIT", "CARD320"}) {
        const std::vector<uint8_t> bytes = ReadFileBytes(std::string(SAMPLES_DIR) + "/" + sample + ".MGE");
        // A sample that cannot be read is left out. The count expected at the end comes from
        // names, so it still fits.
        if (!bytes.empty()) add(std::string(sample) + ".MGE", bytes);
    }
    MgeFixture printable;  // palette bytes all printable, a full 32-byte title, composite
    // The values run from 20h to 3Eh: printable characters that are also valid six-bit colours.
    // With the title of 32 characters, the header looks much like text and yet must not be skipped
    // as such.
    for (int k = 0; k < 16; ++k) printable.palette[k] = static_cast<uint8_t>(0x20 + 2 * k);
    printable.paletteType = 1;
    printable.title = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    printable.Runs({{100, 0x33}, {0, 0}});
    add("printable.mge", printable.Bytes());
    MgeFixture high;  // palette bytes above 63, which the viewer carries forward
    // From 128 to 233, every one above 63.
    for (int k = 0; k < 16; ++k) high.palette[k] = static_cast<uint8_t>(0x80 + k * 7);
    high.Runs({{10, 0x11}, {0, 0}});
    add("high.mge", high.Bytes());
    MgeFixture raw;  // uncompressed
    raw.compression = 1;
    // 160 bytes for each of 200 rows. The native look used here takes such a file; the viewer look
    // refuses it, as the last test shows.
    raw.data.assign(32000, 0x45);
    add("raw.mge", raw.Bytes());
    // Shortness alone is no reason to skip: ten zero bytes are converted, while a file of no bytes
    // is skipped.
    add("ten-zeros.mge", std::vector<uint8_t>(10, 0));
    add("header-only.mge", std::vector<uint8_t>(51, 0));

    std::vector<std::string> arguments = {"-o", folder.path()};
    for (const std::string& name : names) arguments.push_back(folder / name);
    const RunResult run = RunConverter(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(Contains(run.err, "skipped:")) << run.err;
    EXPECT_TRUE(Contains(run.err, std::to_string(names.size()) + " converted, 0 skipped, 0 failed")) << run.err;
}

TEST(Archive, DashReadsStandardInputAndWritesStandardOutput) {
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", Picture(0x21));
    ASSERT_EQ(RunConverter({"-q", folder / "pic.mge"}).status, 0);
    const std::vector<uint8_t> fromFile = ReadFileBytes(folder / "pic.png");

    // The third argument names the file that becomes standard input.
    RunResult run = RunConverter({"-"}, folder.path(), folder / "pic.mge");
    EXPECT_EQ(run.status, 0) << run.err;
    // No summary is printed in this case.
    EXPECT_EQ(run.err, "");
    // Byte for byte what the same picture gave as a file.
    EXPECT_EQ(std::vector<uint8_t>(run.out.begin(), run.out.end()), fromFile);
    // Nothing was written to the folder, not even a PNG named after the dash.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"pic.mge", "pic.png"}));

    run = RunConverter({"--json", "-"}, folder.path(), folder / "pic.mge");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "{\"file\":\"-\",")) << run.out;

    // Empty input gives status 1 and leaves standard output empty, so whatever reads it gets no
    // broken PNG.
    run = RunConverter({"-"}, folder.path(), "/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The dash cannot be combined with another picture.
    EXPECT_EQ(RunConverter({"-", folder / "pic.mge"}).status, 2);
}

TEST(Archive, RepeatedReasonsAreCountedAndTheBatchEndsWithASummary) {
    ScratchFolder folder;
    MgeFixture raw;
    raw.compression = 1;
    raw.data.assign(32000, 0x45);
    for (int i = 0; i < 40; ++i) WriteFile(folder / ("raw" + std::to_string(i) + ".mge"), raw.Bytes());
    WriteFile(folder / "good.mge", Picture());
    // Forty files fail for one reason under different names, so repeats are counted by the reason
    // and not by the whole line. Three are printed and 37 counted, and the numbers must hold with
    // three workers sharing the pictures.
    const RunResult run = RunConverter({"--look", "viewer", "-j", "3", folder.path()});
    EXPECT_EQ(run.status, 1);
    // Three lines for the reason, one counting the rest, the summary.
    EXPECT_EQ(CountLines(run.err), 5) << run.err;
    EXPECT_TRUE(Contains(run.err, "mgeconv: ... and 37 more: not a standard compressed MGE picture")) << run.err;
    EXPECT_TRUE(Contains(run.err, "mgeconv: 1 converted, 0 skipped, 40 failed\n")) << run.err;
}

}  // namespace
