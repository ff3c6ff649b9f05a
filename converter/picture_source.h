// picture_source.h — one picture file opened for reading by position, through a small window so
// that a huge file is never read whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class PictureSource {
public:
    // Bytes read from the file at a time.
    static constexpr size_t kWindowSize = 64 * 1024;

    PictureSource() = default;
    PictureSource(const PictureSource&) = delete;
    PictureSource& operator=(const PictureSource&) = delete;
    ~PictureSource();

    // Opens a regular, non-empty file. On failure returns false with what is wrong in `error`
    // ("no such file", "is a directory", "empty file", ...).
    bool Open(const std::string& path, std::string& error);
    void Close();

    // The file's length in bytes.
    uint64_t Size() const { return size_; }

    // Copies up to `count` bytes from `offset` (0-based) into `buffer`; returns how many were
    // copied (fewer at the end of the file), or -1 when the read failed (errno kept in ReadErrno).
    long Read(uint64_t offset, uint8_t* buffer, size_t count) {
        if (count == 1 && PeekByte(offset, *buffer)) return 1;
        return ReadSlow(offset, buffer, count);
    }

    // The byte at `offset` when it lies in the window (the core reads one byte at a time, nearly
    // always there); false when the file must be read first.
    bool PeekByte(uint64_t offset, uint8_t& byte) const {
        const uint64_t inWindow = offset - windowStart_;  // wraps to a huge value below the window
        if (inWindow >= windowLength_) return false;
        byte = window_[static_cast<size_t>(inWindow)];
        return true;
    }

    // The byte at `offset`, 0 past the end; false when the read failed.
    bool ReadByteAt(uint64_t offset, uint8_t& byte);

    // errno of the last failed read, 0 when none failed.
    int ReadErrno() const { return readErrno_; }

    // Bytes actually taken from the file so far (for the tests and the benchmark).
    uint64_t BytesFetched() const { return fetched_; }

private:
    long ReadSlow(uint64_t offset, uint8_t* buffer, size_t count);
    bool Fill(uint64_t offset);

    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t windowStart_ = 0;
    size_t windowLength_ = 0;
    int readErrno_ = 0;
    uint64_t fetched_ = 0;
    std::array<uint8_t, kWindowSize> window_;  // left uninitialised: only bytes read into it are used
};
