// terminal_probe.cpp — the kitty and DA1 queries on the controlling terminal, with a bounded wait.
#include "platform/host/presenters/terminal/terminal_probe.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/host/presenters/terminal/terminal_kitty.h"

namespace {

bool WriteAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, text, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

TerminalAnswers ProbeTerminal(int inputFd, int outputFd, int timeoutMs) {
    TerminalAnswers answers;
    if (!isatty(inputFd) || !isatty(outputFd)) return answers;
    termios saved{};
    if (tcgetattr(inputFd, &saved) != 0) return answers;
    // A terminating signal waits until the terminal's settings are back.
    sigset_t terminating;
    sigset_t previous;
    sigemptyset(&terminating);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&terminating, signalNumber);
    sigprocmask(SIG_BLOCK, &terminating, &previous);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    if (tcsetattr(inputFd, TCSANOW, &quiet) != 0) {
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        return answers;
    }

    static constexpr char kDeviceAttributes[] = "\x1b[c";
    std::string queries = kKittyQuery;
    queries += kDeviceAttributes;
    std::string received;
    if (WriteAll(outputFd, queries.data(), queries.size())) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!answers.complete) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd entry{inputFd, POLLIN, 0};
            const int ready = poll(&entry, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0 || (entry.revents & POLLIN) == 0) break;
            char buffer[256];
            const ssize_t got = read(inputFd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            received.append(buffer, static_cast<size_t>(got));
            answers = ParseTerminalAnswers(received.data(), received.size());
        }
    }
    tcsetattr(inputFd, TCSANOW, &saved);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return answers;
}
