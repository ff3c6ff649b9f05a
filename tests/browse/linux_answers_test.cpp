// linux_answers_test.cpp — picvue typed at a shell in a tmux pane: Linux paths that give no picture get Linux answers and exit 1, "." and -r browse, a DOS ending's status tells a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tmux_pane.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class LinuxAnswersTest : public testing::Test {
protected:
    void SetUp() override {
        if (TmuxPane::Program().empty()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
        CopySample("TESTCARD.MGE", "pics/testcard.mge");
        CopySample("SUNSET.MGE", "pics/sunset.mge");
        CopySample("CARD320.MGE", "nested/one/card320.mge");
        CopySample("SUNSET.MGE", "nested/two/sunset.mge");
        scratch_.MakeFolder("empty");
        ASSERT_TRUE(pane_.Start(150, 30));
        // picvue is typed by its name, as after its installation.
        const std::string binary = PICVUE_BINARY;
        pane_.Send({"cd " + Quoted(scratch_.path()) +
                        " && export PICVUE_DISPLAY=terminal PICVUE_TERMINAL=truecolor PATH=" +
                        Quoted(binary.substr(0, binary.rfind('/'))) + ":$PATH",
                    "Enter"});
    }

    void CopySample(const std::string& sample, const std::string& name) {
        const std::vector<uint8_t> bytes = ReadFileBytes(std::string(SAMPLES_DIRECTORY) + "/" + sample);
        scratch_.Write(name, std::string(bytes.begin(), bytes.end()));
    }

    // Types `command` followed by "; echo ENDn=$?" (n counting the commands typed) and gives back
    // the pane's text from the typed line on (its echo may come before the shell's prompt).
    std::string Typed(const std::string& command, std::string& end) {
        end = "END" + std::to_string(++typed_) + "=";
        pane_.Send({command + "; echo " + end + "$?", "Enter"});
        std::string screen;
        EXPECT_TRUE(pane_.WaitForLine(end, screen)) << screen;
        const size_t at = screen.rfind(command + "; echo " + end);
        return at == std::string::npos ? screen : screen.substr(at);
    }

    // Waits until the pane shows `text` anywhere; `screen` keeps the last text seen.
    bool Shows(const std::string& text, std::string& screen) {
        return pane_.WaitFor([&] { return (screen = pane_.Capture()).find(text) != std::string::npos; });
    }

    // Waits until the pane's last row (the caption) begins with `caption`.
    bool CaptionBegins(const std::string& caption, std::string& seen) {
        return pane_.WaitFor([&] {
            const std::string screen = pane_.Capture();
            const size_t end = screen.find_last_not_of('\n');
            const size_t start = screen.rfind('\n', end);
            seen = screen.substr(start + 1, end - start);
            return seen.rfind(caption, 0) == 0;
        });
    }

    ScratchFolder scratch_;
    TmuxPane pane_;
    int typed_ = 0;
};

TEST_F(LinuxAnswersTest, PathsThatGiveNoPictureAreNamedAndEndWithStatus1) {
    struct Case {
        std::string command;
        std::string answer;  // the lines between the command and its end line
        int status;
    };
    const Case cases[] = {
        {"(cd empty && picvue .)", "picvue: .: no MGE pictures\n", 1},
        {"(cd empty && picvue ..)", "picvue: ..: no MGE pictures (4 pictures in subfolders: -r browses them)\n", 1},
        {"picvue 'sub dir/nonexist.mge'", "picvue: sub dir/nonexist.mge: No such file or directory\n", 1},
        {"picvue \"$PWD/x.mge\"", "picvue: " + scratch_.path() + "/x.mge: No such file or directory\n", 1},
        {"picvue empty", "picvue: empty: no MGE pictures\n", 1},
        {"picvue nested", "picvue: nested: no MGE pictures (2 pictures in subfolders: -r browses them)\n", 1},
        // The DOS program's own endings keep their screens (the text screen cleared first, as on
        // DOS; tmux shows no blank at a line's end) and tell a failure from a success.
        {"picvue missing.mge && echo ok", "FILE NOT FOUND! - Please check filename or path\n", 1},
        {"picvue 'nodir\\pic'", "UNKNOWN SYSTEM ERROR- Error Number: 76\n", 1},
    };
    for (const Case& c : cases) {
        std::string end;
        const std::string seen = Typed(c.command, end);
        const bool dosProgram = c.answer.find("picvue: ") != 0;
        const std::string expected = (dosProgram ? "" : c.command + "; echo " + end + "$?\n") + c.answer + end +
                                     std::to_string(c.status);
        EXPECT_EQ(seen.substr(0, expected.size()), expected) << seen;
    }
}

// "." browses the current folder, "-r" its subfolders too; the view shows each picture's caption,
// and quitting ends with status 0.
TEST_F(LinuxAnswersTest, DotAndRecursiveBrowse) {
    std::string caption;
    pane_.Send({"cd pics && picvue .; echo DOT-EXIT=$?; cd ..", "Enter"});
    ASSERT_TRUE(CaptionBegins("1/2 [tandy] sunset.mge", caption)) << caption;
    pane_.Send({"Right"});
    ASSERT_TRUE(CaptionBegins("2/2 [tandy] testcard.mge", caption)) << caption;
    pane_.Send({"q"});
    std::string screen;
    EXPECT_TRUE(Shows("DOT-EXIT=0\n", screen)) << screen;

    pane_.Send({"picvue -r nested; echo RECURSIVE-EXIT=$?", "Enter"});
    ASSERT_TRUE(CaptionBegins("1/2 [tandy] card320.mge", caption)) << caption;
    pane_.Send({"End"});
    ASSERT_TRUE(CaptionBegins("2/2 [tandy] sunset.mge", caption)) << caption;
    pane_.Send({"q"});
    EXPECT_TRUE(Shows("RECURSIVE-EXIT=0\n", screen)) << screen;
}

// A folder with pictures of its own and more in its subfolders: its pictures are browsed, and the
// line before the browse says how many were left out.
TEST_F(LinuxAnswersTest, PicturesLeftOutInSubfoldersAreCounted) {
    CopySample("TESTCARD.MGE", "nested/top.mge");
    pane_.Send({"picvue nested; echo NESTED-EXIT=$?", "Enter"});
    std::string caption;
    ASSERT_TRUE(CaptionBegins("1/1 [tandy] top.mge", caption)) << caption;
    pane_.Send({"q"});
    std::string screen;
    ASSERT_TRUE(Shows("NESTED-EXIT=0\n", screen)) << screen;
    EXPECT_NE(screen.find("picvue: nested: 2 pictures in subfolders left out (-r browses them)\n"), std::string::npos)
        << screen;
}

}  // namespace
