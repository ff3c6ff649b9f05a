// terminal_probe.cpp — the kitty, XTVERSION and DA1 queries on the controlling terminal, with a bounded wait.
#include "platform/host/presenters/terminal/terminal_probe.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/host/presenters/terminal/terminal_kitty.h"
#include "platform/host/terminal_mode.h"
#include "platform/host/write_all.h"

TerminalAnswers ProbeTerminal(int inputFd, int outputFd, int timeoutMs, bool askImages) {
    TerminalAnswers answers;
    if (!isatty(inputFd) || !isatty(outputFd)) return answers;
    // A terminating signal waits until the terminal's settings are back.
    sigset_t terminating;
    sigset_t previous;
    sigemptyset(&terminating);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&terminating, signalNumber);
    sigprocmask(SIG_BLOCK, &terminating, &previous);
    TerminalMode found;
    if (!EnterQuietInput(found, inputFd, 0)) {
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        return answers;
    }

    static constexpr char kVersion[] = "\x1b[>q";
    static constexpr char kDeviceAttributes[] = "\x1b[c";
    std::string queries = askImages ? kKittyQuery : "";
    queries += kVersion;
    queries += kDeviceAttributes;
    std::string received;
    if (WriteAll(outputFd, queries.data(), queries.size())) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!answers.complete) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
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
    RestoreTerminalMode(found);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return answers;
}
