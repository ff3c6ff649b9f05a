// presenter_fixture.cpp — writes the band picture and starts, waits for and stops the viewer for the end-to-end tests.
#include "tests/presenters/presenter_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/mge_bytes.h"

// Makes the picture that the end-to-end tests display and manages the child process that displays
// it. The picture writer and the expected-colour lookup follow the same band rule and must change
// together. A started child belongs to the caller, who has to reap it by waiting for it or
// stopping it. The process environment declared here is copied into the child's, minus the
// variables the caller replaces.
extern char** environ;

namespace {

// Palette register -> Tandy colour through the palette bytes of palette type 0: byte 1 gives
// colour 1, 2 gives 2, 4 gives 4, 52 gives 14 and 63 gives 15.
constexpr uint8_t kBandRegisters[4] = {1, 2, 3, 4};
// Paired by index with kBandRegisters: entry 3 is register 4, whose palette byte 52 shows as
// colour 14. A change to the palette in WriteBandPicture needs a change here.
constexpr uint8_t kBandColours[4] = {1, 2, 4, 14};

}  // namespace

uint8_t BandColour(int x, int y) {
    // x has to be 0 to 159, or the index leaves the table. At (130, 150) the band is 3, mirrored
    // to 0, so the colour is 1.
    const int band = x / 40;
    return kBandColours[y < 100 ? band : 3 - band];
}

void WriteBandPicture(const std::string& directory) {
    std::vector<uint8_t> data;
    for (int y = 0; y < 200; ++y) {
        for (int band = 0; band < 4; ++band) {
            // A run is a count and then a register; four runs of 40 fill a row of 160.
            data.push_back(40);
            data.push_back(kBandRegisters[y < 100 ? band : 3 - band]);
        }
    }
    // The end pair, and one more: the last complete pair of a file is never read.
    for (int i = 0; i < 4; ++i) data.push_back(0);
    // Palette type 0, compressed.
    const std::vector<uint8_t> bytes =
        MgeFileBytes({0, 1, 2, 4, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 63}, 0, 0, "BANDS", data);
    std::ofstream(directory + "/BANDS.MGE", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string MakeTemporaryDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/picvue-presenters-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The <= lets an empty last entry count: after "/bin:" start equals the size, and the empty
    // entry means the current directory.
    while (start <= rest.size()) {
        const size_t end = rest.find(':', start);
        const std::string dir = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

pid_t StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const std::string& directory, const std::string& outputFile, int* inputPipe) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string existing = *entry;
        const std::string name = existing.substr(0, existing.find('='));
        bool replaced = false;
        // Inherited variables that the caller sets are dropped, as a duplicate name could let the
        // old value win.
        for (const std::string& added : environment) replaced |= added.substr(0, added.find('=')) == name;
        if (!replaced) variables.push_back(existing);
    }
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    // These pointers lead into the strings of variables, which must not change or grow before
    // execve.
    for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    int ends[2] = {-1, -1};
    // Close-on-exec keeps the child from holding the writing end itself, which would hide end of
    // file from it; dup2 clears the flag on descriptor 0.
    if (inputPipe != nullptr && pipe2(ends, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid != 0) {
        if (inputPipe != nullptr) {
            close(ends[0]);
            *inputPipe = ends[1];
        }
        return pid;
    }
    // The child: only async-signal-safe calls until exec.
    const int input = inputPipe != nullptr ? ends[0] : open("/dev/null", O_RDONLY);
    // Opened before chdir, so a relative outputFile is resolved against the test's own directory.
    const int output = outputFile.empty() ? open("/dev/null", O_WRONLY)
                                          : open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (input < 0 || output < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 || chdir(directory.c_str()) != 0)
        _exit(126);
    setpgid(0, 0);
    // execve does not search PATH, so argv[0] must be a path, such as FindProgram returns.
    execve(args[0], args.data(), envp.data());
    _exit(127);
}

bool WaitForExit(pid_t pid, int seconds, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // The child is reaped at this point, so its pid must not be waited for or signalled again.
        if (done == pid) return true;
        if (done < 0) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void StopProgram(pid_t pid) {
    // kill treats 0 and -1 as groups of processes, so a pid from a failed start must stop here.
    if (pid <= 0) return;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    kill(pid, SIGTERM);
    if (WaitForExit(pid, 5, status)) return;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}
