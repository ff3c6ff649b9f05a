// tmux_pane.cpp — a tmux server of the test's own, one session with one shell pane.
#include "tests/support/tmux_pane.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/run_program.h"

std::string TmuxPane::Program() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::string path = std::string(folder) + "/tmux";
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

bool TmuxPane::Start(int columns, int rows) {
    static int sessions = 0;
    socket_ = "picvue-test-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
    // The shell is named and run directly, not through tmux's default shell: a login shell of
    // nologin (a CI account) would give a pane that closes at once.
    Tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-s", "view", "env", "PS1=$ ",
          "SHELL=/bin/sh", "/bin/sh"});
    started_ = true;
    if (Show("#{pane_dead}") != "0") return false;
    // Keys go to the shell only once it shows its prompt.
    return WaitFor([&] { return Capture().rfind("$", 0) == 0; });
}

TmuxPane::~TmuxPane() {
    if (started_) Tmux({"kill-server"});
}

std::string TmuxPane::Tmux(const std::vector<std::string>& arguments) {
    ProgramRun run;
    run.arguments = {"-L", socket_, "-f", "/dev/null"};
    run.arguments.insert(run.arguments.end(), arguments.begin(), arguments.end());
    run.environment = {{"TMUX", ""}, {"SHELL", "/bin/sh"}};
    return RunProgram(Program(), run, 20).out;
}

void TmuxPane::Send(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments = {"send-keys", "-t", "view"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Tmux(arguments);
}

std::string TmuxPane::Show(const std::string& format) {
    const std::string value = Tmux({"display-message", "-p", "-t", "view", format});
    return value.substr(0, value.find('\n'));
}

std::string TmuxPane::Capture(bool colours, bool history) {
    std::vector<std::string> arguments = {"capture-pane", "-p", "-t", "view"};
    if (colours) arguments.push_back("-e");
    if (history) {
        arguments.push_back("-S");
        arguments.push_back("-");
    }
    return Tmux(arguments);
}

void TmuxPane::Resize(int columns, int rows) {
    Tmux({"resize-window", "-t", "view", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

bool TmuxPane::WaitForLine(const std::string& line, std::string& pane, bool history) {
    return WaitFor([&] {
        pane = Capture(false, history);
        return pane.rfind(line, 0) == 0 || pane.find("\n" + line) != std::string::npos;
    });
}

void TmuxPane::Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
