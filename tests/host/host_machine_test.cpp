// host_machine_test.cpp — start-up settings, command tail, key input and endings, run as a separate program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the probe with `arguments` and `settings` (NAME=VALUE, added to the environment),
// standard input from `input`, and collects its output.
ProgramResult RunProbe(const std::vector<std::string>& arguments, const std::vector<std::string>& settings,
                       const std::string& input) {
    const std::string inputPath = "/tmp/picvue-probe-" + std::to_string(getpid()) + ".in";
    std::ofstream(inputPath, std::ios::binary) << input;
    ProgramRun run;
    run.arguments = arguments;
    for (const std::string& setting : settings) {
        const size_t equals = setting.find('=');
        run.environment.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    }
    run.stdinPath = inputPath;
    const ProgramResult result = RunProgram(PICVUE_HOST_PROBE, run);
    std::remove(inputPath.c_str());
    return result;
}

bool ExitedWith(const ProgramResult& run, int code) { return run.exited && run.exitCode == code; }

TEST(HostMachine, CommandTailIsTheArgumentsJoinedByBlanks) {
    const ProgramResult run = RunProbe({"tail", "a b", "", "c"}, {}, "");
    EXPECT_TRUE(ExitedWith(run, 0));
    EXPECT_EQ(run.out, "tail a b  c<CR>\n");
}

TEST(HostMachine, BadSettingsEndWithOneLineAndStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {"PICVUE_DISPLAY=window3d"},  {"PICVUE_DISPLAY=png"}, {"PICVUE_ROM=/nonexistent/rom.bin"},
        {"PICVUE_DOS_VERSION=three"}, {"PICVUE_FAULT=open"},
    };
    for (const auto& settings : cases) {
        const ProgramResult run = RunProbe({"tail"}, settings, "");
        EXPECT_TRUE(ExitedWith(run, 2)) << settings[0];
        EXPECT_EQ(run.out, "") << settings[0];
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        const std::string name = settings[0].substr(0, settings[0].find('='));
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
    }
}

TEST(HostMachine, RomIsBuiltInOrTheFilesBytes) {
    const ProgramResult builtIn = RunProbe({"rom"}, {}, "");
    std::string text;
    for (size_t i = 0; i + 1 < builtIn.out.size(); i += 2) {
        text += static_cast<char>(std::stoi(builtIn.out.substr(i, 2), nullptr, 16));
    }
    EXPECT_NE(text.find("Tandy"), std::string::npos) << builtIn.out;

    const std::string path = "/tmp/picvue-rom-" + std::to_string(getpid());
    std::ofstream(path, std::ios::binary) << "\x01tAnDy";
    const ProgramResult fromFile = RunProbe({"rom"}, {"PICVUE_ROM=" + path}, "");
    std::remove(path.c_str());
    EXPECT_EQ(fromFile.out, "0174416E4479" + std::string(52, '0') + "\n");
}

TEST(HostMachine, EndOfInputInTheKeyWaitEndsAtOnceAndWritesThePicture) {
    const std::string png = "/tmp/picvue-probe-key-" + std::to_string(getpid()) + ".png";
    std::remove(png.c_str());
    const ProgramResult run = RunProbe({"key"}, {"PICVUE_DISPLAY=png:" + png}, "");
    EXPECT_TRUE(ExitedWith(run, 0));
    EXPECT_EQ(run.out, "waiting\n");
    EXPECT_EQ(access(png.c_str(), F_OK), 0);
    std::remove(png.c_str());
}

TEST(HostMachine, EachByteOfRedirectedInputIsOneKey) {
    const ProgramResult run = RunProbe({"keys", "3"}, {"PICVUE_DISPLAY=none"}, "\x1b[A");
    EXPECT_TRUE(ExitedWith(run, 0));
    EXPECT_EQ(run.out, "key\nkey\nkey\n\n");
    const ProgramResult shortInput = RunProbe({"keys", "3"}, {"PICVUE_DISPLAY=none"}, "xy");
    EXPECT_TRUE(ExitedWith(shortInput, 0));
    EXPECT_EQ(shortInput.out, "key\nkey\n");
}

TEST(HostMachine, ClearWritesNothingWhenOutputIsNoTerminal) {
    const ProgramResult run = RunProbe({"clear"}, {}, "");
    EXPECT_EQ(run.out, "cleared\n");
}

TEST(HostMachine, TerminalPresenterHoldsConsoleTextUntilItGivesTheTerminalBack) {
    const ProgramResult run = RunProbe({"key"}, {"PICVUE_DISPLAY=terminal"}, "k");
    EXPECT_TRUE(ExitedWith(run, 0));
    const size_t enter = run.out.find("\x1b[?1049h");
    const size_t leave = run.out.find("\x1b[?1049l");
    ASSERT_NE(enter, std::string::npos);
    ASSERT_NE(leave, std::string::npos);
    EXPECT_LT(enter, leave);
    EXPECT_NE(run.out.find("\xE2\x96\x80"), std::string::npos);  // drawn in half blocks
    EXPECT_EQ(run.out.substr(leave + 8), "waiting\ngot key\n\n");
    EXPECT_NE(run.out.find("\x1b[?25h", enter), std::string::npos);  // cursor shown again
}

TEST(HostMachine, TerminalIsGivenBackOnATerminatingSignal) {
    int input[2];
    int errors[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(errors), 0);
    const std::string out = "/tmp/picvue-probe-signal-" + std::to_string(getpid());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    std::string display = "PICVUE_DISPLAY=terminal";
    char* argv[] = {const_cast<char*>(PICVUE_HOST_PROBE), const_cast<char*>("key"), nullptr};
    char* envp[] = {display.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, PICVUE_HOST_PROBE, &actions, nullptr, argv, envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(errors[1]);
    std::string said;
    char c;
    while (said.find("ready\n") == std::string::npos && read(errors[0], &c, 1) == 1) said += c;
    ASSERT_NE(said.find("ready\n"), std::string::npos);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(input[1]);
    close(errors[0]);
    const std::string written = Slurp(out);
    std::remove(out.c_str());
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    const std::string leave = "\x1b[0m\x1b[?25h\x1b[?1049l";
    ASSERT_GE(written.size(), leave.size());
    EXPECT_EQ(written.substr(written.size() - leave.size()), leave);
}

}  // namespace
