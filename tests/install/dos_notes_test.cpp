// dos_notes_test.cpp — the DOS notes as installed: every installed path they name is there, and
// the example scripts they list are the ones installed, each with a name DOS shows as it is (8.3).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/install/install_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(DosNotes, EveryInstalledPathTheyNameIsThere) {
    const std::string notes = ReadText(InstalledPrefix() + "/share/picvue/dos/dos.md");
    ASSERT_FALSE(notes.empty()) << "share/picvue/dos/dos.md is not installed";
    const std::regex path("`(share/[A-Za-z0-9_./-]+)`");
    int named = 0;
    for (std::sregex_iterator it(notes.begin(), notes.end(), path), end; it != end; ++it, ++named) {
        EXPECT_TRUE(fs::exists(InstalledPrefix() + "/" + (*it)[1].str()))
            << (*it)[1].str() << " is named but not installed";
    }
    EXPECT_GE(named, 5);
}

TEST(DosNotes, TheScriptsTheyListAreTheInstalledOnesWithEightThreeNames) {
    const std::string notes = ReadText(InstalledPrefix() + "/share/picvue/dos/dos.md");
    std::set<std::string> listed;
    const std::regex name("`([A-Z0-9_]{1,8}\\.PVS)`");
    for (std::sregex_iterator it(notes.begin(), notes.end(), name), end; it != end; ++it) listed.insert((*it)[1].str());
    std::set<std::string> installed;
    for (const auto& entry : fs::directory_iterator(InstalledPrefix() + "/share/doc/picvue/examples/scripts")) {
        const std::string file = entry.path().filename().string();
        const std::string stem = entry.path().stem().string();
        EXPECT_TRUE(stem.size() <= 8 && entry.path().extension() == ".pvs" &&
                    std::all_of(stem.begin(), stem.end(),
                                [](char c) { return std::islower(c) || std::isdigit(c) || c == '_'; }))
            << file << " is no 8.3 name";
        installed.insert(Upper(file));
    }
    EXPECT_EQ(listed, installed);
}

}  // namespace
