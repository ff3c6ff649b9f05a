// dos_files_host.cpp — DOS file services on Linux: drive C: is the start directory, names match case-insensitively.
//
// Drives A: and B: are empty floppy drives (not ready); every other letter but C: is invalid.
// Host failures come back as the DOS codes, extended errors and critical errors that DOS
// itself would give for the like condition.
#include "platform/host/dos_files/dos_files_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos_files.h"

namespace {

// DOS function error codes used here.
constexpr uint16_t kInvalidFunction = 1;

// Handles 0 to 4 are DOS's standard devices; a process has 20 handles in all.
constexpr int kFirstFileHandle = 5;
constexpr int kHandleCount = 20;

constexpr uint8_t kDriveC = 2;

enum class Service : uint8_t { kOpen, kCreate, kClose, kRead, kSeek, kDevice, kDirectory, kCount };
constexpr const char* kServiceNames[] = {"open", "create", "close", "read", "seek", "device", "directory"};

struct OpenFile {
    int fd = -1;
    uint8_t access = kDosAccessRead;
    bool seekable = false;      // a regular file: reads go through the block buffer
    bool character = false;     // a character device, pipe or socket
    std::vector<uint8_t> block; // the block buffer, kDosReadBlockSize bytes once used
    int64_t blockStart = 0;     // file position of block[0]
    size_t blockLength = 0;     // valid bytes in block
    bool blockRead = false;     // block holds what the file had from blockStart on
    int64_t position = 0;       // the handle's logical position
    int64_t fdPosition = 0;     // where the descriptor's own offset stands
};

struct Fault {
    bool active = false;
    Service service = Service::kOpen;
    uint32_t onCall = 0;  // 0: every call
    uint16_t code = 0;
    uint16_t extended = 0;
    bool critical = false;
    uint8_t criticalCode = 0;
    bool onDisk = true;
};

struct State {
    std::array<OpenFile, kHandleCount> files;
    std::string driveRoot;
    uint8_t majorVersion = 5;
    uint16_t extendedError = 0;
    bool criticalPending = false;
    uint8_t criticalCode = 0;
    bool criticalOnDisk = true;
    uint64_t readCalls = 0;
    Fault fault;
    std::array<uint32_t, static_cast<size_t>(Service::kCount)> calls{};
};

State& S() {
    static State state;
    return state;
}

uint16_t Fail(uint16_t code, uint16_t extended) {
    S().extendedError = extended;
    return code;
}

uint16_t Fail(uint16_t code) { return Fail(code, code); }

uint16_t FailCritical(uint8_t code, bool onDisk) {
    State& s = S();
    s.criticalPending = true;
    s.criticalCode = code;
    s.criticalOnDisk = onDisk;
    // Extended errors 13h to 1Fh stand for the critical errors 0 to 0Ch.
    return Fail(kDosFailedOnCriticalError, static_cast<uint16_t>(0x13 + code));
}

// The failure that an injected fault gives for this call of `service`, or 0.
uint16_t InjectedFault(Service service) {
    State& s = S();
    const uint32_t call = ++s.calls[static_cast<size_t>(service)];
    const Fault& f = s.fault;
    if (!f.active || f.service != service || (f.onCall != 0 && f.onCall != call)) return 0;
    return f.critical ? FailCritical(f.criticalCode, f.onDisk) : Fail(f.code, f.extended);
}

using Operation = DosHostOperation;

}  // namespace

uint16_t DosFailForHostError(int error, DosHostOperation operation, bool onDisk) {
    switch (error) {
        case ENOENT:
            return Fail(operation == Operation::kOpen ? kDosFileNotFound : kDosPathNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return Fail(kDosPathNotFound);
        case EACCES:
        case EPERM:
        case EISDIR:
            return Fail(kDosAccessDenied);
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
        case ETXTBSY:
            return Fail(kDosAccessDenied, kDosExtendedLockViolation);
        case EMFILE:
        case ENFILE:
            return Fail(kDosTooManyOpenFiles);
        case EBADF:
            return Fail(kDosInvalidHandle);
        case ENOSPC:
        case EDQUOT:
            if (operation == Operation::kCreate) return Fail(kDosAccessDenied, kDosExtendedDirectoryFull);
            return FailCritical(kCriticalGeneralFailure, onDisk);
        case ENOMEDIUM:
            return FailCritical(kCriticalNotReady, onDisk);
        case EMEDIUMTYPE:
            return FailCritical(kCriticalUnknownMedia, onDisk);
        case EROFS:
            // Opening for writing on a read-only file system is refused like a read-only file,
            // so the open falls back to reading; creating there meets a write-protected disk.
            if (operation == Operation::kCreate) return FailCritical(kCriticalWriteProtected, onDisk);
            return Fail(kDosAccessDenied);
        default:
            return FailCritical(kCriticalGeneralFailure, onDisk);
    }
}

namespace {

OpenFile* FindFile(uint16_t handle) {
    if (handle < kFirstFileHandle || handle >= kHandleCount) return nullptr;
    OpenFile& file = S().files[handle];
    return file.fd >= 0 ? &file : nullptr;
}

const std::string& DriveRoot() {
    State& s = S();
    if (s.driveRoot.empty()) {
        char* here = realpath(".", nullptr);
        s.driveRoot = here != nullptr ? here : "/";
        std::free(here);
    }
    return s.driveRoot;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A name as DOS keeps it: upper case, blanks at the end of the base name and of the
// extension dropped ("PIC .MGE" is PIC.MGE).
std::string DosForm(const std::string& name) {
    std::string upper;
    for (char c : name) upper += Upper(c);
    const size_t dot = upper.find('.');
    std::string base = upper.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : upper.substr(dot + 1);
    while (!base.empty() && base.back() == ' ') base.pop_back();
    while (!extension.empty() && extension.back() == ' ') extension.pop_back();
    return extension.empty() ? base : base + "." + extension;
}

// The entry of `directory` that stands for `part`: an exact match first, then the first in
// sorted order of those that match as DOS names. Empty when none; `error` set when the
// directory cannot be listed.
std::string MatchEntry(const std::string& directory, const std::string& part, int& error) {
    error = 0;
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) {
        error = errno;
        return "";
    }
    const std::string wanted = DosForm(part);
    std::string best;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (name == part) {
            best = name;
            break;
        }
        if (DosForm(name) == wanted && (best.empty() || name < best)) best = name;
    }
    closedir(listing);
    return best;
}

bool InsideRoot(const std::string& hostPath) {
    char* real = realpath(hostPath.c_str(), nullptr);
    if (real == nullptr) {
        // Nothing there yet (its directory was checked), unless it is a link to nowhere,
        // through which a create would make a file wherever the link points.
        struct stat info;
        return lstat(hostPath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode);
    }
    const std::string resolved = real;
    std::free(real);
    const std::string& root = DriveRoot();
    if (root == "/") return true;
    return resolved == root || resolved.compare(0, root.size() + 1, root + "/") == 0;
}

// Maps a DOS full path to a host path under drive C's root. Returns 0 or the failure.
uint16_t ResolvePath(const char* fullPath, std::string& hostPath) {
    const char* p = fullPath;
    char drive = 'C';
    if (p[0] != '\0' && p[1] == ':') {
        drive = Upper(p[0]);
        p += 2;
    }
    if (drive == 'A' || drive == 'B') return FailCritical(kCriticalNotReady, true);
    if (drive != 'C') return Fail(kDosPathNotFound);

    std::vector<std::string> parts;
    std::string part;
    for (;; ++p) {
        if (*p == '\\' || *p == '/' || *p == '\0') {
            if (part == "..") return Fail(kDosPathNotFound);  // never above the root
            if (!part.empty() && part != ".") parts.push_back(part);
            part.clear();
            if (*p == '\0') break;
        } else {
            part += *p;
        }
    }

    std::string directory = DriveRoot();
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        int error = 0;
        std::string name = MatchEntry(directory, parts[i], error);
        if (error != 0) return error == EACCES || error == EPERM ? Fail(kDosAccessDenied) : Fail(kDosPathNotFound);
        if (name.empty()) {
            if (!last) return Fail(kDosPathNotFound);
            name = DosForm(parts[i]);
        }
        const std::string path = (directory == "/" ? "" : directory) + "/" + name;
        if (!last) {
            struct stat info;
            if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return Fail(kDosPathNotFound);
        }
        if (!InsideRoot(path)) return Fail(kDosAccessDenied);
        directory = path;
    }
    hostPath = directory;
    return 0;
}

int FreeHandle() {
    State& s = S();
    for (int handle = kFirstFileHandle; handle < kHandleCount; ++handle) {
        if (s.files[handle].fd < 0) return handle;
    }
    return -1;
}

// Takes a freshly opened descriptor into `handle`'s slot, or refuses it (directories, files
// that another process holds locked).
uint16_t Adopt(int fd, uint8_t access, uint16_t& handle) {
    struct stat info;
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        return DosFailForHostError(error, Operation::kOpen, true);
    }
    if (S_ISDIR(info.st_mode)) {
        close(fd);
        return Fail(kDosAccessDenied);
    }
    if (S_ISREG(info.st_mode) && flock(fd, LOCK_SH | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? Fail(kDosAccessDenied, kDosExtendedLockViolation)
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

bool ParseNumber(const std::string& text, uint32_t limit, uint32_t& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long parsed = std::strtoul(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || parsed > limit || text[0] == '-') return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

std::vector<std::string> SplitColons(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return fields;
        start = colon + 1;
    }
}

}  // namespace

bool SetDriveRoot(const std::string& directory) {
    char* real = realpath(directory.c_str(), nullptr);
    if (real == nullptr) return false;
    S().driveRoot = real;
    std::free(real);
    return true;
}

void SetDosVersion(uint8_t major) { S().majorVersion = major; }

bool SetDosFault(const std::string& setting, std::string& error) {
    State& s = S();
    s.calls = {};
    if (setting.empty()) {
        s.fault = Fault{};
        return true;
    }
    const std::vector<std::string> fields = SplitColons(setting);
    Fault fault;
    fault.active = true;
    std::string service = fields[0];
    const size_t at = service.find('@');
    if (at != std::string::npos) {
        if (!ParseNumber(service.substr(at + 1), UINT32_MAX, fault.onCall) || fault.onCall == 0) {
            error = "bad call number in '" + setting + "'";
            return false;
        }
        service.resize(at);
    }
    bool known = false;
    for (size_t i = 0; i < static_cast<size_t>(Service::kCount); ++i) {
        if (service == kServiceNames[i]) {
            fault.service = static_cast<Service>(i);
            known = true;
        }
    }
    if (!known) {
        error = "unknown service '" + service + "' (open, create, close, read, seek, device, directory)";
        return false;
    }
    uint32_t number = 0;
    if (fields.size() >= 3 && fields[1] == "critical") {
        if (fields.size() > 4 || !ParseNumber(fields[2], 0xFF, number) ||
            (fields.size() == 4 && fields[3] != "device")) {
            error = "expected SERVICE:critical:CODE[:device] in '" + setting + "'";
            return false;
        }
        fault.critical = true;
        fault.criticalCode = static_cast<uint8_t>(number);
        fault.onDisk = fields.size() == 3;
    } else {
        if (fields.size() < 2 || fields.size() > 3 || !ParseNumber(fields[1], 0xFFFF, number) || number == 0) {
            error = "expected SERVICE[@N]:CODE[:EXTENDED] in '" + setting + "'";
            return false;
        }
        fault.code = static_cast<uint16_t>(number);
        fault.extended = fault.code;
        if (fields.size() == 3) {
            if (!ParseNumber(fields[2], 0xFFFF, number)) {
                error = "bad extended error in '" + setting + "'";
                return false;
            }
            fault.extended = static_cast<uint16_t>(number);
        }
    }
    s.fault = fault;
    return true;
}

void CloseAllDosFiles() {
    for (OpenFile& file : S().files) {
        if (file.fd >= 0) close(file.fd);
        file = OpenFile{};
    }
}

uint64_t DosReadSystemCalls() { return S().readCalls; }

uint16_t DosOpen(const char* fullPath, uint8_t accessMode, uint16_t& handle) {
    if (const uint16_t fault = InjectedFault(Service::kOpen)) return fault;
    if (accessMode > kDosAccessReadWrite) return Fail(kDosInvalidAccess);
    if (FreeHandle() < 0) return Fail(kDosTooManyOpenFiles);
    std::string path;
    if (const uint16_t failure = ResolvePath(fullPath, path)) return failure;
    const int fd = open(path.c_str(), OpenFlags(accessMode));
    if (fd < 0) return DosFailForHostError(errno, Operation::kOpen, true);
    return Adopt(fd, accessMode, handle);
}

uint16_t DosCreate(const char* fullPath, uint16_t attributes, uint16_t& handle) {
    if (const uint16_t fault = InjectedFault(Service::kCreate)) return fault;
    if (FreeHandle() < 0) return Fail(kDosTooManyOpenFiles);
    std::string path;
    if (const uint16_t failure = ResolvePath(fullPath, path)) return failure;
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
    OpenFile* file = FindFile(handle);
    if (file == nullptr) return Fail(kDosInvalidHandle);
    const bool onDisk = !file->character;
    const int result = close(file->fd);
    const int error = errno;
    *file = OpenFile{};
    if (const uint16_t fault = InjectedFault(Service::kClose)) return fault;
    if (result != 0 && error != EINTR) return DosFailForHostError(error, Operation::kOther, onDisk);
    return 0;
}

uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    got = 0;
    OpenFile* file = FindFile(handle);
    if (file == nullptr) return Fail(kDosInvalidHandle);
    if (const uint16_t fault = InjectedFault(Service::kRead)) return fault;
    if (file->access == kDosAccessWrite) return Fail(kDosAccessDenied);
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
            std::memcpy(buffer + total, file->block.data() + offset, take);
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
        file->block.resize(kDosReadBlockSize);
        ssize_t n;
        do {
            ++s.readCalls;
            n = read(file->fd, file->block.data(), kDosReadBlockSize);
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

uint16_t DosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    OpenFile* file = FindFile(handle);
    if (file == nullptr) return Fail(kDosInvalidHandle);
    if (const uint16_t fault = InjectedFault(Service::kSeek)) return fault;
    if (origin > kDosFromEnd) return Fail(kInvalidFunction);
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
    if (target < 0 || target > INT32_MAX) return Fail(kDosSeekError);
    file->position = target;
    position = static_cast<int32_t>(target);
    return 0;
}

uint16_t DosDeviceInformation(uint16_t handle, uint16_t& information) {
    OpenFile* file = FindFile(handle);
    if (file == nullptr) return Fail(kDosInvalidHandle);
    if (const uint16_t fault = InjectedFault(Service::kDevice)) return fault;
    // A disk file: its drive number in bits 0-5 and bit 6 (not written to).
    information = file->character ? kDosDeviceIsCharacter : static_cast<uint16_t>(0x40 | kDriveC);
    return 0;
}

uint8_t DosCurrentDrive() { return kDriveC; }

uint16_t DosCurrentDirectory(uint8_t drive, char* buffer) {
    if (const uint16_t fault = InjectedFault(Service::kDirectory)) return fault;
    if (drive != 0 && drive != kDriveC + 1) return Fail(kDosInvalidDrive);
    buffer[0] = '\0';
    return 0;
}

uint8_t DosMajorVersion() { return S().majorVersion; }

uint16_t DosExtendedError() { return S().extendedError; }

bool DosTakeCriticalError(uint8_t& code, bool& onDisk) {
    State& s = S();
    if (!s.criticalPending) return false;
    s.criticalPending = false;
    code = s.criticalCode;
    onDisk = s.criticalOnDisk;
    return true;
}
