// host_file_bytes.cpp — a Linux file read whole, with a clear line when it cannot be or is too large.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "containers/disk_files.h"

// Reads a regular file whole into memory, or gives a one-line reason. The size is taken from the
// open descriptor and checked against the limit before the buffer is allocated, then a loop fills
// the buffer.
bool ReadHostFile(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; the file type is checked
    // afterwards.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno == ENOENT ? std::string("no such file") : std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a directory" : "not a regular file";
        ::close(fd);
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > limit) {
        error = "holds " + std::to_string(info.st_size) + " bytes, more than " + std::to_string(limit >> 20) + " MiB";
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        // A read may return fewer bytes than asked, so the loop goes on; zero before the buffer is
        // full means the file became shorter after fstat.
        if (got <= 0) {
            error = got < 0 ? std::string("cannot read: ") + std::strerror(errno) : std::string("shrank while read");
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    return true;
}
