// check_format_test.cpp — tools/check-format on files of a scratch git tree: a file off the style fails it, one in it passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Two spellings of one function: in the tree's style, and off it.
const std::string kKept = "// kept.cpp — in the style.\nint Twice(int value) { return value * 2; }\n";
const std::string kOff = "// off.cpp — off the style.\nint  Twice( int value ){\n  return value*2;}\n";

// A git tree of its own holding the script and the style, with one commit.
struct ScratchTree {
    ScratchFolder folder;
    ScratchTree() {
        fs::create_directories(folder / "tools");
        fs::copy_file(std::string(PICVUE_SOURCE_DIR) + "/tools/check-format", folder / "tools/check-format");
        fs::copy_file(std::string(PICVUE_SOURCE_DIR) + "/.clang-format", folder / ".clang-format");
        folder.Write("kept.cpp", kKept);
        Git({"init", "-q", "-b", "main"});
        Git({"add", "."});
        Git({"-c", "user.name=t", "-c", "user.email=t@t", "commit", "-q", "-m", "start"});
    }
    void Git(const std::vector<std::string>& arguments) const {
        ProgramRun run;
        run.arguments = arguments;
        run.directory = folder.path();
        const ProgramResult result = RunProgram("/usr/bin/git", run);
        ASSERT_TRUE(result.exited && result.exitCode == 0) << Describe(result);
    }
    ProgramResult Check(const std::vector<std::string>& arguments) const {
        ProgramRun run;
        run.arguments = arguments;
        run.directory = folder.path();
        return RunProgram(folder / "tools/check-format", run);
    }
};

TEST(CheckFormat, NamedFilesPassInTheStyleAndFailOffIt) {
    ScratchTree tree;
    tree.folder.Write("off.cpp", kOff);
    const ProgramResult kept = tree.Check({tree.folder / "kept.cpp"});
    EXPECT_EQ(kept.exitCode, 0) << Describe(kept);
    const ProgramResult off = tree.Check({tree.folder / "kept.cpp", tree.folder / "off.cpp"});
    EXPECT_EQ(off.exitCode, 1) << Describe(off);
    EXPECT_NE(off.err.find("off.cpp"), std::string::npos) << off.err;
    EXPECT_EQ(off.err.find("kept.cpp"), std::string::npos) << off.err;
    EXPECT_EQ(tree.Check({tree.folder / "missing.cpp"}).exitCode, 2);
    EXPECT_EQ(tree.Check({"--frobnicate"}).exitCode, 2);
}

// Against a base, only the C++ files changed since it are checked, committed or not.
TEST(CheckFormat, ABaseChecksTheFilesChangedSinceIt) {
    ScratchTree tree;
    const ProgramResult nothing = tree.Check({"--base", "main"});
    EXPECT_EQ(nothing.exitCode, 0) << Describe(nothing);

    tree.Git({"checkout", "-q", "-b", "work"});
    tree.folder.Write("notes.txt", "int  x;\n");  // not C++: never checked
    tree.folder.Write("kept.cpp", kKept + "int Thrice(int value) { return value * 3; }\n");
    const ProgramResult inStyle = tree.Check({"--base", "main"});
    EXPECT_EQ(inStyle.exitCode, 0) << Describe(inStyle);

    tree.folder.Write("off.cpp", kOff);
    tree.Git({"add", "off.cpp"});
    const ProgramResult uncommitted = tree.Check({"--base", "main"});
    EXPECT_EQ(uncommitted.exitCode, 1) << Describe(uncommitted);
    tree.Git({"-c", "user.name=t", "-c", "user.email=t@t", "commit", "-q", "-am", "off"});
    const ProgramResult committed = tree.Check({"--base", "main"});
    EXPECT_EQ(committed.exitCode, 1) << Describe(committed);
    EXPECT_NE(committed.err.find("off.cpp"), std::string::npos) << committed.err;

    tree.Git({"rm", "-q", "off.cpp", "kept.cpp"});  // deleted files, one there at the base: not looked for
    const ProgramResult deleted = tree.Check({"--base", "main"});
    EXPECT_EQ(deleted.exitCode, 0) << Describe(deleted);
    EXPECT_EQ(tree.Check({"--base", "no-such-branch"}).exitCode, 2);
}

}  // namespace
