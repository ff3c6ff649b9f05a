// picture_source.cpp — opening a picture file with a clear reason for each refusal, and windowed reads.
#include "converter/picture_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PictureSource::~PictureSource() { Close(); }

bool PictureSource::Open(const std::string& path, std::string& error) {
    Close();
    // O_NONBLOCK keeps a FIFO from blocking the open; it is refused just below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            error = "no such file";
        } else {
            error = std::string("cannot open: ") + std::strerror(errno);
        }
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::string("cannot examine: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "is a directory, not a picture";
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    if (info.st_size == 0) {
        error = "empty file, not a picture";
        ::close(fd);
        return false;
    }
    // Reads are by position from here on: no blocking mode needed for a regular file either way.
    fd_ = fd;
    size_ = static_cast<uint64_t>(info.st_size);
    windowStart_ = 0;
    windowLength_ = 0;
    readErrno_ = 0;
    fetched_ = 0;
    return true;
}

void PictureSource::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
    windowLength_ = 0;
}

bool PictureSource::Fill(uint64_t offset) {
    windowStart_ = offset - offset % kWindowSize;
    windowLength_ = 0;
    // Up to the length taken at opening: no second read to learn that the file has ended.
    const uint64_t left = size_ > windowStart_ ? size_ - windowStart_ : 0;
    const size_t wanted = left < kWindowSize ? static_cast<size_t>(left) : kWindowSize;
    while (windowLength_ < wanted) {
        const ssize_t got = ::pread(fd_, window_.data() + windowLength_, wanted - windowLength_,
                                    static_cast<off_t>(windowStart_ + windowLength_));
        if (got < 0) {
            if (errno == EINTR) continue;
            readErrno_ = errno;
            windowLength_ = 0;
            return false;
        }
        if (got == 0) break;
        windowLength_ += static_cast<size_t>(got);
        fetched_ += static_cast<uint64_t>(got);
    }
    return true;
}

long PictureSource::ReadSlow(uint64_t offset, uint8_t* buffer, size_t count) {
    if (fd_ < 0) {
        readErrno_ = EBADF;
        return -1;
    }
    size_t copied = 0;
    while (copied < count && offset + copied < size_) {
        const uint64_t at = offset + copied;
        if (at < windowStart_ || at >= windowStart_ + windowLength_) {
            if (!Fill(at)) return -1;
            if (at >= windowStart_ + windowLength_) break;  // the file shrank under us
        }
        const size_t inWindow = static_cast<size_t>(at - windowStart_);
        size_t take = windowLength_ - inWindow;
        if (take > count - copied) take = count - copied;
        std::memcpy(buffer + copied, window_.data() + inWindow, take);
        copied += take;
    }
    return static_cast<long>(copied);
}

bool PictureSource::ReadByteAt(uint64_t offset, uint8_t& byte) {
    byte = 0;
    const long got = Read(offset, &byte, 1);
    return got >= 0;
}
