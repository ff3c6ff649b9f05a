// pty_run.cpp — a program on a pseudo-terminal of its own: its output collected, a key typed once its picture is up.
#include "tests/support/pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace {

// Appends what is waiting on `fd` (within `timeoutMs` each read); false once nothing more comes.
bool ReadSome(int fd, int timeoutMs, std::string& output) {
    pollfd entry{fd, POLLIN, 0};
    if (poll(&entry, 1, timeoutMs) <= 0 || (entry.revents & POLLIN) == 0) return false;
    char buffer[65536];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return false;
    output.append(buffer, static_cast<size_t>(got));
    return true;
}

}  // namespace

PtyProgramResult RunOnPseudoTerminal(const PtyProgramRun& run) {
    PtyProgramResult result;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
    const std::string slaveName = ptsname(master);
    // The far side stays open here too, so that the near side never hangs up while the program
    // starts or ends, and the terminal's settings can be read through it at the end.
    const int keptSlave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    winsize size{run.rows, run.columns, run.pixelWidth, run.pixelHeight};
    ioctl(keptSlave, TIOCSWINSZ, &size);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind("PICVUE_", 0) != 0) variables.push_back(*entry);
    }
    variables.insert(variables.end(), run.settings.begin(), run.settings.end());
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(run.program.c_str()));
    for (const std::string& argument : run.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int slave = open(slaveName.c_str(), O_RDWR);
        if (slave < 0) _exit(126);
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        if (!run.directory.empty() && chdir(run.directory.c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    bool sent = false;
    bool ended = false;
    auto lastOutput = std::chrono::steady_clock::now();
    const auto deadline = lastOutput + std::chrono::seconds(run.seconds);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        if (ReadSome(master, 50, result.output)) {
            lastOutput = std::chrono::steady_clock::now();
            continue;
        }
        // The picture is up and the program waits: the key, or the signal. Up means the alternate
        // screen taken, a whole frame drawn on it (its synchronized update ended) and a pause; the
        // pause alone is no sign, since drawing a frame may take longer under a sanitizer.
        const size_t entered = result.output.find("\x1b[?1049h");
        if (!sent && entered != std::string::npos && result.output.find("\x1b[?2026l", entered) != std::string::npos &&
            std::chrono::steady_clock::now() - lastOutput > std::chrono::milliseconds(300)) {
            if (run.signal != 0) {
                kill(pid, run.signal);
            } else {
                (void)!write(master, "x", 1);
            }
            sent = true;
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            result.status = status;
            result.peakKilobytes = usage.ru_maxrss;
            ended = true;
        }
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    while (ReadSome(master, 100, result.output)) {
    }
    termios after{};
    result.echoesAgain = tcgetattr(keptSlave, &after) == 0 && (after.c_lflag & ECHO) != 0 &&
                         (after.c_lflag & ICANON) != 0;
    close(keptSlave);
    close(master);
    return result;
}
