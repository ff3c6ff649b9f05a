// input_listing.h — the pictures a command line names: files as given, folders by their MGE
// files, disk images and archives by the pictures inside them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "containers/contained_path.h"

struct InputPicture {
    std::string path;       // as given, or the folder argument joined with the names below it;
                            // inside a container, its name shown ("disk.dsk:TITLEPGE.MGE")
    std::string subfolder;  // for a picture found in a folder: its subfolder below it ("" or "a/b/")
    std::string error;      // a folder that could not be read, or held no MGE file: why (path names it)
    bool skipped = false;   // `error` is no failure: the folder held no MGE file, a disk file is no picture
    std::shared_ptr<const ContainedPath> contained;  // where it lies inside a disk image or archive
};

// Each file argument as it stands; each folder's files whose names end in ".mge" in any case
// (hidden names, starting with a dot, left out), sorted by name, and with `recursive` its
// subfolders' too (symbolic links to folders not followed). "-" stays "-". A folder argument with
// no MGE file in it (or below it) stands for itself, skipped, so that it gets its line. A disk
// image or an archive (by its extension, as an argument or in a folder) stands for the pictures in
// it; a disk's other files are listed skipped, saying what they are, and a container or member
// that cannot be read gets its line.
std::vector<InputPicture> ListInputs(const std::vector<std::string>& arguments, bool recursive);

// How many MGE files the subfolders of `folder` hold, at any depth: what -r would add to it.
size_t CountMgeFilesInSubfolders(const std::string& folder);
