// input_listing.h — the pictures a command line names: files as given, folders by their MGE files.
#pragma once

#include <string>
#include <vector>

struct InputPicture {
    std::string path;       // as given, or the folder argument joined with the names below it
    std::string subfolder;  // for a picture found in a folder: its subfolder below it ("" or "a/b/")
    std::string error;      // a folder that could not be read, or held no MGE file: why (path names it)
    bool skipped = false;   // `error` is no failure: the folder held no MGE file
};

// Each file argument as it stands; each folder's files whose names end in ".mge" in any case
// (hidden names, starting with a dot, left out), sorted by name, and with `recursive` its
// subfolders' too (symbolic links to folders not followed). "-" stays "-". A folder argument with
// no MGE file in it (or below it) stands for itself, skipped, so that it gets its line.
std::vector<InputPicture> ListInputs(const std::vector<std::string>& arguments, bool recursive);
