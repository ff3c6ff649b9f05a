// input_file.cpp — reading an input whole in blocks up to its limit; files told apart by identity.
#include "tools/mgewrite/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

// Reads an input whole, file or pipe, and tells whether two paths lead to one file. ReadInputFile
// grows `bytes` by blocks of 64 KiB until read returns 0, without asking for a size beforehand; on
// failure `bytes` is left empty. NamesSameFile compares device and inode numbers, so links match
// as well.
bool ReadInputFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = "is a folder";
        return false;
    }
    constexpr size_t kBlock = 1 << 16;
    for (;;) {
        const size_t start = bytes.size();
        bytes.resize(start + kBlock);
        const ssize_t got = ::read(fd, bytes.data() + start, kBlock);
        // Drops the unused part of the block, so an interrupted read (EINTR) is repeated from the
        // same place.
        bytes.resize(start + (got > 0 ? static_cast<size_t>(got) : 0));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            break;
        }
        if (got == 0) {
            ::close(fd);
            return true;
        }
        // Exactly `limit` bytes pass; at most one block beyond it is ever held.
        if (bytes.size() > limit) {
            error = "holds more than " + std::to_string(limit >> 20) + " MiB";
            break;
        }
    }
    ::close(fd);
    bytes.clear();
    return false;
}

bool NamesSameFile(const std::string& input, const std::string& output) {
    struct stat in {
    }, out{};
    // An output that does not exist yet is no match, nor is a device or a pipe.
    return ::stat(input.c_str(), &in) == 0 && ::stat(output.c_str(), &out) == 0 && S_ISREG(out.st_mode) &&
           in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}
