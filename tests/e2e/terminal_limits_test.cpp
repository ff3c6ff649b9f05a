// terminal_limits_test.cpp — picvue's terminal view on a pseudo-terminal of 20000 x 20000 cells: bounded memory and output, the terminal given back on every ending.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr unsigned short kHugeCells = 20000;
// What the view may take at most on a terminal of any size: far below what 20000 x 20000 cells
// would need at one byte each (400 MB), and the output of one picture far below one byte a cell.
constexpr long kMemoryCapKilobytes = 128 * 1024;
constexpr size_t kOutputCapBytes = 32u << 20;

constexpr char kGivenBack[] = "\x1b[?25h\x1b[?1049l";

struct LimitCase {
    const char* name;
    const char* terminal;  // PICVUE_TERMINAL
    int signal;            // sent once the picture is up instead of a key (0: a key)
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

struct PtyOutcome {
    std::string output;
    int status = -1;
    long peakKilobytes = 0;
    bool echoBack = false;  // the terminal echoes and edits lines again after the run
};

// Runs picvue TESTCARD in the samples folder on a pseudo-terminal of kHugeCells x kHugeCells
// cells (no pixel size given), and once its output has been quiet for a while after it took the
// alternate screen, types a key or sends `signal`.
PtyOutcome RunOnHugeTerminal(const LimitCase& c) {
    PtyOutcome outcome;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return outcome;
    }
    const std::string slaveName = ptsname(master);
    // The test keeps the far side open too, so that the near side never hangs up, and reads the
    // terminal's settings through it at the end.
    const int keptSlave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    winsize size{kHugeCells, kHugeCells, 0, 0};
    ioctl(keptSlave, TIOCSWINSZ, &size);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind("PICVUE_", 0) != 0) variables.push_back(*entry);
    }
    variables.push_back("PICVUE_DISPLAY=terminal");
    variables.push_back(std::string("PICVUE_TERMINAL=") + c.terminal);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const std::string viewer = PICVUE_BINARY;

    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int slave = open(slaveName.c_str(), O_RDWR);
        if (slave < 0) _exit(126);
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        if (chdir(SAMPLES_DIRECTORY) != 0) _exit(126);
        char* argv[] = {const_cast<char*>(viewer.c_str()), const_cast<char*>("TESTCARD"), nullptr};
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    bool sent = false;
    bool ended = false;
    auto lastOutput = std::chrono::steady_clock::now();
    const auto deadline = lastOutput + std::chrono::seconds(60);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{master, POLLIN, 0};
        if (poll(&entry, 1, 50) > 0 && (entry.revents & POLLIN) != 0) {
            char buffer[65536];
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got > 0) {
                outcome.output.append(buffer, static_cast<size_t>(got));
                lastOutput = std::chrono::steady_clock::now();
                continue;
            }
        }
        if (!sent && outcome.output.find("\x1b[?1049h") != std::string::npos &&
            std::chrono::steady_clock::now() - lastOutput > std::chrono::milliseconds(300)) {
            if (c.signal != 0) {
                kill(pid, c.signal);
            } else {
                (void)!write(master, "x", 1);
            }
            sent = true;
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            outcome.status = status;
            outcome.peakKilobytes = usage.ru_maxrss;
            ended = true;
        }
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ADD_FAILURE() << "picvue did not end";
    }
    for (pollfd rest{master, POLLIN, 0}; poll(&rest, 1, 100) > 0 && (rest.revents & POLLIN) != 0;) {
        char buffer[65536];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) break;
        outcome.output.append(buffer, static_cast<size_t>(got));
    }
    termios after{};
    outcome.echoBack = tcgetattr(keptSlave, &after) == 0 && (after.c_lflag & ECHO) != 0 && (after.c_lflag & ICANON) != 0;
    close(keptSlave);
    close(master);
    return outcome;
}

class HugeTerminalTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(HugeTerminalTest, ShowsABoundedViewAndGivesTheTerminalBack) {
    const LimitCase& c = GetParam();
    const PtyOutcome outcome = RunOnHugeTerminal(c);
    if (c.signal == 0) {
        ASSERT_TRUE(WIFEXITED(outcome.status)) << "wait status " << outcome.status;
        EXPECT_EQ(WEXITSTATUS(outcome.status), 0);
    } else {
        ASSERT_TRUE(WIFSIGNALED(outcome.status)) << "wait status " << outcome.status;
        EXPECT_EQ(WTERMSIG(outcome.status), c.signal);
    }
    EXPECT_LT(outcome.peakKilobytes, kMemoryCapKilobytes);
    EXPECT_LT(outcome.output.size(), kOutputCapBytes);
    // The picture was drawn, and the last thing written gives the screen and the cursor back.
    EXPECT_GT(outcome.output.size(), 1000u);
    const std::string tail = outcome.output.substr(outcome.output.size() - std::min<size_t>(outcome.output.size(), 64));
    EXPECT_NE(tail.find(kGivenBack), std::string::npos) << "the terminal was not given back at the end";
    EXPECT_TRUE(outcome.echoBack) << "echo and line editing are not back on";
}

INSTANTIATE_TEST_SUITE_P(Ways, HugeTerminalTest,
                         ::testing::Values(LimitCase{"truecolor", "truecolor", 0}, LimitCase{"ansi16", "ansi16", 0},
                                           LimitCase{"sixel", "sixel", 0}, LimitCase{"kitty", "kitty", 0},
                                           LimitCase{"abort", "truecolor", SIGABRT},
                                           LimitCase{"terminate", "sixel", SIGTERM}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
