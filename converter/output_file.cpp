// output_file.cpp — temporary file, rename into place without replacing, and clean-up on signals.
#include "converter/output_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/write_all.h"

namespace {

// The temporary being written, for the signal handler: set before the file exists, cleared after
// it is renamed or removed.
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

// Renames `from` to `to` unless `to` exists. 0, or an errno (EEXIST when `to` exists).
int RenameWithoutReplacing(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: a hard link refuses an existing name just as well.
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    return errno;
}

// Without --force: the PNG is written to an unnamed file in the destination folder (O_TMPFILE)
// and linked under its name only when complete. The link refuses an existing name, and an unnamed
// file vanishes with the process however it ends, so nothing partial can ever be left. Returns
// false with `unsupported` set when the file system has no unnamed files.
bool WriteUnnamedThenLink(const std::string& folder, const std::string& path, const std::vector<uint8_t>& bytes,
                          bool& unsupported, std::string& error) {
    unsupported = false;
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, CreationMode());
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            unsupported = true;
        } else {
            error = "cannot write into " + folder + ": " + std::strerror(errno);
        }
        return false;
    }
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EEXIST) {
            error = path + " already exists (--force replaces it)";
        } else if (code == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
            unsupported = true;  // no /proc to name the unnamed file by
        } else {
            error = "cannot put " + path + " in place: " + std::strerror(code);
        }
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

void RemoveTemporaryOnSignal() {
    CreationMode();  // read (and put back) the umask once, before any picture is written
    struct sigaction action {};
    action.sa_handler = RemoveAndDie;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&action.sa_mask, signalNumber);
    }
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signalNumber, &action, nullptr);
}

bool WriteFileInPlace(const std::string& path, const std::vector<uint8_t>& bytes, bool force, std::string& error) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!force) {
        bool unsupported = false;
        if (WriteUnnamedThenLink(folder, path, bytes, unsupported, error)) return true;
        if (!unsupported) return false;
    }

    // With --force (or without unnamed files): a named temporary renamed into place.
    const std::string pattern = (folder == "/" ? "" : folder) + "/." + base + ".XXXXXX";
    if (pattern.size() >= sizeof temporaryPath) {
        error = "output name too long";
        return false;
    }

    // Block the signals while the name is set up, so the handler never sees half a name.
    sigset_t block, previous;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    sigaddset(&block, SIGHUP);
    sigprocmask(SIG_BLOCK, &block, &previous);
    std::memcpy(temporaryPath, pattern.c_str(), pattern.size() + 1);
    const int fd = ::mkostemp(temporaryPath, O_CLOEXEC);
    const int createErrno = errno;
    if (fd >= 0) temporaryLive = 1;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (fd < 0) {
        error = "cannot write into " + folder + ": " + std::strerror(createErrno);
        return false;
    }

    auto fail = [&](const std::string& message) {
        sigprocmask(SIG_BLOCK, &block, &previous);
        ::unlink(temporaryPath);
        temporaryLive = 0;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        error = message;
        return false;
    };

    if (::fchmod(fd, CreationMode()) != 0 || !WriteAll(fd, bytes.data(), bytes.size())) {
        const int code = errno;
        ::close(fd);
        return fail("cannot write " + path + ": " + std::strerror(code));
    }
    if (::close(fd) != 0) return fail("cannot write " + path + ": " + std::strerror(errno));

    sigprocmask(SIG_BLOCK, &block, &previous);
    int renameErrno = 0;
    if (force) {
        if (::rename(temporaryPath, path.c_str()) != 0) renameErrno = errno;
    } else {
        renameErrno = RenameWithoutReplacing(temporaryPath, path.c_str());
    }
    if (renameErrno == 0) temporaryLive = 0;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (renameErrno == EEXIST) return fail(path + " already exists (--force replaces it)");
    if (renameErrno != 0) return fail("cannot put " + path + " in place: " + std::strerror(renameErrno));
    return true;
}
