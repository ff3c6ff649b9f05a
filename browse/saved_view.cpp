// saved_view.cpp — choosing a free name for a saved view and writing it without replacing anything.
#include "browse/saved_view.h"

#include <cerrno>
#include <cstring>

#include "browse/picture_list.h"
#include "platform/host/output_file.h"
#include "platform/host/path_folder.h"
#include "platform/host/shown_text.h"

namespace {

constexpr int kMostAttempts = 1000;

// Writes the view in `folder` under the first free name; false with errno in `code` when the
// folder takes none.
bool WriteFresh(const std::string& folder, const std::string& picturePath, const char* lookName,
                const std::vector<uint8_t>& png, std::string& path, std::string& error, int& code) {
    for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
        path = SavedViewName(folder, picturePath, lookName, attempt);
        if (WriteOutputFile(path, png, Placing::kNew, error, &code)) return true;
        if (code != EEXIST) return false;
    }
    return false;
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
    int code = 0;
    if (WriteFresh(FolderOf(picturePath), picturePath, lookName, png, saved, error, code)) return true;
    if ((code == EACCES || code == EROFS || code == EPERM) &&
        WriteFresh(".", picturePath, lookName, png, saved, error, code)) {
        return true;
    }
    error = "cannot save " + ShownText(saved) + ": " + std::strerror(code);
    return false;
}
