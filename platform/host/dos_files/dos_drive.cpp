// dos_drive.cpp — drive C: is a host folder: names match as DOS names, `..` and links never lead out.
//
// Drives A: and B: are empty floppy drives (not ready); every other letter but C: is invalid. DOS
// keeps each drive's current directory in memory, so asking for a floppy's (its root) needs no
// disk: only opening a file there finds the drive not ready.
// Each part of a path is matched case-insensitively as a DOS name: an exact match first, then the
// first in sorted order of the entries that match.
#include "platform/host/dos_files/dos_drive.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host/dos_files/dos_failure.h"
#include "platform/host/dos_files/dos_files_host.h"

namespace {

std::string driveRoot;  // empty until set: the current directory

const std::string& DriveRoot() {
    if (driveRoot.empty()) {
        char* here = realpath(".", nullptr);
        driveRoot = here != nullptr ? here : "/";
        std::free(here);
    }
    return driveRoot;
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

}  // namespace

uint16_t ResolveDosPath(const char* fullPath, std::string& hostPath) {
    const char* p = fullPath;
    char drive = 'C';
    if (p[0] != '\0' && p[1] == ':') {
        drive = Upper(p[0]);
        p += 2;
    }
    if (drive == 'A' || drive == 'B') return DosFailCritical(kCriticalNotReady, true);
    if (drive != 'C') return DosFail(kDosPathNotFound);

    std::vector<std::string> parts;
    std::string part;
    for (;; ++p) {
        if (*p == '\\' || *p == '/' || *p == '\0') {
            if (part == "..") return DosFail(kDosPathNotFound);  // never above the root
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
        if (error != 0)
            return error == EACCES || error == EPERM ? DosFail(kDosAccessDenied) : DosFail(kDosPathNotFound);
        if (name.empty()) {
            if (!last) return DosFail(kDosPathNotFound);
            name = DosForm(parts[i]);
        }
        const std::string path = (directory == "/" ? "" : directory) + "/" + name;
        if (!last) {
            struct stat info;
            if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return DosFail(kDosPathNotFound);
        }
        if (!InsideRoot(path)) return DosFail(kDosAccessDenied);
        directory = path;
    }
    hostPath = directory;
    return 0;
}

bool SetDriveRoot(const std::string& directory) {
    char* real = realpath(directory.c_str(), nullptr);
    if (real == nullptr) return false;
    driveRoot = real;
    std::free(real);
    return true;
}

uint8_t DosCurrentDrive() { return kDosDriveC; }

uint16_t DosCurrentDirectory(uint8_t drive, char* buffer) {
    if (const uint16_t fault = DosInjectedFault(DosService::kDirectory)) return fault;
    if (drive > kDosDriveC + 1) return DosFail(kDosInvalidDrive);
    buffer[0] = '\0';
    return 0;
}
