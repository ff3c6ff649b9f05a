// picture_source.h — one picture file opened for reading by position, through a small window so
// that a huge file is never read whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    // Serves `bytes` (standard input, read whole) as the file; false for none.
    bool OpenBytes(std::vector<uint8_t> bytes, std::string& error);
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
        byte = view_[static_cast<size_t>(inWindow)];
        return true;
    }

    // The bytes from `offset` on that are in memory, reading them from the file first when they
    // are not: a pointer and how many follow (0 at the end of the file), or nullptr when the read
    // failed. The pointer holds until the next read.
    const uint8_t* Span(uint64_t offset, size_t& available);

    // The byte at `offset`, 0 past the end; false when the read failed.
    bool ReadByteAt(uint64_t offset, uint8_t& byte);

    // errno of the last failed read since the file was opened, 0 when none failed (and when
    // nothing is open).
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
    const uint8_t* view_ = window_.data();  // the window, or the whole of `bytes_`
    std::vector<uint8_t> bytes_;
    std::array<uint8_t, kWindowSize> window_;  // left uninitialised: only bytes read into it are used
};
