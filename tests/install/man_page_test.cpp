// man_page_test.cpp — each program's man page names every option and setting its --help lists
// (read now, so a new option without its man entry fails), and renders with no warnings.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/install/install_test_support.h"
#include "tests/support/case_name.h"

namespace {

// The man page's text with the roff escapes that can sit inside an option taken out: "\-" is a
// hyphen, "\fB" and the like change font, "\&" is nothing.
std::string PlainManText(const std::string& roff) {
    std::string text;
    for (size_t i = 0; i < roff.size(); ++i) {
        if (roff[i] == '\\' && i + 1 < roff.size()) {
            const char next = roff[i + 1];
            if (next == '-') {
                text += '-';
                ++i;
                continue;
            }
            if (next == '&') {
                ++i;
                continue;
            }
            if (next == 'f' && i + 2 < roff.size()) {
                i += 2;
                continue;
            }
        }
        text += roff[i];
    }
    return text;
}

// True when `word` stands in `text` as a whole word (no letter, digit, '-' or '_' joined to it).
bool HasWord(const std::string& text, const std::string& word) {
    auto joins = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; };
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && joins(text[at - 1]);
        const bool after = at + word.size() < text.size() && joins(text[at + word.size()]);
        if (!before && !after) return true;
    }
    return false;
}

std::string BuiltManPage(const std::string& program) { return std::string(PICVUE_MAN_DIR) + "/" + program + ".1"; }

class ManPage : public ::testing::TestWithParam<std::string> {};

TEST_P(ManPage, NamesEveryOptionAndSettingItsHelpLists) {
    const std::string help = HelpOf(GetParam());
    ASSERT_FALSE(help.empty()) << GetParam() << " --help printed nothing";
    const std::string page = PlainManText(ReadText(BuiltManPage(GetParam())));
    ASSERT_FALSE(page.empty()) << "no man page at " << BuiltManPage(GetParam());
    for (const std::string& option : HelpOptions(help)) {
        EXPECT_TRUE(HasWord(page, option)) << GetParam() << " --help lists " << option << ", its man page does not";
    }
    for (const std::string& setting : HelpSettings(help)) {
        EXPECT_TRUE(HasWord(page, setting)) << GetParam() << " --help lists " << setting << ", its man page does not";
    }
}

// Every key the README's table of the browse's keys lists is in picvue's man page (read now, so a
// key added to one and not the other fails).
TEST(PicvueManPage, ListsEveryKeyTheReadmeLists) {
    const std::string readme = ReadText(std::string(PICVUE_SOURCE_DIR) + "/README.md");
    const std::string page = PlainManText(ReadText(BuiltManPage("picvue")));
    size_t at = readme.find("| key | does |\n|---|---|\n");
    ASSERT_NE(at, std::string::npos) << "no table of keys in the README";
    at = readme.find('\n', readme.find('\n', at) + 1) + 1;
    int keys = 0;
    for (size_t end; at < readme.size() && readme[at] == '|'; at = end + 1) {
        end = readme.find('\n', at);
        const std::string cell = readme.substr(at + 2, readme.find(" |", at + 1) - at - 2);
        std::string key;
        for (size_t i = 0; i <= cell.size(); ++i) {
            const bool split = i == cell.size() || cell.compare(i, 2, ", ") == 0 || cell.compare(i, 3, " / ") == 0;
            if (!split) {
                if (cell[i] != '`') key += cell[i];
                continue;
            }
            if (!key.empty()) {
                ++keys;
                EXPECT_TRUE(HasWord(page, key)) << "the man page does not name the key " << key;
            }
            key.clear();
            i += i < cell.size() && cell[i] == ',' ? 1 : (i < cell.size() ? 2 : 0);
        }
    }
    EXPECT_GT(keys, 0) << "no keys read from the README's table";
}

TEST_P(ManPage, RendersWithGroffWithNoWarnings) {
    const ProgramResult groff = RunShell("groff -ww -man -Tutf8 -z \"$1\"", {BuiltManPage(GetParam())});
    EXPECT_EQ(groff.exitCode, 0) << Describe(groff);
    EXPECT_EQ(groff.err, "");
}

// The installed, compressed page as man shows it: its NAME line, and no warning on the way.
TEST_P(ManPage, InstalledPageShowsWithManWithNoWarnings) {
    const std::string installed = InstalledPrefix() + "/share/man/man1/" + GetParam() + ".1.gz";
    const ProgramResult man = RunShell("MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -P cat -l \"$1\"", {installed});
    EXPECT_EQ(man.exitCode, 0) << Describe(man);
    EXPECT_EQ(man.err, "");
    EXPECT_NE(man.out.find("NAME\n       " + GetParam() + " "), std::string::npos) << man.out.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(Programs, ManPage, ::testing::ValuesIn(Programs()),
                         [](const auto& info) { return picvue::test::PhraseName(info.param); });

// The toolkit's reference: a section of the man page and of docs/toolkit.md for every operation
// graphics.h declares (read now, so a new operation without its reference fails).
TEST(ToolkitReference, EveryOperationHasItsEntryInTheManPageAndTheMarkdown) {
    const std::string header = ReadText(std::string(PICVUE_SOURCE_DIR) + "/graphics/graphics.h");
    const std::string page = PlainManText(ReadText(std::string(PICVUE_MAN_DIR) + "/picvue-toolkit.7"));
    const std::string markdown = ReadText(std::string(PICVUE_SOURCE_DIR) + "/docs/toolkit.md");
    std::vector<std::string> operations;
    for (size_t at = 0; (at = header.find('(', at)) != std::string::npos; ++at) {
        size_t start = at;
        while (start > 0 && std::isalnum(static_cast<unsigned char>(header[start - 1]))) --start;
        const size_t line = header.rfind('\n', start);
        const std::string before = header.substr(line + 1, start - line - 1);
        if (before == "void " || before == "int16_t ") operations.push_back(header.substr(start, at - start));
    }
    ASSERT_GE(operations.size(), 21u) << "the declarations were not found in graphics.h";
    for (const std::string& operation : operations) {
        EXPECT_NE(page.find(".BI " + operation + " "), std::string::npos)
            << operation << " has no entry in picvue-toolkit.7";
        EXPECT_NE(markdown.find("`" + operation + "`"), std::string::npos) << operation << " is not in docs/toolkit.md";
    }
    const ProgramResult groff =
        RunShell("groff -ww -man -Tutf8 -z \"$1\"", {std::string(PICVUE_MAN_DIR) + "/picvue-toolkit.7"});
    EXPECT_EQ(groff.exitCode, 0) << Describe(groff);
    EXPECT_EQ(groff.err, "");
    const ProgramResult man = RunShell("MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -P cat -l \"$1\"",
                                       {InstalledPrefix() + "/share/man/man7/picvue-toolkit.7.gz"});
    EXPECT_EQ(man.exitCode, 0) << Describe(man);
    EXPECT_EQ(man.err, "");
    EXPECT_NE(man.out.find("NAME\n       picvue-toolkit "), std::string::npos) << man.out.substr(0, 400);
}

// The help reader the checks above rest on: a table of what it must take and leave.
TEST(HelpOptions, TakesOptionsAndLeavesNumbersAndHyphenatedWords) {
    const std::string help =
        "  -o, --output DIR   (-32768 to 32767) RGB-monitor colours, '-' for standard output\n"
        "      --title-raw HEX  implies --info; PICVUE_DISPLAY=png:FILE and PICVUE_ROM\n";
    EXPECT_EQ(HelpOptions(help), (std::vector<std::string>{"-o", "--output", "--title-raw", "--info"}));
    EXPECT_EQ(HelpSettings(help), (std::vector<std::string>{"PICVUE_DISPLAY", "PICVUE_ROM"}));
}

}  // namespace
