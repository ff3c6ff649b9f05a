// picture_list.h — the pictures that Linux paths name: a file is one picture, a folder gives its MGE files.
#pragma once

#include <string>
#include <vector>

// The pictures `arguments` name, in their order: a file (or anything that is not a folder) is one
// picture whatever its name; a folder gives the entries directly in it whose names end in ".mge"
// in any case, or name a disk image or an archive, and that are not folders, sorted by their bytes. False, with the argument in
// `missing`, when an argument names nothing at all.
bool ListPicturePaths(const std::vector<std::string>& arguments, std::vector<std::string>& pictures,
                      std::string& missing);

// The last part of `path` (what follows its last '/'), for showing.
std::string PictureFileName(const std::string& path);
