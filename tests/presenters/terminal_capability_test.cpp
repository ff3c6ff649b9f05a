// terminal_capability_test.cpp — the terminal view's choice of drawing, the answers it reads, and the probe on a pseudo-terminal.
#include "platform/host/presenters/terminal/terminal_capability.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/host/presenters/terminal/terminal_kitty.h"
#include "platform/host/presenters/terminal/terminal_probe.h"

namespace {

// Tests how the terminal view picks its way of drawing, from the environment alone up to a live
// exchange with a terminal. Tables cover the choice and the parsing of reply bytes as plain
// functions. The probe tests then run the real query and reply over a pseudo-terminal, with a
// thread playing the terminal at the far end. The replies end with the one to DA1, which marks an
// answer set as complete, and both the parser cases and the probe tests rest on that order.
struct ChoiceCase {
    const char* what;
    TerminalEnvironment environment;
    TerminalAnswers answers;
    TerminalGraphics expected;
    // Whether the terminal should be asked at all. It depends on the environment alone, so it is
    // false where the environment already settles the choice.
    bool probes;
};

TEST(ChooseTerminalGraphics, FollowsTheSettingThenTheTerminalThenItsColours) {
    // Stands for a terminal that was not asked or did not reply.
    TerminalAnswers none;
    TerminalAnswers kitty;
    kitty.kitty = kitty.complete = true;
    TerminalAnswers sixel;
    sixel.sixel = sixel.complete = true;
    TerminalAnswers tmuxAnswered;  // tmux names itself, and its DA1 has no sixel
    tmuxAnswered.version = "tmux 3.3a";
    tmuxAnswered.complete = true;
    TerminalAnswers xtermAnswered;
    xtermAnswered.version = "XTerm(379)";
    xtermAnswered.complete = true;
    const char* const inTmux = "/tmp/tmux-0/default,1,0";
    // nullptr means the variable is unset, "" that it is set but empty; the "empty setting" row
    // expects an empty setting to be passed over like a missing one.
    auto env = [](const char* setting, const char* term, const char* program, const char* colours, const char* kittyId,
                  const char* tmux) {
        TerminalEnvironment e;
        e.picvueTerminal = setting;
        e.term = term;
        e.termProgram = program;
        e.colorTerm = colours;
        e.kittyWindowId = kittyId;
        e.tmux = tmux;
        return e;
    };
    // The rows go from the strongest evidence to the weakest. The first has a kitty window and a
    // kitty answer, yet the setting gives ansi16. Inside tmux the kitty window id and a sixel
    // answer are disregarded, and a known truecolor leaves nothing to ask, whereas outside tmux
    // the same truecolor still probes because images may be possible. 256 colours need TERM to end
    // in "256color", so "xterm-256color-italic" falls to 16.
    const ChoiceCase cases[] = {
        {"setting wins", env("ansi16", "xterm-kitty", nullptr, "truecolor", "1", nullptr), kitty,
         TerminalGraphics::kAnsi16, false},
        {"setting sixel", env("sixel", "xterm", nullptr, nullptr, nullptr, nullptr), none, TerminalGraphics::kSixel,
         false},
        {"kitty window", env(nullptr, "xterm-256color", nullptr, nullptr, "3", nullptr), none, TerminalGraphics::kKitty,
         false},
        {"kitty TERM", env(nullptr, "xterm-kitty", nullptr, nullptr, nullptr, nullptr), none, TerminalGraphics::kKitty,
         false},
        {"WezTerm", env(nullptr, "xterm-256color", "WezTerm", "truecolor", nullptr, nullptr), none,
         TerminalGraphics::kKitty, false},
        {"kitty answered", env(nullptr, "xterm-256color", nullptr, "truecolor", nullptr, nullptr), kitty,
         TerminalGraphics::kKitty, true},
        {"sixel answered", env(nullptr, "xterm", nullptr, "truecolor", nullptr, nullptr), sixel,
         TerminalGraphics::kSixel, true},
        {"24-bit colour", env(nullptr, "xterm-256color", nullptr, "truecolor", nullptr, nullptr), none,
         TerminalGraphics::kTruecolor, true},
        {"24bit spelling", env(nullptr, "xterm", nullptr, "24bit", nullptr, nullptr), none,
         TerminalGraphics::kTruecolor, true},
        {"plain", env(nullptr, "xterm", nullptr, nullptr, nullptr, nullptr), none, TerminalGraphics::kAnsi16, true},
        {"Linux console", env(nullptr, "linux", nullptr, nullptr, nullptr, nullptr), none, TerminalGraphics::kAnsi16,
         false},
        {"empty setting", env("", "vt220", nullptr, "", nullptr, nullptr), none, TerminalGraphics::kAnsi16, true},
        {"kitty inside tmux", env(nullptr, "tmux-256color", nullptr, "truecolor", "3", inTmux), none,
         TerminalGraphics::kTruecolor, false},
        {"tmux answers for itself", env(nullptr, "tmux-256color", nullptr, nullptr, nullptr, inTmux), tmuxAnswered,
         TerminalGraphics::kTruecolor, true},
        {"tmux silent", env(nullptr, "tmux-256color", nullptr, nullptr, nullptr, inTmux), none,
         TerminalGraphics::kAnsi256, true},
        {"sixel ignored inside tmux", env(nullptr, "screen-256color", nullptr, nullptr, nullptr, inTmux), sixel,
         TerminalGraphics::kAnsi256, true},
        {"tmux beyond ssh (no TMUX)", env(nullptr, "tmux-256color", nullptr, nullptr, nullptr, nullptr), tmuxAnswered,
         TerminalGraphics::kTruecolor, true},
        {"256color TERM", env(nullptr, "xterm-256color", nullptr, nullptr, nullptr, nullptr), xtermAnswered,
         TerminalGraphics::kAnsi256, true},
        {"xterm named, 16 colours", env(nullptr, "xterm", nullptr, nullptr, nullptr, nullptr), xtermAnswered,
         TerminalGraphics::kAnsi16, true},
        {"256 in the middle of TERM", env(nullptr, "xterm-256color-italic", nullptr, nullptr, nullptr, nullptr), none,
         TerminalGraphics::kAnsi16, true},
        {"setting ansi256", env("ansi256", "xterm", nullptr, "truecolor", nullptr, nullptr), none,
         TerminalGraphics::kAnsi256, false},
    };
    for (const ChoiceCase& c : cases) {
        // Answers are passed even in rows that would not probe, which shows that a decided
        // environment overrides them.
        EXPECT_EQ(ChooseTerminalGraphics(c.environment, c.answers), c.expected) << c.what;
        EXPECT_EQ(ShouldProbeTerminal(c.environment), c.probes) << c.what;
    }
}

TEST(ParseTerminalGraphics, KnowsTheFourNamesOnly) {
    TerminalGraphics graphics = TerminalGraphics::kAnsi16;
    for (const char* name : {"kitty", "sixel", "truecolor", "ansi256", "ansi16"}) {
        ASSERT_TRUE(ParseTerminalGraphics(name, graphics)) << name;
        // Parsing a name and naming the result must give the same text back, so the two functions
        // have to be extended together.
        EXPECT_STREQ(TerminalGraphicsName(graphics), name);
    }
    // Names are case-sensitive, and empty or null input is refused rather than read as some
    // default.
    EXPECT_FALSE(ParseTerminalGraphics("Kitty", graphics));
    EXPECT_FALSE(ParseTerminalGraphics("", graphics));
    EXPECT_FALSE(ParseTerminalGraphics(nullptr, graphics));
}

TEST(ParseTerminalAnswers, ReadsKittyAndSixelAnswers) {
    struct Case {
        std::string bytes;
        bool kitty, sixel, complete;
        std::string version = "";
    };
    // In the DA1 reply a parameter of exactly 4 announces sixel, in first place or later:
    // "62;4;22" has it, "14;44" does not. A kitty reply counts when it says OK, not when it
    // carries an error. Without the closing c the set stays incomplete, though a kitty answer
    // before it is kept, and a version string cut off before its terminator is dropped.
    const Case cases[] = {
        {"\x1b[?62;4;22c", false, true, true},
        {"\x1b[?64;1;2;6;9;15;18;21;22c", false, false, true},
        {"\x1b[?4c", false, true, true},
        {"\x1b[?14;44c", false, false, true},
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, true},
        {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c", false, true, true},
        {"x\x1b_Gi=31;OK\x1b\\", true, false, false},
        {"\x1b[?62;4", false, false, false},
        {"", false, false, false},
        {"\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c", false, false, true, "tmux 3.3a"},
        {"\x1b_Gi=31;OK\x1b\\\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", true, false, true, "kitty(0.26.5)"},
        {"\x1bP>|cut short", false, false, false},
    };
    for (const Case& c : cases) {
        const TerminalAnswers answers = ParseTerminalAnswers(c.bytes.data(), c.bytes.size());
        // PrintToString escapes the control bytes, so a failure message cannot send these
        // sequences to the terminal running the tests.
        EXPECT_EQ(answers.kitty, c.kitty) << testing::PrintToString(c.bytes);
        EXPECT_EQ(answers.sixel, c.sixel) << testing::PrintToString(c.bytes);
        EXPECT_EQ(answers.complete, c.complete) << testing::PrintToString(c.bytes);
        EXPECT_EQ(answers.version, c.version) << testing::PrintToString(c.bytes);
    }
}

// A pseudo-terminal whose far end the test plays.
struct PseudoTerminal {
    // Both descriptors stay -1 until opened, and the destructor closes what was opened. An object
    // must not be copied, or the same descriptors would be closed twice.
    int master = -1;
    int slave = -1;
    PseudoTerminal() {
        // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
        // process.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        // After a failure here slave is still -1, which is what users of the struct check.
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
    // Reads what the program side wrote until `wanted` is among it (or nothing more comes).
    std::string ReadUntil(const std::string& wanted) {
        std::string seen;
        // Searches the whole text gathered so far, because a sequence may arrive split over two
        // reads.
        while (seen.find(wanted) == std::string::npos) {
            pollfd entry{master, POLLIN, 0};
            // The five seconds apply to one wait for data, not to the whole loop.
            if (poll(&entry, 1, 5000) <= 0) break;
            char buffer[256];
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            seen.append(buffer, static_cast<size_t>(got));
        }
        return seen;
    }
};

// Probes a pseudo-terminal whose far end, once the queries are in (DA1 last), sends `answer`;
// `queries` gets what the probe sent.
TerminalAnswers ProbeAnsweredBy(const std::string& answer, bool askImages, std::string& queries) {
    PseudoTerminal pty;
    // ASSERT_GE cannot be used in a function that returns a value, hence the expectation followed
    // by an early return.
    EXPECT_GE(pty.slave, 0);
    if (pty.slave < 0) return {};
    // The probe blocks while it waits for replies, so the far end needs a thread of its own. That
    // thread replies once the DA1 query has come in, when the earlier queries have been read too.
    std::thread terminal([&] {
        queries = pty.ReadUntil("\x1b[c");
        (void)!write(pty.master, answer.data(), answer.size());
    });
    const TerminalAnswers answers = ProbeTerminal(pty.slave, pty.slave, 5000, askImages);
    // The thread writes queries and uses pty, so it must finish before the caller reads the one
    // and the destructor closes the other.
    terminal.join();
    return answers;
}

TEST(ProbeTerminal, ReadsTheAnswersOfATerminalWithKittyGraphics) {
    std::string queries;
    // The DA1 part, "62;22", has no parameter 4, so sixel must stay false while kitty is true.
    const TerminalAnswers answers = ProbeAnsweredBy("\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", true, queries);
    EXPECT_NE(queries.find(kKittyQuery), std::string::npos);
    EXPECT_LT(queries.find(kKittyQuery), queries.find("\x1b[>q"));  // kitty first, DA1 last
    // A terminal replies in the order it was asked, so with DA1 last its reply shows that no
    // earlier one is still to come.
    EXPECT_LT(queries.find("\x1b[>q"), queries.find("\x1b[c"));
    EXPECT_TRUE(answers.kitty);
    EXPECT_FALSE(answers.sixel);
    EXPECT_TRUE(answers.complete);
}

TEST(ProbeTerminal, AsksTmuxForItsNameButNotForImages) {
    std::string queries;
    const TerminalAnswers answers = ProbeAnsweredBy("\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c", false, queries);
    // Compared whole, so a kitty query slipping in with askImages false would fail the test.
    EXPECT_EQ(queries, "\x1b[>q\x1b[c");
    EXPECT_EQ(answers.version, "tmux 3.3a");
    EXPECT_TRUE(answers.complete);
}

TEST(ProbeTerminal, GivesUpOnATerminalThatAnswersNothingAndLeavesItsModeAlone) {
    PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    termios before{};
    ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
    // Nobody reads the master side here, so the probe has to return through its 50 ms limit.
    const TerminalAnswers answers = ProbeTerminal(pty.slave, pty.slave, 50);
    EXPECT_FALSE(answers.kitty);
    EXPECT_FALSE(answers.sixel);
    EXPECT_FALSE(answers.complete);
    termios after{};
    ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
    // c_lflag holds echo and line mode, which must be as before even after a timeout, or the
    // user's shell would be left without them.
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST(ProbeTerminal, AsksNothingWhenTheInputIsNoTerminal) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // A pipe is not a terminal, so the probe must return without writing its queries.
    const TerminalAnswers answers = ProbeTerminal(pipeEnds[0], pipeEnds[1], 1000);
    EXPECT_FALSE(answers.complete);
    // The writing end has to be closed first, or the read below would block on an empty pipe
    // instead of returning 0 at end of file.
    close(pipeEnds[1]);
    char byte;
    EXPECT_EQ(read(pipeEnds[0], &byte, 1), 0);  // nothing was written
    close(pipeEnds[0]);
}

}  // namespace
