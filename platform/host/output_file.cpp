// output_file.cpp — unnamed files linked into place, short locked temporaries for replacing, and the
// clean-up of temporaries that killed runs left.
#include "platform/host/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <set>

#include "platform/host/host_failure.h"
#include "platform/host/path_folder.h"
#include "platform/host/shown_text.h"
#include "platform/host/write_all.h"

namespace {

constexpr char kTemporarySuffix[] = ".tmp";
constexpr size_t kTemporaryRandom = 6;

// The temporary name being written, for the signal handler: set before the name exists, cleared
// after it is renamed or removed.
char temporaryPath[PATH_MAX + 64];
volatile sig_atomic_t temporaryLive = 0;

void RemoveAndDie(int signalNumber) {
    RemoveLiveTemporary();
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

mode_t CreationMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// ".PROGRAM-": the start of this program's temporary names.
std::string TemporaryPrefix() { return std::string(".") + HostProgramName() + "-"; }

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    const size_t suffix = sizeof kTemporarySuffix - 1;
    return name.size() == prefix.size() + kTemporaryRandom + suffix && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix, suffix, kTemporarySuffix) == 0;
}

class SignalBlock {
public:
    SignalBlock() {
        sigset_t block;
        sigemptyset(&block);
        for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&block, signalNumber);
        sigprocmask(SIG_BLOCK, &block, &previous_);
    }
    ~SignalBlock() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

// A folder's own lock (flock on the folder): shared by writers while a named temporary is created
// and locked, exclusive for the clean-up, which so never sees a temporary its writer has not yet
// locked. Where the folder cannot be locked the writer goes on without.
class FolderLock {
public:
    FolderLock(const std::string& folder, int how) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) ::flock(fd_, how);
    }
    explicit FolderLock(int fd, int how) : fd_(-1) { ::flock(fd, how); }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_;
};

// Links the unnamed file `fd` under `path`: 0, or an errno (EEXIST when `path` exists). Through the
// descriptor itself where the process may (AT_EMPTY_PATH: a capability, or a recent kernel), which
// saves resolving /proc/self/fd/N; once refused, through /proc for the rest of the run.
int LinkUnnamed(int fd, const char* path) {
    static bool emptyPathRefused = false;
    if (!emptyPathRefused) {
        if (::linkat(fd, "", AT_FDCWD, path, AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) return errno;
        emptyPathRefused = true;
    }
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, self, AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Gives the temporary a short name in `folder`: by linking the unnamed file `fd` (already locked),
// or by creating the name, locked before the folder's lock lets the clean-up look (then `fd` is
// set). 0, or an errno.
int NameTemporary(const std::string& folder, bool unnamed, int& fd) {
    static std::minstd_rand random(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)));
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string prefix = TemporaryPrefix();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (size_t i = 0; i < kTemporaryRandom; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        name += kTemporarySuffix;
        const std::string path = (folder == "/" ? "" : folder) + "/" + name;
        if (path.size() >= sizeof temporaryPath) return ENAMETOOLONG;
        SignalBlock blocked;
        std::memcpy(temporaryPath, path.c_str(), path.size() + 1);
        int code = 0;
        if (unnamed) {
            code = LinkUnnamed(fd, temporaryPath);
        } else {
            FolderLock creating(folder, LOCK_SH);
            fd = ::open(temporaryPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, CreationMode());
            if (fd < 0) code = errno;
            if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
                code = errno;
                ::close(fd);
                fd = -1;
                ::unlink(temporaryPath);
            }
        }
        if (code == 0) {
            temporaryLive = 1;
            return 0;
        }
        if (code != EEXIST) return code;
    }
    return EEXIST;
}

// Removes the temporary name, if one is live.
void DropTemporary() {
    SignalBlock blocked;
    RemoveLiveTemporary();
}

}  // namespace

void RemoveLiveTemporary() {
    if (temporaryLive) ::unlink(temporaryPath);
    temporaryLive = 0;
}

void RemoveTemporaryOnSignal() {
    CreationMode();  // read (and put back) the umask once, before any file is written
    struct sigaction action {};
    action.sa_handler = RemoveAndDie;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signalNumber, &action, nullptr);
}

void CleanStaleTemporaries(const std::vector<std::string>& paths) {
    const std::string prefix = TemporaryPrefix();
    std::set<std::string> folders;
    for (const std::string& path : paths) {
        if (path != "-") folders.insert(FolderOf(path));
    }
    for (const std::string& folder : folders) {
        DIR* listing = ::opendir(folder.c_str());
        if (listing == nullptr) continue;
        FolderLock cleaning(::dirfd(listing), LOCK_EX);
        while (const dirent* entry = ::readdir(listing)) {
            if (!IsTemporaryName(entry->d_name, prefix)) continue;
            const std::string path = folder + "/" + entry->d_name;
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0) continue;
            // A live writer holds the lock; a free lock means the writer is gone.
            struct stat opened {
            }, named{};
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
                ::lstat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
                ::unlink(path.c_str());
            }
            ::close(fd);
        }
        ::closedir(listing);  // and the folder's lock with it
    }
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!unnamed_ && !direct_) DropTemporary();
    unnamed_ = false;
    direct_ = false;
}

bool OutputFile::Fail(const std::string& message, int code, std::string& error) {
    Discard();
    errno_ = code;
    error = message;
    return false;
}

bool OutputFile::Open(const std::string& path, Placing placing, std::string& error) {
    Discard();
    path_ = path;
    folder_ = FolderOf(path);
    placing_ = placing;
    errno_ = 0;
    // An existing device or pipe takes the bytes as they come: it has no place to be put in.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
        if (placing == Placing::kNew) return Fail(ShownText(path) + " already exists", EEXIST, error);
        fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return Fail("cannot write " + ShownText(path) + ": " + std::strerror(errno), errno, error);
        direct_ = true;
        return true;
    }
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, CreationMode());
    unnamed_ = fd_ >= 0;
    if (unnamed_) return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return Fail("cannot write into " + ShownText(folder_) + ": " + std::strerror(errno), errno, error);
    }
    // No unnamed files here: the short temporary name is written itself.
    if (const int code = NameTemporary(folder_, false, fd_); code != 0) {
        return Fail("cannot write into " + ShownText(folder_) + ": " + std::strerror(code), code, error);
    }
    if (::fchmod(fd_, CreationMode()) != 0) {
        return Fail("cannot write " + ShownText(path) + ": " + std::strerror(errno), errno, error);
    }
    return true;
}

bool OutputFile::Write(const void* bytes, size_t length, std::string& error) {
    if (fd_ < 0) return Fail("cannot write " + ShownText(path_) + ": " + std::strerror(EBADF), EBADF, error);
    errno = 0;
    if (WriteAll(fd_, bytes, length)) return true;
    const int code = errno != 0 ? errno : EIO;
    return Fail("cannot write " + ShownText(path_) + ": " + std::strerror(code), code, error);
}

bool OutputFile::Extend(uint64_t length, std::string& error) {
    if (fd_ < 0 || direct_)
        return Fail("cannot extend " + ShownText(path_) + ": " + std::strerror(EBADF), EBADF, error);
    if (::ftruncate(fd_, static_cast<off_t>(length)) == 0) return true;
    return Fail("cannot extend " + ShownText(path_) + ": " + std::strerror(errno), errno, error);
}

bool OutputFile::Commit(std::string& error) {
    const std::string shown = ShownText(path_);
    if (fd_ < 0) return Fail("cannot write " + shown + ": " + std::strerror(EBADF), EBADF, error);
    if (direct_) {
        const int closed = ::close(fd_);
        fd_ = -1;
        direct_ = false;
        if (closed != 0) return Fail("cannot write " + shown + ": " + std::strerror(errno), errno, error);
        return true;
    }
    if (unnamed_) {
        // The new name first, which never replaces: most outputs are new, and this is one name made.
        const int linked = LinkUnnamed(fd_, path_.c_str());
        if (linked == 0) {
            const int closed = ::close(fd_);
            const int code = errno;
            fd_ = -1;
            unnamed_ = false;
            if (closed != 0) {
                ::unlink(path_.c_str());
                return Fail("cannot write " + shown + ": " + std::strerror(code), code, error);
            }
            return true;
        }
        if (linked != EEXIST) return Fail("cannot put " + shown + " in place: " + std::strerror(linked), linked, error);
        if (placing_ == Placing::kNew) return Fail(shown + " already exists", EEXIST, error);
        if (::flock(fd_, LOCK_EX) != 0) {
            return Fail("cannot lock a temporary in " + ShownText(folder_) + ": " + std::strerror(errno), errno, error);
        }
        // A short temporary name linked to the unnamed file, locked before it has the name.
        if (const int code = NameTemporary(folder_, true, fd_); code != 0) {
            return Fail("cannot write into " + ShownText(folder_) + ": " + std::strerror(code), code, error);
        }
        unnamed_ = false;
    }
    // Still locked while it is renamed: a clean-up by another run leaves it alone.
    int renameErrno = 0;
    {
        SignalBlock blocked;
        if (placing_ == Placing::kReplace) {
            if (::rename(temporaryPath, path_.c_str()) != 0) renameErrno = errno;
        } else if (::renameat2(AT_FDCWD, temporaryPath, AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) != 0) {
            renameErrno = errno;
            if ((renameErrno == EINVAL || renameErrno == ENOSYS) && ::link(temporaryPath, path_.c_str()) == 0) {
                ::unlink(temporaryPath);
                renameErrno = 0;
            } else if (renameErrno == EINVAL || renameErrno == ENOSYS) {
                renameErrno = errno;
            }
        }
        if (renameErrno == 0) temporaryLive = 0;
    }
    if (renameErrno == EEXIST) return Fail(shown + " already exists", EEXIST, error);
    if (renameErrno != 0)
        return Fail("cannot put " + shown + " in place: " + std::strerror(renameErrno), renameErrno, error);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return Fail("cannot write " + shown + ": " + std::strerror(errno), errno, error);
    return true;
}

bool WriteOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, Placing placing, std::string& error,
                     int* code) {
    OutputFile file;
    const bool written = file.Open(path, placing, error) && file.Write(bytes.data(), bytes.size(), error) &&
                         file.Commit(error);
    if (code != nullptr) *code = written ? 0 : file.Errno();
    return written;
}
