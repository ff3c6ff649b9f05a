// output_file.cpp — unnamed file linked into place, short locked temporaries for replacing, and the
// clean-up of temporaries that killed runs left.
#include "converter/output_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/path_folder.h"
#include "platform/host/write_all.h"

namespace {

constexpr char kTemporaryPrefix[] = ".mgeconv-";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr size_t kTemporaryRandom = 6;

// The temporary name being written, for the signal handler: set before the name exists, cleared
// after it is renamed or removed.
char temporaryPath[PATH_MAX + 32];
volatile sig_atomic_t temporaryLive = 0;

void RemoveAndDie(int signalNumber) {
    if (temporaryLive) ::unlink(temporaryPath);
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

bool IsTemporaryName(const char* name) {
    const size_t length = std::strlen(name);
    const size_t prefix = sizeof kTemporaryPrefix - 1;
    const size_t suffix = sizeof kTemporarySuffix - 1;
    return length == prefix + kTemporaryRandom + suffix && std::strncmp(name, kTemporaryPrefix, prefix) == 0 &&
           std::strcmp(name + length - suffix, kTemporarySuffix) == 0;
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

// Gives the temporary `fd` (already locked) a short name in `folder`: by linking the unnamed file
// (`unnamed`) or by creating the name (then `fd` is set). 0, or an errno.
int NameTemporary(const std::string& folder, bool unnamed, int& fd) {
    static std::minstd_rand random(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)));
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = kTemporaryPrefix;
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
            fd = ::open(temporaryPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, CreationMode());
            if (fd < 0) code = errno;
            if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) code = errno;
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
    if (temporaryLive) ::unlink(temporaryPath);
    temporaryLive = 0;
}

}  // namespace

void RemoveTemporaryOnSignal() {
    CreationMode();  // read (and put back) the umask once, before any picture is written
    struct sigaction action {};
    action.sa_handler = RemoveAndDie;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signalNumber, &action, nullptr);
}

void CleanStaleTemporaries(const std::vector<std::string>& paths) {
    std::set<std::string> folders;
    for (const std::string& path : paths) {
        if (path != "-") folders.insert(FolderOf(path));
    }
    for (const std::string& folder : folders) {
        DIR* listing = ::opendir(folder.c_str());
        if (listing == nullptr) continue;
        while (const dirent* entry = ::readdir(listing)) {
            if (!IsTemporaryName(entry->d_name)) continue;
            const std::string path = folder + "/" + entry->d_name;
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0) continue;
            // A live writer holds the lock; a free lock means the writer is gone.
            struct stat opened {}, named {};
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
                opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
                ::unlink(path.c_str());
            }
            ::close(fd);
        }
        ::closedir(listing);
    }
}

bool WriteFileInPlace(const std::string& path, const std::vector<uint8_t>& bytes, bool force, std::string& error) {
    const std::string folder = FolderOf(path);
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, CreationMode());
    const bool unnamed = fd >= 0;
    if (!unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = "cannot write into " + folder + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const std::string& message) {
        if (fd >= 0) ::close(fd);
        DropTemporary();
        error = message;
        return false;
    };

    if (unnamed) {
        if (!WriteAll(fd, bytes.data(), bytes.size())) return fail("cannot write " + path + ": " + std::strerror(errno));
        // The new name first, which never replaces: most PNGs are new, and this is one name made.
        const int linked = LinkUnnamed(fd, path.c_str());
        if (linked == 0) {
            if (::close(fd) != 0) {
                const int code = errno;
                fd = -1;
                ::unlink(path.c_str());
                return fail("cannot write " + path + ": " + std::strerror(code));
            }
            return true;
        }
        if (linked != EEXIST) return fail("cannot put " + path + " in place: " + std::strerror(linked));
        if (!force) return fail(path + " already exists (--force replaces it)");
        if (::flock(fd, LOCK_EX) != 0) return fail("cannot lock a temporary in " + folder + ": " + std::strerror(errno));
    }
    // A short temporary name: linked to the unnamed file, or written itself.
    if (const int code = NameTemporary(folder, unnamed, fd); code != 0) {
        return fail("cannot write into " + folder + ": " + std::strerror(code));
    }
    if (!unnamed && (::fchmod(fd, CreationMode()) != 0 || !WriteAll(fd, bytes.data(), bytes.size()))) {
        return fail("cannot write " + path + ": " + std::strerror(errno));
    }
    // Still locked while it is renamed: a clean-up by another run leaves it alone.
    int renameErrno = 0;
    {
        SignalBlock blocked;
        if (force) {
            if (::rename(temporaryPath, path.c_str()) != 0) renameErrno = errno;
        } else if (::renameat2(AT_FDCWD, temporaryPath, AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
            renameErrno = errno;
            if ((renameErrno == EINVAL || renameErrno == ENOSYS) && ::link(temporaryPath, path.c_str()) == 0) {
                ::unlink(temporaryPath);
                renameErrno = 0;
            } else if (renameErrno == EINVAL || renameErrno == ENOSYS) {
                renameErrno = errno;
            }
        }
        if (renameErrno == 0) temporaryLive = 0;
    }
    if (renameErrno == EEXIST) return fail(path + " already exists (--force replaces it)");
    if (renameErrno != 0) return fail("cannot put " + path + " in place: " + std::strerror(renameErrno));
    if (::close(fd) != 0) {
        fd = -1;
        return fail("cannot write " + path + ": " + std::strerror(errno));
    }
    return true;
}
