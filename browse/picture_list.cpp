// picture_list.cpp — Linux paths to the list of pictures: stat each, open folders into their *.mge
// entries and their disk images and archives.
#include "browse/picture_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "containers/container_listing.h"

namespace {

bool EndsInMge(const std::string& name) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return end == ".mge";
}

void AddFolder(const std::string& folder, std::vector<std::string>& pictures) {
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        pictures.push_back(folder);  // shown with the reason it cannot be read
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !(EndsInMge(name) || IsContainerName(name))) continue;
        const std::string path = (folder.back() == '/' ? folder : folder + "/") + name;
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        names.push_back(path);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    pictures.insert(pictures.end(), names.begin(), names.end());
}

}  // namespace

bool ListPicturePaths(const std::vector<std::string>& arguments, std::vector<std::string>& pictures,
                      std::string& missing) {
    pictures.clear();
    for (const std::string& argument : arguments) {
        struct stat info;
        if (argument.empty() || stat(argument.c_str(), &info) != 0) {
            missing = argument;
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            AddFolder(argument, pictures);
        } else {
            pictures.push_back(argument);
        }
    }
    return true;
}

std::string PictureFileName(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}
