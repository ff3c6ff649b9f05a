// path_folder.cpp — the folder part of a Linux path.
#include "platform/host/path_folder.h"

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
