// input_listing.cpp — walking the folders of the command line for MGE files, disk images and
// archives, and the containers for the pictures in them.
#include "showing/input_listing.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "containers/container_listing.h"

namespace {

bool HasMgeExtension(const std::string& name) {
    return name.size() > 4 && ::strcasecmp(name.c_str() + name.size() - 4, ".mge") == 0;
}

std::string Joined(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The pictures inside the container `path` (and a disk's other files, skipped), each with its way in.
void ListContained(const std::string& path, const std::string& subfolder, std::vector<InputPicture>& pictures) {
    const std::vector<ContainedEntry> entries = ListContainer(path);
    for (const ContainedEntry& entry : entries) {
        InputPicture input{entry.path.DisplayName(), subfolder, entry.error, false,
                           std::make_shared<const ContainedPath>(entry.path)};
        if (entry.error.empty() && !entry.picture) {
            input.error = "no MGE picture (" + entry.note + ")";
            input.skipped = true;
        }
        if (entry.path.steps.empty()) input.contained.reset();  // the container itself: a line of its own
        pictures.push_back(std::move(input));
    }
    if (entries.empty()) pictures.push_back({path, subfolder, "no MGE pictures in it", true, nullptr});
}

void ListFolder(const std::string& folder, const std::string& subfolder, bool recursive,
                std::vector<InputPicture>& pictures) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        pictures.push_back(
            {folder, subfolder, std::string("cannot read folder: ") + std::strerror(errno), false, nullptr});
        return;
    }
    std::vector<std::string> files, folders;
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        const std::string path = Joined(folder, name);
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            isFolder = ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        if (isFolder) {
            if (recursive) folders.push_back(name);
        } else if (HasMgeExtension(name) || IsContainerName(name)) {
            files.push_back(name);
        }
    }
    ::closedir(listing);
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const std::string& name : files) {
        if (IsContainerName(name)) {
            ListContained(Joined(folder, name), subfolder, pictures);
        } else {
            pictures.push_back({Joined(folder, name), subfolder, "", false, nullptr});
        }
    }
    for (const std::string& name : folders) ListFolder(Joined(folder, name), subfolder + name + "/", true, pictures);
}

}  // namespace

size_t CountMgeFilesInSubfolders(const std::string& folder) {
    std::vector<InputPicture> all;
    ListFolder(folder, "", true, all);
    size_t below = 0;
    for (const InputPicture& picture : all) below += !picture.subfolder.empty() && picture.error.empty();
    return below;
}

std::vector<InputPicture> ListInputs(const std::vector<std::string>& arguments, bool recursive) {
    std::vector<InputPicture> pictures;
    for (const std::string& argument : arguments) {
        struct stat info {};
        if (argument != "-" && ::stat(argument.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            const size_t before = pictures.size();
            ListFolder(argument, "", recursive, pictures);
            if (pictures.size() == before) {
                pictures.push_back({argument, "",
                                    recursive ? "no MGE files in it or below it (names ending in .mge)"
                                              : "no MGE files in it (names ending in .mge; -r looks below it)",
                                    true, nullptr});
            }
        } else if (argument != "-" && IsContainerName(argument)) {
            ListContained(argument, "", pictures);
        } else {
            pictures.push_back({argument, "", "", false, nullptr});
        }
    }
    return pictures;
}
