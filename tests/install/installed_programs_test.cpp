// installed_programs_test.cpp — the installed programs, copied away from where they were installed,
// run with the source and build trees hidden: each does its job on a shipped sample exactly as the
// built one does, and every file the install promises is in its place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/install/install_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/indexed_png.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string Examples() { return InstalledPrefix() + "/share/doc/picvue/examples"; }

class Installed : public ScratchFolderTest {
protected:
    // Runs `program` both ways: installed with the trees hidden, and as built; each in a folder of
    // its own holding a copy of `inputs` (from the installed examples).
    struct Both {
        ProgramResult installed, built;
        std::string installedDir, builtDir;
    };
    Both RunBoth(const std::string& program, const std::vector<std::string>& inputs, ProgramRun run) {
        Both both;
        both.installedDir = scratch_ + "/installed";
        both.builtDir = scratch_ + "/built";
        for (const std::string& dir : {both.installedDir, both.builtDir}) {
            RunShell("mkdir -p \"$1\" && for f in \"$@\"; do [ \"$f\" = \"$1\" ] || cp \"$f\" \"$1\"/; done", [&] {
                std::vector<std::string> args = {dir};
                for (const std::string& in : inputs) args.push_back(Examples() + "/" + in);
                return args;
            }());
        }
        run.directory = both.installedDir;
        both.installed = RunWithTreesHidden(InstalledBinary(program), run);
        run.directory = both.builtDir;
        both.built = RunProgram(BuiltBinary(program), run);
        return both;
    }
};

TEST_F(Installed, TheSourceAndBuildTreesAreEmptyWhereTheProgramsRun) {
    ProgramRun run;
    run.arguments = {"-c", "ls -A \"$HIDE_SOURCE\" \"$HIDE_BUILD\" | grep -v ':$' | grep -c ."};
    const ProgramResult listed = RunWithTreesHidden("/bin/sh", run);
    EXPECT_EQ(listed.out, "0\n") << Describe(listed);
}

// One run of each program on a shipped sample or example: the file it writes must be the built
// program's byte for byte, and what it prints the same.
struct SampleRun {
    std::string program;
    std::vector<std::string> inputs;  // copied from the installed examples
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;  // settings given
    std::string written;                                           // the file it writes
};

void PrintTo(const SampleRun& run, std::ostream* out) { *out << run.program << " " << run.written; }

class InstalledSample : public Installed, public ::testing::WithParamInterface<SampleRun> {};

TEST_P(InstalledSample, WritesWhatTheBuiltProgramWrites) {
    const SampleRun& c = GetParam();
    ProgramRun run;
    run.arguments = c.arguments;
    run.environment = c.environment;
    const Both both = RunBoth(c.program, c.inputs, run);
    ASSERT_EQ(both.installed.exitCode, 0) << Describe(both.installed);
    EXPECT_EQ(both.installed.out, both.built.out);
    const std::vector<uint8_t> written = ReadFileBytes(both.installedDir + "/" + c.written);
    ASSERT_FALSE(written.empty()) << c.written << " was not written";
    EXPECT_EQ(written, ReadFileBytes(both.builtDir + "/" + c.written));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, InstalledSample,
    ::testing::Values(
        SampleRun{"picvue",
                  {"samples/TESTCARD.MGE"},
                  {"testcard"},
                  {{"PICVUE_DISPLAY", "png:screen.png"}},
                  "screen.png"},
        SampleRun{"mgeconv", {"samples/SUNSET.MGE"}, {"--look", "tandy", "SUNSET.MGE"}, {}, "SUNSET-tandy.png"},
        SampleRun{"picvue-script",
                  {"scripts/clock.pvs"},
                  {"clock.pvs"},
                  {{"PICVUE_DISPLAY", "png:clock.png"}, {"PICVUE_PNG_SHAPE", "square"}},
                  "clock.png"},
        SampleRun{"mgewrite", {}, {"-o", "CARD.MGE", "--pattern", "testcard", "--title", "TEST CARD"}, {}, "CARD.MGE"}),
    [](const auto& info) { return picvue::test::PhraseName(info.param.program); });

// The viewer's screen is the test card, and mgewrite's card is the shipped sample.
TEST_F(Installed, PicvueShowsTheTestCardAndMgewriteWritesTheSample) {
    ProgramRun run;
    run.arguments = {"testcard"};
    run.environment = {{"PICVUE_DISPLAY", "png:screen.png"}};
    const Both picvue = RunBoth("picvue", {"samples/TESTCARD.MGE"}, run);
    IndexedPng png;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(picvue.installedDir + "/screen.png", png, error)) << error;
    EXPECT_EQ(png.width, 160u);
    EXPECT_EQ(png.height, 200u);
    run.arguments = {"-o", "CARD.MGE", "--pattern", "testcard", "--palette-type", "0", "--title", "TEST CARD"};
    run.environment.clear();
    const Both mgewrite = RunBoth("mgewrite", {}, run);
    EXPECT_EQ(ReadFileBytes(mgewrite.installedDir + "/CARD.MGE"), ReadFileBytes(Examples() + "/samples/TESTCARD.MGE"));
}

// The README's example, as it stands there: the clock as a viewer sees it, square pixels at 4:3,
// each of mode 8's pixels (as the default shape writes them) five across and three down.
TEST_F(Installed, TheReadmeScriptExampleWritesTheScreenAtFourByThree) {
    const std::string folder = scratch_ + "/readme";
    ProgramRun run;
    run.arguments = {
        "-c",
        "mkdir -p \"$1\" && cd \"$1\" && PATH=\"$2/bin:$PATH\" PICVUE_DISPLAY=png:clock.png "
        "PICVUE_PNG_SHAPE=square picvue-script \"$2\"/share/doc/picvue/examples/scripts/clock.pvs && "
        "PICVUE_DISPLAY=png:pixels.png \"$2\"/bin/picvue-script \"$2\"/share/doc/picvue/examples/scripts/clock.pvs",
        "sh", folder, InstalledPrefix()};
    const ProgramResult ran = RunWithTreesHidden("/bin/sh", run);
    ASSERT_EQ(ran.exitCode, 0) << Describe(ran);
    IndexedPng png;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(folder + "/clock.png", png, error)) << error;
    EXPECT_EQ(png.width, 800u);
    EXPECT_EQ(png.height, 600u);
    EXPECT_TRUE(png.hasPhys && png.physX == png.physY);
    IndexedPng pixels;
    ASSERT_TRUE(ReadIndexedPng(folder + "/pixels.png", pixels, error)) << error;
    ASSERT_EQ(pixels.width, 160u);
    ASSERT_EQ(pixels.height, 200u);
    EXPECT_EQ(png.palette, pixels.palette);
    for (uint32_t y = 0; y < png.height; ++y) {
        for (uint32_t x = 0; x < png.width; ++x) ASSERT_EQ(png.at(x, y), pixels.at(x / 5, y / 3)) << x << "," << y;
    }
}

TEST_F(Installed, EveryProgramAnswersHelpWithTheTreesHidden) {
    for (const std::string& program : Programs()) {
        ProgramRun run;
        run.arguments = {"--help"};
        const ProgramResult help = RunWithTreesHidden(InstalledBinary(program), run);
        EXPECT_EQ(help.exitCode, 0) << program << ": " << Describe(help);
        EXPECT_EQ(help.out, HelpOf(program)) << program;
    }
}

// Where each part of the install lands under the prefix.
TEST(InstalledLayout, EveryPartIsInItsPlace) {
    const char* const kFiles[] = {
        "bin/picvue",
        "bin/mgeconv",
        "bin/picvue-script",
        "bin/mgewrite",
        "share/man/man1/picvue.1.gz",
        "share/man/man1/mgeconv.1.gz",
        "share/man/man1/picvue-script.1.gz",
        "share/man/man1/mgewrite.1.gz",
        "share/bash-completion/completions/picvue",
        "share/bash-completion/completions/mgeconv",
        "share/bash-completion/completions/picvue-script",
        "share/bash-completion/completions/mgewrite",
        "share/zsh/vendor-completions/_picvue",
        "share/mime/packages/picvue.xml",
        "share/applications/picvue.desktop",
        "share/thumbnailers/picvue.thumbnailer",
        "share/picvue/dos/dos.md",
        "share/doc/picvue/examples/samples/TESTCARD.MGE",
        "share/doc/picvue/examples/samples/COMPOSIT.MGE",
        "share/doc/picvue/examples/samples/SUNSET.MGE",
        "share/doc/picvue/examples/samples/CARD320.MGE",
        "share/doc/picvue/examples/scripts/clock.pvs",
    };
    for (const char* file : kFiles) {
        struct stat info {};
        EXPECT_EQ(stat((InstalledPrefix() + "/" + file).c_str(), &info), 0) << file << " is not installed";
    }
    // The DOS programs, when this build made them, are the ones it made.
    const std::string dosImages = PICVUE_DOS_IMAGE_DIR;
    if (dosImages.empty()) return;
    for (const char* image : {"PICVUE.COM", "RUNNER.COM"}) {
        const std::vector<uint8_t> installed = ReadFileBytes(InstalledPrefix() + "/share/picvue/dos/" + image);
        EXPECT_FALSE(installed.empty()) << image << " is not installed";
        EXPECT_EQ(installed, ReadFileBytes(dosImages + "/" + image)) << image;
    }
}

// The page, when this build made it, is installed whole and is served from where it lies: a static
// server on the installed folder hands out every file the page loads and an example script, as the
// README's command does.
TEST(InstalledLayout, ThePageIsServedFromItsInstalledFolder) {
    const std::string built = PICVUE_WEB_DIR;
    if (built.empty()) GTEST_SKIP() << "this build made no page (clang-14 for wasm32 missing)";
    struct stat status;
    const std::string folder = InstalledPrefix() + "/share/picvue/web";
    // Every file the page loads, the maker's module too when this build made it.
    std::vector<std::string> files = {"index.html",    "picvue.js",    "picvue.wasm",         "containers.js",
                                      "shown_name.js", "mge_maker.js", "mge_maker_worker.js", "examples/clock.pvs"};
    if (stat((built + "/mge-maker.wasm").c_str(), &status) == 0) files.push_back("mge-maker.wasm");
    std::string names;
    for (const std::string& file : files) names += " " + file;
    for (const std::string& file : files) {
        const std::vector<uint8_t> installed = ReadFileBytes(folder + "/" + file);
        EXPECT_FALSE(installed.empty()) << file << " is not installed";
        EXPECT_EQ(installed, ReadFileBytes(built + "/" + file)) << file;
    }
    // python3 -m http.server --bind 127.0.0.1 --directory DIR PORT, on a port of its own, then
    // each file fetched back over HTTP.
    ScratchFolder scratch;
    const ProgramResult served = RunShell(
        "python3 -u -m http.server --bind 127.0.0.1 --directory \"$1\" 0 >\"$2/server.log\" 2>&1 & server=$!; "
        "trap 'kill $server' EXIT; "
        "for i in $(seq 100); do port=$(sed -n 's/.*port \\([0-9]*\\).*/\\1/p' \"$2/server.log\"); "
        "[ -n \"$port\" ] && break; sleep 0.1; done; "
        "for f in $3; do "
        "python3 -c 'import sys, urllib.request; sys.stdout.write(str(len(urllib.request.urlopen(sys.argv[1]).read())) + \"\\n\")' "
        "\"http://127.0.0.1:$port/$f\" || exit 1; done",
        {folder, scratch.path(), names});
    ASSERT_EQ(served.exitCode, 0) << Describe(served);
    std::string expected;
    for (const std::string& file : files) {
        expected += std::to_string(ReadFileBytes(folder + "/" + file).size()) + "\n";
    }
    EXPECT_EQ(served.out, expected);
}

}  // namespace
