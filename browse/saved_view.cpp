// saved_view.cpp — choosing a free name for a saved view and writing it without replacing anything.
#include "browse/saved_view.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "browse/picture_list.h"
#include "platform/host/path_folder.h"
#include "platform/host/write_all.h"

namespace {

constexpr int kMostAttempts = 1000;

// Makes the file in `folder`; -1 with errno when the folder takes none.
int CreateFresh(const std::string& folder, const std::string& picturePath, const char* lookName, std::string& path) {
    for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
        path = SavedViewName(folder, picturePath, lookName, attempt);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string SavedViewName(const std::string& folder, const std::string& picturePath, const char* lookName,
                          int attempt) {
    std::string stem = PictureFileName(picturePath);
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    std::string name = stem + "-" + lookName;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return (folder == "/" ? "" : folder) + "/" + name + ".png";
}

bool SaveViewPng(const std::string& picturePath, const char* lookName, const std::vector<uint8_t>& png,
                 std::string& saved, std::string& error) {
    int fd = CreateFresh(FolderOf(picturePath), picturePath, lookName, saved);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = CreateFresh(".", picturePath, lookName, saved);
    if (fd < 0) {
        error = "cannot save " + saved + ": " + std::strerror(errno);
        return false;
    }
    const bool written = WriteAll(fd, png.data(), png.size());
    const int writeError = errno;
    if (close(fd) != 0 || !written) {
        unlink(saved.c_str());
        error = "cannot save " + saved + ": " + std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}
