// command_choice_test.cpp — which command lines stay the DOS program's and which are taken as Linux paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/command_choice.h"
#include "platform/host/dos_files/dos_files_host.h"
#include "platform/host/program_host.h"
#include "tests/support/scratch_folder.h"

namespace {

class CommandChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_.Write("PIC.MGE");
        scratch_.Write("long name picture.mge");
        scratch_.Write("A.MGEX");
        scratch_.Write("pics/a.mge");
        scratch_.Write("pics/b.MGE");
        scratch_.MakeFolder("empty");
        ASSERT_TRUE(SetDriveRoot(scratch_.path()));
    }

    // The Linux paths taken, or nullopt-like {"DOS"} when the command line stays the DOS program's.
    std::vector<std::string> Choice(const std::vector<std::string>& arguments, bool faultSet = false) {
        std::vector<std::string> words = {"picvue"};
        for (const std::string& a : arguments) words.push_back(a.empty() || a[0] == '/' ? a : scratch_ / (a));
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        SetCommandArguments(static_cast<int>(argv.size()), argv.data());
        const CommandChoice choice = ChooseCommand(static_cast<int>(argv.size()), argv.data(), faultSet);
        if (!choice.linuxPaths) return {"DOS"};
        std::vector<std::string> pictures = choice.listing.pictures;
        for (std::string& p : pictures) p = p.substr(scratch_.path().size() + 1);
        return pictures;
    }

    // As Choice, with the arguments as typed in drive C: (relative to the process's folder, which
    // the test moves there).
    std::vector<std::string> ChoiceTyped(const std::vector<std::string>& arguments) {
        std::vector<std::string> words = {"picvue"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        SetCommandArguments(static_cast<int>(argv.size()), argv.data());
        const std::string before = std::getenv("PWD") != nullptr ? std::getenv("PWD") : "/";
        if (chdir(scratch_.path().c_str()) != 0) return {"chdir failed"};
        const CommandChoice choice = ChooseCommand(static_cast<int>(argv.size()), argv.data(), false);
        if (chdir(before.c_str()) != 0) return {"chdir back failed"};
        if (!choice.linuxPaths) return {"DOS"};
        std::vector<std::string> taken = choice.listing.pictures;
        if (choice.listing.pictures.empty()) taken.push_back("no pictures");
        return taken;
    }

    ScratchFolder scratch_;
};

const std::vector<std::string> kDos = {"DOS"};

TEST_F(CommandChoiceTest, WhatTheDosReadingFindsStaysTheDosProgramsCommandLine) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"?"},
                                               {"/?"},
                                               {"PIC"},
                                               {"pic"},
                                               {"pic.mge"},
                                               {"PIC.MGE"},
                                               {"  pic"},
                                               {"what?"},
                                               {"missing.mge"},
                                               {"-r"},
                                               {"pics/a"},
                                               {"./PIC.MGE"},
                                               {"PIC.MGE", "missing.mge"}}) {
        EXPECT_EQ(ChoiceTyped(arguments), kDos) << ::testing::PrintToString(arguments);
    }
}

TEST_F(CommandChoiceTest, LinuxPathsWhenTheDosReadingFindsNothingOrTheyAreLinuxForms) {
    struct Case {
        std::vector<std::string> typed;
        std::vector<std::string> pictures;
    };
    for (const Case& c : std::vector<Case>{
             {{"long name picture.mge"}, {"long name picture.mge"}},
             {{"A.MGEX"}, {"A.MGEX"}},  // the DOS reading forms A..MGE, a bad name
             {{"pics"}, {"pics/a.mge", "pics/b.MGE"}},
             {{"./"}, {"./PIC.MGE", "./long name picture.mge"}},
             {{"PIC.MGE", "pics/b.MGE"}, {"PIC.MGE", "pics/b.MGE"}},
             {{"PIC.MGE", "long name picture.mge"}, {"PIC.MGE", "long name picture.mge"}},
             {{"empty"}, {"no pictures"}},
             {{"empty/"}, {"no pictures"}},
             {{"."}, {"./PIC.MGE", "./long name picture.mge"}},
             {{"pics/.."}, {"pics/../PIC.MGE", "pics/../long name picture.mge"}},
             {{"pics", "."}, {"pics/a.mge", "pics/b.MGE", "./PIC.MGE", "./long name picture.mge"}},
             {{"sub dir/nonexist.mge"}, {"no pictures"}},
             {{"-r", "pics"}, {"pics/a.mge", "pics/b.MGE"}},
         }) {
        EXPECT_EQ(ChoiceTyped(c.typed), c.pictures) << ::testing::PrintToString(c.typed);
    }
}

TEST_F(CommandChoiceTest, AbsolutePathsAndLongCommandLines) {
    EXPECT_EQ(Choice({"long name picture.mge"}), std::vector<std::string>{"long name picture.mge"});
    // An absolute path is a Linux path even where the DOS reading would find a file (drive C: is
    // the folder picvue runs in, which here is "/"): a launcher's picture is browsed, not run on DOS.
    EXPECT_EQ(Choice({"PIC.MGE"}), std::vector<std::string>{"PIC.MGE"});
    // More than the 255 characters a command tail holds: the DOS reading finds nothing.
    std::vector<std::string> many(40, "pics/a.mge");
    EXPECT_EQ(Choice(many).size(), 40u);
}

TEST_F(CommandChoiceTest, AFaultSettingKeepsTheDosProgram) { EXPECT_EQ(Choice({"long name picture.mge"}, true), kDos); }

}  // namespace
