// dos_handles.cpp — the host's DOS file handles: the handle table, opening and creating, and a block cache for reads.
//
// DosRead serves reads from a block of kDosReadBlockSize bytes per handle, aligned to the block
// size, so that a whole picture costs one read() call.
#include "platform/host/dos_files/dos_files_host.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/dos_files.h"
#include "platform/host/dos_files/dos_drive.h"
#include "platform/host/dos_files/dos_failure.h"

namespace {

// DOS function error codes used here.
constexpr uint16_t kInvalidFunction = 1;

// Handles 0 to 4 are DOS's standard devices; a process has 20 handles in all.
constexpr int kFirstFileHandle = 5;
constexpr int kHandleCount = 20;

struct OpenFile {
    int fd = -1;
    uint8_t access = kDosAccessRead;
    bool seekable = false;   // a regular file: reads go through the block buffer
    bool character = false;  // a character device, pipe or socket
    // The block buffer, kDosReadBlockSize bytes once used; never filled beforehand, so that the
    // pages a read leaves untouched (most of them, for a picture) cost the process nothing.
    std::unique_ptr<uint8_t[]> block;
    int64_t blockStart = 0;  // file position of block[0]
    size_t blockLength = 0;  // valid bytes in block
    bool blockRead = false;  // block holds what the file had from blockStart on
    int64_t position = 0;    // the handle's logical position
    int64_t fdPosition = 0;  // where the descriptor's own offset stands
};

struct State {
    std::array<OpenFile, kHandleCount> files;
    uint8_t majorVersion = 5;
    uint64_t readCalls = 0;
    const DosFileStandIn* standIn = nullptr;  // while set, every file service is its
};

// Constant-initialised, so that the reads of a picture byte by byte pay no guard on each call.
constinit State state;

State& S() { return state; }

using Operation = DosHostOperation;

OpenFile* FindFile(uint16_t handle) {
    if (handle < kFirstFileHandle || handle >= kHandleCount) return nullptr;
    OpenFile& file = S().files[handle];
    return file.fd >= 0 ? &file : nullptr;
}

int FreeHandle() {
    State& s = S();
    for (int handle = kFirstFileHandle; handle < kHandleCount; ++handle) {
        if (s.files[handle].fd < 0) return handle;
    }
    return -1;
}

// Takes a freshly opened descriptor into `handle`'s slot, or refuses it: directories, and FIFOs
// and sockets, which are neither disk files nor devices of DOS's (DOS refuses a name that is not a
// file with access denied; a read would wait for a writer for ever), and files that another
// process holds locked.
uint16_t Adopt(int fd, uint8_t access, uint16_t& handle) {
    struct stat info;
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        return DosFailForHostError(error, Operation::kOpen, true);
    }
    if (S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        close(fd);
        return DosFail(kDosAccessDenied);
    }
    if (S_ISREG(info.st_mode) && flock(fd, LOCK_SH | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? DosFail(kDosAccessDenied, kDosExtendedLockViolation)
                                    : DosFailForHostError(error, Operation::kOpen, true);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const int slot = FreeHandle();
    OpenFile& file = S().files[slot];
    file = OpenFile{};
    file.fd = fd;
    file.access = access;
    file.seekable = S_ISREG(info.st_mode);
    file.character = !S_ISREG(info.st_mode);
    handle = static_cast<uint16_t>(slot);
    return 0;
}

int OpenFlags(uint8_t access) {
    const int mode = access == kDosAccessRead ? O_RDONLY : access == kDosAccessWrite ? O_WRONLY : O_RDWR;
    return mode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
}

}  // namespace

void SetDosFileStandIn(const DosFileStandIn* standIn) { S().standIn = standIn; }

void SetDosVersion(uint8_t major) { S().majorVersion = major; }

void CloseAllDosFiles() {
    for (OpenFile& file : S().files) {
        if (file.fd >= 0) close(file.fd);
        file = OpenFile{};
    }
}

uint64_t DosReadSystemCalls() { return S().readCalls; }

uint16_t DosOpen(const char* fullPath, uint8_t accessMode, uint16_t& handle) {
    if (const DosFileStandIn* standIn = S().standIn) return standIn->open(fullPath, accessMode, handle);
    if (const uint16_t fault = DosInjectedFault(DosService::kOpen)) return fault;
    if (accessMode > kDosAccessReadWrite) return DosFail(kDosInvalidAccess);
    if (FreeHandle() < 0) return DosFail(kDosTooManyOpenFiles);
    std::string path;
    if (const uint16_t failure = ResolveDosPath(fullPath, path)) return failure;
    const int fd = open(path.c_str(), OpenFlags(accessMode));
    if (fd < 0) return DosFailForHostError(errno, Operation::kOpen, true);
    return Adopt(fd, accessMode, handle);
}

uint16_t DosCreate(const char* fullPath, uint16_t attributes, uint16_t& handle) {
    if (const DosFileStandIn* standIn = S().standIn) return standIn->create(fullPath, attributes, handle);
    if (const uint16_t fault = DosInjectedFault(DosService::kCreate)) return fault;
    if (FreeHandle() < 0) return DosFail(kDosTooManyOpenFiles);
    std::string path;
    if (const uint16_t failure = ResolveDosPath(fullPath, path)) return failure;
    // Attribute bit 0 is read-only; the umask applies as to every new file.
    const mode_t mode = (attributes & 0x01) != 0 ? 0444 : 0666;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) return DosFailForHostError(errno, Operation::kCreate, true);
    if (const uint16_t failure = Adopt(fd, kDosAccessReadWrite, handle)) return failure;
    // Truncated only once the lock test has passed, so a file locked elsewhere keeps its bytes.
    OpenFile& file = S().files[handle];
    if (file.seekable && ftruncate(file.fd, 0) != 0) {
        const int error = errno;
        close(file.fd);
        file = OpenFile{};
        return DosFailForHostError(error, Operation::kCreate, true);
    }
    return 0;
}

uint16_t DosClose(uint16_t handle) {
    if (const DosFileStandIn* standIn = S().standIn) return standIn->close(handle);
    OpenFile* file = FindFile(handle);
    if (file == nullptr) return DosFail(kDosInvalidHandle);
    const bool onDisk = !file->character;
    const int result = close(file->fd);
    const int error = errno;
    *file = OpenFile{};
    if (const uint16_t fault = DosInjectedFault(DosService::kClose)) return fault;
    if (result != 0 && error != EINTR) return DosFailForHostError(error, Operation::kOther, onDisk);
    return 0;
}

namespace {

// The viewer reads its picture a byte at a time: a byte the block holds is served at once, and
// everything else (a fault armed, a device, a byte outside the block) takes the general path.
bool ReadByteFromBlock(uint16_t handle, uint8_t* buffer, uint16_t& got) {
    if (handle < kFirstFileHandle || handle >= kHandleCount) return false;
    OpenFile& file = S().files[handle];
    const uint64_t inBlock = static_cast<uint64_t>(file.position - file.blockStart);  // huge when before it
    if (!file.seekable || file.access == kDosAccessWrite || inBlock >= file.blockLength || DosFaultArmed())
        return false;
    *buffer = file.block[static_cast<size_t>(inBlock)];
    ++file.position;
    got = 1;
    return true;
}

// Every read but a byte the block holds: out of line, so that those pay for none of its frame.
[[gnu::noinline]] uint16_t ReadThroughBlock(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    OpenFile* file = FindFile(handle);
    if (file == nullptr) return DosFail(kDosInvalidHandle);
    if (const uint16_t fault = DosInjectedFault(DosService::kRead)) return fault;
    if (file->access == kDosAccessWrite) return DosFail(kDosAccessDenied);
    State& s = S();
    if (!file->seekable) {
        ssize_t n;
        do {
            ++s.readCalls;
            n = read(file->fd, buffer, count);
        } while (n < 0 && errno == EINTR);
        if (n < 0) return DosFailForHostError(errno, Operation::kOther, false);
        got = static_cast<uint16_t>(n);
        return 0;
    }
    size_t total = 0;
    while (total < count) {
        const int64_t end = file->blockStart + static_cast<int64_t>(file->blockLength);
        if (file->position >= file->blockStart && file->position < end) {
            const size_t offset = static_cast<size_t>(file->position - file->blockStart);
            size_t take = file->blockLength - offset;
            if (take > count - total) take = count - total;
            if (take == 1) {
                buffer[total] = file->block[offset];  // the viewer reads a byte at a time
            } else {
                std::memcpy(buffer + total, file->block.get() + offset, take);
            }
            total += take;
            file->position += static_cast<int64_t>(take);
            continue;
        }
        // Blocks start at multiples of the block size, so that going back a little (from the
        // header to the palette, say) stays inside the block already read.
        const int64_t start = file->position - file->position % static_cast<int64_t>(kDosReadBlockSize);
        // A short block ended at the end of the file: reading on behind it in the same block
        // finds nothing more.
        if (file->blockRead && start == file->blockStart && file->blockLength < kDosReadBlockSize) break;
        if (file->fdPosition != start) {
            if (lseek(file->fd, start, SEEK_SET) < 0) return DosFailForHostError(errno, Operation::kOther, true);
            file->fdPosition = start;
        }
        if (!file->block) file->block.reset(new uint8_t[kDosReadBlockSize]);
        ssize_t n;
        do {
            ++s.readCalls;
            n = read(file->fd, file->block.get(), kDosReadBlockSize);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            file->blockRead = false;
            file->blockLength = 0;
            return DosFailForHostError(errno, Operation::kOther, true);
        }
        file->blockStart = start;
        file->blockLength = static_cast<size_t>(n);
        file->blockRead = true;
        file->fdPosition += n;
        if (file->position >= start + n) break;  // at or past the end of the file
    }
    got = static_cast<uint16_t>(total);
    return 0;
}

}  // namespace

uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    if (const DosFileStandIn* standIn = S().standIn) return standIn->read(handle, buffer, count, got);
    got = 0;
    if (count == 1 && ReadByteFromBlock(handle, buffer, got)) return 0;
    return ReadThroughBlock(handle, buffer, count, got);
}

namespace {

// Every seek but one from the start of a disk file: out of line, as ReadThroughBlock is.
[[gnu::noinline]] uint16_t SetPositionOtherwise(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    OpenFile* file = FindFile(handle);
    if (file == nullptr) return DosFail(kDosInvalidHandle);
    if (const uint16_t fault = DosInjectedFault(DosService::kSeek)) return fault;
    if (origin > kDosFromEnd) return DosFail(kInvalidFunction);
    if (!file->seekable) {
        position = 0;  // devices and pipes have no position
        return 0;
    }
    int64_t base = 0;
    if (origin == kDosFromCurrent) base = file->position;
    if (origin == kDosFromEnd) {
        struct stat info;
        if (fstat(file->fd, &info) != 0) return DosFailForHostError(errno, Operation::kOther, true);
        base = info.st_size;
    }
    const int64_t target = base + offset;
    // A position before the start, or beyond what the 32-bit position can hold, is refused.
    if (target < 0 || target > INT32_MAX) return DosFail(kDosSeekError);
    file->position = target;
    position = static_cast<int32_t>(target);
    return 0;
}

}  // namespace

uint16_t DosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    if (const DosFileStandIn* standIn = S().standIn) return standIn->setPosition(handle, origin, offset, position);
    // The viewer's seek before each byte it reads, from the start of a disk file: the position is
    // all it changes (a seek to the position held changes nothing at all).
    if (origin == kDosFromStart && offset >= 0 && handle >= kFirstFileHandle && handle < kHandleCount &&
        S().files[handle].seekable && !DosFaultArmed()) {
        S().files[handle].position = offset;
        position = offset;
        return 0;
    }
    return SetPositionOtherwise(handle, origin, offset, position);
}

uint16_t DosDeviceInformation(uint16_t handle, uint16_t& information) {
    if (const DosFileStandIn* standIn = S().standIn) return standIn->deviceInformation(handle, information);
    OpenFile* file = FindFile(handle);
    if (file == nullptr) return DosFail(kDosInvalidHandle);
    if (const uint16_t fault = DosInjectedFault(DosService::kDevice)) return fault;
    // A disk file: its drive number in bits 0-5 and bit 6 (not written to).
    information = file->character ? kDosDeviceIsCharacter : static_cast<uint16_t>(0x40 | kDosDriveC);
    return 0;
}

uint8_t DosMajorVersion() { return S().majorVersion; }
