// converter_test_support.cpp — subprocess runs with captured output, scratch folders, MGE bytes, PNG reading.
#include "tests/converter/converter_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

const uint32_t kTandyRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

const uint8_t kTypeZeroColours[64] = {
    0, 1, 2, 3, 4, 5, 2, 8, 9, 9, 11, 11, 9, 11, 9, 11,          // 0-15
    2, 10, 10, 10, 2, 10, 10, 10, 11, 3, 10, 11, 3, 11, 10, 11,  // 16-31
    4, 5, 12, 13, 12, 6, 12, 12, 5, 3, 13, 11, 12, 13, 12, 13,   // 32-47
    10, 10, 10, 10, 14, 7, 14, 10, 3, 11, 11, 11, 13, 13, 10, 15,  // 48-63
};

namespace {

uint64_t ReadCharCount(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}

}  // namespace

RunResult RunConverter(const std::vector<std::string>& arguments, const std::string& cwd) {
    RunResult result;
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return result;
    }
    std::vector<char*> argv;
    std::string program = MGECONV_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int openPipes = 2;
    while (openPipes > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(got));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openPipes;
            }
        }
    }
    // Wait without reaping first, so that the process's I/O counts can still be read.
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    result.bytesRead = ReadCharCount(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

ScratchFolder::ScratchFolder() {
    char pattern[] = "/tmp/mgeconv-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    path_ = made != nullptr ? made : "/nonexistent";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Folders a test made read-only must be writable again before they can be emptied.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

MgeFixture& MgeFixture::Runs(const std::vector<std::pair<uint8_t, uint8_t>>& pairs) {
    for (const auto& [count, value] : pairs) {
        data.push_back(count);
        data.push_back(value);
    }
    return *this;
}

std::vector<uint8_t> MgeFixture::Bytes() const {
    std::vector<uint8_t> bytes(51, 0);
    for (int k = 0; k < 16; ++k) bytes[1 + k] = palette[k];
    bytes[17] = paletteType;
    bytes[18] = compression;
    for (size_t i = 0; i < title.size() && i < 32; ++i) bytes[19 + i] = static_cast<uint8_t>(title[i]);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool ReadPng(const std::string& path, PngPicture& picture) {
    std::string error;
    if (ReadIndexedPng(path, picture, error)) return true;
    ADD_FAILURE() << error;
    return false;
}
