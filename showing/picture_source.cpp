// picture_source.cpp — opening a picture file with a clear reason for each refusal, and windowed reads.
#include "showing/picture_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

// Serves a picture's bytes by offset, either from a file through a 64 KiB window or from a byte
// vector held whole. The view pointer and the window's start and length describe whichever is in
// use, so Span works the same way for both and calls Fill only when an offset lies outside the
// window. Opening closes what was open before, and longer reads step through Span one window at a
// time.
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
    // The size is fixed here: Span and Fill take it as the end even if the file grows later.
    size_ = static_cast<uint64_t>(info.st_size);
    windowStart_ = 0;
    windowLength_ = 0;
    readErrno_ = 0;
    fetched_ = 0;
    return true;
}

bool PictureSource::OpenBytes(std::vector<uint8_t> bytes, std::string& error) {
    Close();
    if (bytes.empty()) {
        error = "empty, not a picture";
        return false;
    }
    bytes_ = std::move(bytes);
    view_ = bytes_.data();
    size_ = bytes_.size();
    windowStart_ = 0;
    // The window covers the whole vector, so Span never needs Fill, which would have no descriptor
    // to read.
    windowLength_ = bytes_.size();
    readErrno_ = 0;
    fetched_ = bytes_.size();
    return true;
}

void PictureSource::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
    windowLength_ = 0;
    readErrno_ = 0;
    bytes_.clear();
    // Open does not set the view itself and relies on this to stop it pointing into the vector.
    view_ = window_.data();
}

const uint8_t* PictureSource::Span(uint64_t offset, size_t& available) {
    available = 0;
    // A non-null pointer with 0 available means the end; null is kept for a failed read.
    if (offset >= size_) return view_;
    if (offset < windowStart_ || offset >= windowStart_ + windowLength_) {
        if (fd_ < 0) {
            readErrno_ = EBADF;
            return nullptr;
        }
        if (!Fill(offset)) return nullptr;
        if (offset >= windowStart_ + windowLength_) return view_;  // the file shrank under us
    }
    const size_t inWindow = static_cast<size_t>(offset - windowStart_);
    available = windowLength_ - inWindow;
    return view_ + inWindow;
}

bool PictureSource::Fill(uint64_t offset) {
    // Windows start at multiples of their size: offset 70000 gives 65536, and a 100000-byte file
    // then leaves 34464 bytes to read.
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
            // Drops a partly filled window so that PeekByte cannot serve from it after the
            // failure.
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
    size_t copied = 0;
    while (copied < count) {
        size_t available = 0;
        // Ten bytes from offset 65530 take 6 from the first window and 4 from the next.
        const uint8_t* bytes = Span(offset + copied, available);
        if (bytes == nullptr) return -1;
        if (available == 0) break;
        const size_t take = available < count - copied ? available : count - copied;
        std::memcpy(buffer + copied, bytes, take);
        copied += take;
    }
    return static_cast<long>(copied);
}

bool PictureSource::ReadByteAt(uint64_t offset, uint8_t& byte) {
    // Past the end Read copies nothing and returns 0, so this 0 is what the caller gets.
    byte = 0;
    const long got = Read(offset, &byte, 1);
    return got >= 0;
}
