// path_folder.h — the folder part of a Linux path, as the host programs name where a file goes.
#pragma once

#include <string>

// The folder `path` names its file in: "." for a bare name, "/" for a file in the root.
std::string FolderOf(const std::string& path);
