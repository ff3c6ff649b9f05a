// run_program.cpp — runs a program as a child process, feeds its input from a file and collects its output.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// The child's half: never returns.
[[noreturn]] void StartChild(const std::string& program, const ProgramRun& run, int outFd, int errFd) {
    const int in = open(run.stdinPath.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) _exit(126);
    if (in > 2) close(in);
    if (run.stdoutPath) {
        const int out = open(run.stdoutPath->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out < 0 || dup2(out, 1) < 0) _exit(126);
        if (out > 2) close(out);
    }
    if (!run.directory.empty() && chdir(run.directory.c_str()) != 0) _exit(126);
    // Only the settings the run names reach the program: none of the caller's PICVUE_ ones.
    std::vector<std::string> inherited;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("PICVUE_", 0) == 0) inherited.push_back(entry.substr(0, entry.find('=')));
    }
    for (const std::string& name : inherited) unsetenv(name.c_str());
    for (const auto& [name, value] : run.environment) setenv(name.c_str(), value.c_str(), 1);
    if (run.runAsUser && (setgid(*run.runAsUser) != 0 || setuid(*run.runAsUser) != 0)) {
        static const char kMessage[] = "run_program: cannot change user\n";
        if (write(2, kMessage, sizeof kMessage - 1) < 0) _exit(kCannotChangeUser);
        _exit(kCannotChangeUser);
    }
    if (run.closedHandle) close(*run.closedHandle);  // last: nothing may be written after it
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : run.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    static const char kMessage[] = "run_program: cannot start the program\n";
    if (write(2, kMessage, sizeof kMessage - 1) < 0) _exit(kCannotStart);
    _exit(kCannotStart);
}

std::optional<uint64_t> IoField(const std::string& io, const std::string& name) {
    std::istringstream lines(io);
    std::string key;
    uint64_t value = 0;
    while (lines >> key >> value) {
        if (key == name + ":") return value;
    }
    return std::nullopt;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const ProgramRun& run, int hangSeconds) {
    ProgramResult result;
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        return result;
    }
    if (pid == 0) StartChild(program, run, outPipe[1], errPipe[1]);
    result.started = true;
    close(outPipe[1]);
    close(errPipe[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(hangSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            result.hung = true;
            break;
        }
        const int ready = poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& p : fds)
        if (p.fd >= 0) close(p.fd);

    // Wait without reaping first, so that the child's /proc entry can still be read.
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::ifstream ioFile("/proc/" + std::to_string(pid) + "/io");
    if (ioFile) {
        std::stringstream io;
        io << ioFile.rdbuf();
        result.bytesRead = IoField(io.str(), "rchar");
        result.readSystemCalls = IoField(io.str(), "syscr");
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exited = !result.hung;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

std::string Describe(const ProgramResult& result) {
    std::ostringstream text;
    if (!result.started) return "could not start";
    if (result.hung) text << "hung and was killed; ";
    if (result.exited) text << "exit code " << result.exitCode;
    if (result.signal != 0) text << "killed by signal " << result.signal << " (" << strsignal(result.signal) << ")";
    text << "; stdout [" << result.out << "]; stderr [" << result.err << "]";
    return text.str();
}
