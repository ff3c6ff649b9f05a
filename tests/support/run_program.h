// run_program.h — runs a program as a child process and collects what it did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
    std::vector<std::string> arguments;                            // after the program's name
    std::string directory;                                         // working directory of the child
    std::vector<std::pair<std::string, std::string>> environment;  // added to (or replacing) ours
    std::string stdinPath = "/dev/null";                           // standard input comes from this file
    std::optional<unsigned> runAsUser;                             // setuid to this uid (when root)
    std::optional<int> closedHandle;                               // 0, 1 or 2: started with it closed
    std::optional<std::string> stdoutPath;                         // standard output to this file, not collected
};

// Exit codes of a child that never got to run the program (with a line on its standard error).
constexpr int kCannotChangeUser = 125;
constexpr int kCannotStart = 127;

struct ProgramResult {
    bool started = false;
    bool exited = false;  // ended by exit (not a signal, not killed for hanging)
    int exitCode = -1;
    int signal = 0;
    bool hung = false;                        // killed after the safety limit
    std::string out;                          // standard output
    std::string err;                          // standard error
    std::optional<uint64_t> bytesRead;        // rchar of /proc/PID/io at the end
    std::optional<uint64_t> readSystemCalls;  // syscr of /proc/PID/io at the end
};

// Runs `program` with `run`; never throws. A child that runs longer than `hangSeconds` is killed
// (a guard against hangs, not a measure of speed).
ProgramResult RunProgram(const std::string& program, const ProgramRun& run, int hangSeconds = 120);

// A readable one-line account of a result, for failure messages.
std::string Describe(const ProgramResult& result);
