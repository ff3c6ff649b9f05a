// picture_list.h — the pictures that Linux paths name, and one line for each path that gives none or leaves some out.
#pragma once

#include <string>
#include <vector>

// What the Linux paths of a command line give.
struct PictureListing {
    std::vector<std::string> pictures;  // in the arguments' order, each folder's sorted by name
    std::vector<std::string> notes;     // one line per path that gave nothing or left pictures out, names escaped
    bool failed = false;                // a path named nothing or could not be read, or a folder held no picture
};

// The pictures `arguments` name, in their order: a file (or anything that is not a folder) is one
// picture whatever its name; a folder gives the files directly in it whose names end in ".mge" in
// any case or that are disk images or archives (with `recursive`, its subfolders' too), hidden
// names left out. A path that names
// nothing gets "PATH: No such file or directory" (the system's reason); a folder without
// pictures "DIR: no MGE pictures"; without `recursive`, a folder whose subfolders hold pictures
// says how many were left out.
PictureListing ListPicturePaths(const std::vector<std::string>& arguments, bool recursive);

// The last part of `path` (what follows its last '/'), for showing.
std::string PictureFileName(const std::string& path);
