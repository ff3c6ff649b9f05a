// desktop_test.cpp — the installed desktop integration: the MGE type in the shared MIME database,
// the desktop entry as a launcher runs it, and the thumbnailer's Exec line with real %i %o %s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/install/install_test_support.h"
#include "tests/support/indexed_png.h"

namespace {

using Desktop = ScratchFolderTest;

// The shared MIME database built in `folder` from our package file alone.
ProgramResult BuildMimeDatabase(const std::string& folder) {
    return RunShell(
        "mkdir -p \"$1/mime/packages\" && cp \"$2\" \"$1/mime/packages/\" && "
        "XDG_DATA_DIRS=\"$1\" update-mime-database \"$1/mime\"",
        {folder, InstalledPrefix() + "/share/mime/packages/picvue.xml"});
}

// The database built from our package file alone knows *.mge, in any case, as image/x-mge.
TEST_F(Desktop, MimeDatabaseKnowsMgeFilesByTheirExtension) {
    const ProgramResult built = BuildMimeDatabase(scratch_);
    ASSERT_EQ(built.exitCode, 0) << Describe(built);
    EXPECT_EQ(built.err, "");
    const std::string globs = ReadText(scratch_ + "/mime/globs2");
    EXPECT_NE(globs.find(":image/x-mge:*.mge\n"), std::string::npos) << globs;
    EXPECT_EQ(globs.find(":image/x-mge:*.mge:cs"), std::string::npos) << "the extension must match in any case";
    EXPECT_NE(ReadText(scratch_ + "/mime/types").find("image/x-mge\n"), std::string::npos);
}

// The Disk BASIC floppy image is known by its contents alone: no glob claims ".dsk", which other
// machines' images share; its magic rule is in the database and the thumbnailer takes the type.
TEST_F(Desktop, MimeDatabaseKnowsDiskBasicImagesByTheirDirectoryOnly) {
    const ProgramResult built = BuildMimeDatabase(scratch_);
    ASSERT_EQ(built.exitCode, 0) << Describe(built);
    EXPECT_NE(ReadText(scratch_ + "/mime/types").find("application/x-coco-disk-image\n"), std::string::npos);
    EXPECT_EQ(ReadText(scratch_ + "/mime/globs2").find("x-coco-disk-image"), std::string::npos);
    EXPECT_NE(ReadText(scratch_ + "/mime/magic").find("[60:application/x-coco-disk-image]"), std::string::npos);
    const std::string thumbnailer = ReadText(InstalledPrefix() + "/share/thumbnailers/picvue.thumbnailer");
    EXPECT_NE(thumbnailer.find("MimeType=image/x-mge;application/x-coco-disk-image;\n"), std::string::npos)
        << thumbnailer;
}

TEST_F(Desktop, EntriesPassValidation) {
    const ProgramResult valid =
        RunShell("desktop-file-validate \"$1\"", {InstalledPrefix() + "/share/applications/picvue.desktop"});
    EXPECT_EQ(valid.exitCode, 0) << Describe(valid);
    EXPECT_EQ(valid.out + valid.err, "");
}

// gio launches the entry on a picture in a folder with a blank in its name, with a stand-in picvue
// that writes down its setting and its arguments: the picture's absolute path, whole.
TEST_F(Desktop, EntryOpensThePictureInPicvuesWindow) {
    const std::string folder = scratch_ + "/my pictures";
    RunShell("mkdir -p \"$1\" \"$2\" && : > \"$1/OLDCARD.MGE\"", {folder, scratch_ + "/bin"});
    WriteText(scratch_ + "/bin/picvue",
              "#!/bin/sh\n{ echo \"PICVUE_DISPLAY=$PICVUE_DISPLAY\"; printf '[%s]\\n' \"$@\"; } > \"$0.record\"\n",
              true);
    const ProgramResult launched = RunShell(
        "PATH=\"$1/bin:$PATH\" gio launch \"$2\" \"$3\" && while [ ! -s \"$1/bin/picvue.record\" ]; do sleep 0.1; done",
        {scratch_, InstalledPrefix() + "/share/applications/picvue.desktop", folder + "/OLDCARD.MGE"});
    ASSERT_EQ(launched.exitCode, 0) << Describe(launched);
    EXPECT_EQ(ReadText(scratch_ + "/bin/picvue.record"), "PICVUE_DISPLAY=window\n[" + folder + "/OLDCARD.MGE]\n");
}

// The start of a shell script run with the installed prefix, a folder and the scratch folder as
// $1 $2 $3: a wait_for helper, and an Xvfb of its own for DISPLAY, ended with the script.
constexpr char kOnAnXServer[] =
    "prefix=$1 folder=$2 scratch=$3\n"
    "wait_for() { n=0; until eval \"$1\" >/dev/null 2>&1; do sleep 0.1; n=$((n + 1)); [ $n -lt 300 ] || return 1; done; }\n"
    "Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>\"$scratch/display\" 2>/dev/null &\n"
    "xvfb=$!\n"
    "trap 'kill $xvfb' EXIT\n"
    "wait_for '[ -s \"$scratch/display\" ]' || { echo 'Xvfb did not start'; exit 1; }\n"
    "export DISPLAY=:$(cat \"$scratch/display\")\n";

// The entry launched for real on an X server, with the installed picvue: a window shows the test
// card (its sixteen bars on a screenshot) and stays until a key is pressed in it, though the
// launcher's standard input is /dev/null. (Windows are found by their class: a caption with a
// dash is no Latin-1 name for xdotool's --name.)
TEST_F(Desktop, LaunchedEntryShowsThePictureUntilAKey) {
    for (const char* tool : {"Xvfb", "xdotool", "import", "convert"}) {
        if (RunShell("command -v \"$1\"", {tool}).exitCode != 0) GTEST_SKIP() << tool << " is not installed";
    }
    const std::string folder = scratch_ + "/my pictures";
    RunShell("mkdir -p \"$1\" && cp \"$2\" \"$1/\"",
             {folder, InstalledPrefix() + "/share/doc/picvue/examples/samples/TESTCARD.MGE"});
    const std::string script =
        std::string(kOnAnXServer) +
        "PATH=\"$prefix/bin:$PATH\" gio launch \"$prefix/share/applications/picvue.desktop\" \"$folder/TESTCARD.MGE\" || exit 1\n"
        "wait_for 'xdotool search --onlyvisible --class picvue' || { echo 'no window opened'; exit 1; }\n"
        "window=$(xdotool search --onlyvisible --class picvue | head -n 1)\n"
        "wait_for 'xdotool search --onlyvisible --class picvue && timeout 10 import -window $window \"$scratch/shot.png\" &&\n"
        "          [ $(convert \"$scratch/shot.png\" -format %k info:) -ge 16 ]' ||\n"
        "  { echo 'the window never showed the sixteen colours'; exit 1; }\n"
        "xdotool search --onlyvisible --class picvue >/dev/null || { echo 'the window closed without a key'; exit 1; }\n"
        "xdotool mousemove --window $window 20 20 key space 2>/dev/null\n"
        "wait_for '! xdotool search --onlyvisible --class picvue' || { echo 'the window stayed after a key'; exit 1; }\n";
    const ProgramResult shown = RunShell(script, {InstalledPrefix(), folder, scratch_});
    EXPECT_EQ(shown.exitCode, 0) << shown.out << shown.err;
}

// A double-click on an uncompressed picture, which the Tandy look refuses as the DOS program does:
// the launched entry browses it, in the native look, and says so in the window's title and in its
// status line below the picture (the screenshot is kept as shot.png for a person to look at).
TEST_F(Desktop, LaunchedEntryShowsAnUncompressedPictureInTheNativeLookWithItsNote) {
    for (const char* tool : {"Xvfb", "xdotool", "import", "convert"}) {
        if (RunShell("command -v \"$1\"", {tool}).exitCode != 0) GTEST_SKIP() << tool << " is not installed";
    }
    const std::string folder = scratch_ + "/downloaded pictures";
    RunShell("mkdir -p \"$1\"", {folder});
    // Palette bytes of eight RGB-monitor colours, palette type 0, compression 1 (uncompressed), the
    // title "DRAGON"; then 32000 data bytes: eight vertical bands, two pixels a byte.
    std::string picture(51, '\0');
    const uint8_t palette[8] = {0, 9, 18, 27, 36, 45, 54, 63};
    for (int k = 0; k < 8; ++k) picture[1 + k] = static_cast<char>(palette[k]);
    picture[18] = 1;                   // position 19
    picture.replace(19, 6, "DRAGON");  // positions 20 on
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 160; ++x) picture += static_cast<char>((x / 20) * 0x11);
    }
    WriteText(folder + "/DRAGON1.MGE", picture);
    const std::string script =
        std::string(kOnAnXServer) +
        "cd /\n"
        "PATH=\"$prefix/bin:$PATH\" gio launch \"$prefix/share/applications/picvue.desktop\" \"$folder/DRAGON1.MGE\" || exit 1\n"
        "wait_for 'xdotool search --onlyvisible --class picvue' || { echo 'no window opened'; exit 1; }\n"
        "window=$(xdotool search --onlyvisible --class picvue | head -n 1)\n"
        // The window may map before the picture's title is given to it.
        "wait_for 'xdotool getwindowname $window | grep -q \"Tandy look\"' || true\n"
        "xdotool getwindowname $window\n"
        "wait_for 'timeout 10 import -window $window \"$scratch/shot.png\" &&\n"
        "          [ $(convert \"$scratch/shot.png\" -format %k info:) -ge 9 ]' ||\n"
        "  { echo 'the window never showed the eight bands and the note'; exit 1; }\n"
        "xdotool mousemove --window $window 20 20 key q 2>/dev/null\n"
        "wait_for '! xdotool search --onlyvisible --class picvue' || { echo 'the window stayed after q'; exit 1; }\n";
    const ProgramResult shown = RunShell(script, {InstalledPrefix(), folder, scratch_});
    ASSERT_EQ(shown.exitCode, 0) << shown.out << shown.err;
    // (The launched picvue shares the launcher's output: its bell may come first.)
    EXPECT_NE(shown.out.find(
                  "picvue: 1/1 [native] refused by the Tandy look \xC2\xB7 DRAGON1.MGE \xE2\x80\x94 DRAGON\n"),
              std::string::npos)
        << shown.out;
    // The status line's text, in the bottom rows of the 800 x 600 window: light grey ink on black.
    const ProgramResult ink =
        RunShell("convert \"$1/shot.png\" -crop 800x10+0+590 -format %c histogram:info:", {scratch_});
    EXPECT_NE(ink.out.find("#C0C0C0"), std::string::npos) << ink.out;
    std::string keep = std::getenv("PICVUE_KEEP_SHOT") != nullptr ? std::getenv("PICVUE_KEEP_SHOT") : "";
    if (!keep.empty()) RunShell("cp \"$1/shot.png\" \"$2\"", {scratch_, keep});
}

// The Exec line as a file manager runs it: split on blanks, %i %o %s replaced.
TEST_F(Desktop, ThumbnailerWritesAPngOfTheRequestedSize) {
    std::string exec;
    std::istringstream lines(ReadText(InstalledPrefix() + "/share/thumbnailers/picvue.thumbnailer"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
    }
    ASSERT_FALSE(exec.empty());
    for (const int size : {128, 256}) {
        const std::string output = scratch_ + "/thumb-" + std::to_string(size) + ".png";
        std::vector<std::string> words;
        std::istringstream split(exec);
        for (std::string word; split >> word;) {
            if (word == "%i") word = InstalledPrefix() + "/share/doc/picvue/examples/samples/CARD320.MGE";
            if (word == "%o") word = output;
            if (word == "%s") word = std::to_string(size);
            words.push_back(word);
        }
        ProgramRun run;
        run.arguments.assign(words.begin() + 1, words.end());
        const ProgramResult made = RunWithTreesHidden(InstalledPrefix() + "/bin/" + words[0], run);
        ASSERT_EQ(made.exitCode, 0) << Describe(made);
        IndexedPng png;
        std::string error;
        ASSERT_TRUE(ReadIndexedPng(output, png, error)) << error;
        EXPECT_EQ(png.width, static_cast<uint32_t>(size));
        EXPECT_EQ(png.height, static_cast<uint32_t>(size * 3 / 4));
    }
}

}  // namespace
