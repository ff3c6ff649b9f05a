// install_test_support.h — the installed copy under test, runs with the source and build trees
// hidden from the program, and the words a --help lists that its man page and completion must know.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

// The folder the installed prefix was copied to (by the install_into_prefix test), with bin/, share/.
std::string InstalledPrefix();
std::string InstalledBinary(const std::string& program);

// Runs `program` in a mount namespace where the source tree and the build tree are empty folders,
// so that anything it would read from them is gone.
ProgramResult RunWithTreesHidden(const std::string& program, const ProgramRun& run);

// Runs `script` with /bin/sh -c; `arguments` become $1, $2, ...
ProgramResult RunShell(const std::string& script, const std::vector<std::string>& arguments = {},
                       const std::string& directory = "");

// A whole text file; empty when it cannot be read.
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text, bool executable = false);

// The options a help text names anywhere ("-o", "--look": a dash or two, then a letter, not inside
// a word) and its settings ("PICVUE_DISPLAY"), each once, in order of appearance.
std::vector<std::string> HelpOptions(const std::string& help);
std::vector<std::string> HelpSettings(const std::string& help);

// What `program --help` prints (the program as built).
std::string HelpOf(const std::string& program);

// The programs, and where the build put each.
const std::vector<std::string>& Programs();
std::string BuiltBinary(const std::string& program);

// A test with a new empty folder of its own, `scratch_`, removed with everything in it afterwards.
class ScratchFolderTest : public ::testing::Test {
protected:
    ScratchFolder folder_;
    const std::string scratch_ = folder_.path();
};
