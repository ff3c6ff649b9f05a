// install_deps_test.cpp — tools/install-deps waits while another apt holds a lock and installs
// every listed package, against a stand-in apt-get that answers as apt-get does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/install/install_test_support.h"

namespace {

// The stand-in: `update` fails as a locked apt-get does for the first LOCKED_UPDATES calls (or
// fails otherwise when UPDATE_FAILS is set); `install` succeeds. Every call is written to calls.
const char kFakeAptGet[] =
    "#!/bin/sh\n"
    "echo \"$*\" >> \"$FAKE_DIR/calls\"\n"
    "case \" $* \" in *' update '*)\n"
    "  n=$(grep -c ' update' \"$FAKE_DIR/calls\")\n"
    "  if [ -n \"$UPDATE_FAILS\" ]; then echo 'E: The repository does not have a Release file.' >&2; exit 100; fi\n"
    "  if [ \"$n\" -le \"$LOCKED_UPDATES\" ]; then\n"
    "    echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)' >&2\n"
    "    echo 'E: Unable to lock directory /var/lib/apt/lists/' >&2; exit 100\n"
    "  fi ;;\n"
    "esac\n"
    "exit 0\n";

class InstallDeps : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        WriteText(scratch_ + "/apt-get", kFakeAptGet, true);
    }

    ProgramResult Run(std::vector<std::pair<std::string, std::string>> environment) {
        ProgramRun run;
        run.environment = std::move(environment);
        run.environment.emplace_back("PATH", scratch_ + ":/usr/bin:/bin");
        run.environment.emplace_back("FAKE_DIR", scratch_);
        return RunProgram(std::string(PICVUE_SOURCE_DIR) + "/tools/install-deps", run);
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        std::istringstream lines(ReadText(scratch_ + "/calls"));
        for (std::string line; std::getline(lines, line);) calls.push_back(line);
        return calls;
    }
};

TEST_F(InstallDeps, WaitsForTheListsLockThenInstallsEveryListedPackage) {
    const ProgramResult result = Run({{"LOCKED_UPDATES", "2"}});
    ASSERT_EQ(result.exitCode, 0) << Describe(result);
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 4u) << ReadText(scratch_ + "/calls");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[i].find("update"), calls[i].size() - 6) << calls[i];
    // The install waits for dpkg's lock itself, and asks for every package of the list.
    const std::string& install = calls[3];
    EXPECT_EQ(install.rfind("-o DPkg::Lock::Timeout=", 0), 0u) << install;
    std::istringstream list(ReadText(std::string(PICVUE_SOURCE_DIR) + "/tools/debian-packages.txt"));
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        EXPECT_NE((install + " ").find(" " + line + " "), std::string::npos) << line << " is not installed";
    }
    EXPECT_NE(result.err.find("waiting for another apt"), std::string::npos) << result.err;
}

TEST_F(InstallDeps, AnotherUpdateFailureEndsAtOnceWithApts) {
    const ProgramResult result = Run({{"LOCKED_UPDATES", "0"}, {"UPDATE_FAILS", "1"}});
    EXPECT_EQ(result.exitCode, 100);
    EXPECT_EQ(Calls().size(), 1u) << "tried again, or installed, after an update that failed for good";
    EXPECT_NE(result.err.find("does not have a Release file"), std::string::npos);
}

TEST_F(InstallDeps, GivesUpWithOneLineWhenTheLockIsNeverReleased) {
    const ProgramResult result = Run({{"LOCKED_UPDATES", "1000"}, {"PICVUE_APT_LOCK_TIMEOUT", "2"}});
    EXPECT_EQ(result.exitCode, 100);
    EXPECT_NE(result.err.find("install-deps: the package lists are still locked by another apt after 2 s\n"),
              std::string::npos)
        << result.err;
    for (const std::string& call : Calls()) EXPECT_EQ(call.find("install"), std::string::npos) << call;
}

}  // namespace
