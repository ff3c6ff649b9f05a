// output_guard.cpp — input files by identity, and the checks made before an output replaces a file.
#include "converter/output_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/host/output_file.h"

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// True when the file at `path` begins as a PNG does.
bool StartsAsPng(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    unsigned char head[sizeof kPngSignature] = {};
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    return got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kPngSignature, sizeof head) == 0;
}

}  // namespace

InputFiles::InputFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        struct stat info {};
        if (path == "-" || ::stat(path.c_str(), &info) != 0) continue;
        identities_.push_back(
            {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)});
    }
}

bool InputFiles::Holds(const std::string& path) const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    for (const Identity& identity : identities_) {
        if (identity.device == static_cast<unsigned long long>(info.st_dev) &&
            identity.inode == static_cast<unsigned long long>(info.st_ino)) {
            return true;
        }
    }
    return false;
}

std::string ReplaceRefusal(const std::string& path, const InputFiles& inputs, bool pngOnly) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "";
    if (inputs.Holds(path)) return "is one of the pictures being read; it is not replaced";
    if (S_ISDIR(info.st_mode)) return "is a directory";
    if (pngOnly && S_ISREG(info.st_mode) && info.st_size > 0 && !StartsAsPng(path)) {
        return "exists and is not a PNG; it is not replaced";
    }
    return "";
}

bool WritePngFile(const std::string& path, const std::vector<uint8_t>& png, bool force, std::string& error) {
    int code = 0;
    if (WriteOutputFile(path, png, force ? Placing::kReplace : Placing::kNew, error, &code)) return true;
    if (code == EEXIST && !force) error += " (--force replaces it)";
    return false;
}
