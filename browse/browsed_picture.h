// browsed_picture.h — one picture of the browse: a Linux file, or a picture inside a disk image or
// an archive, with the name its caption shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "containers/contained_path.h"

struct BrowsedPicture {
    std::string path;                                // the Linux file (the container, for one inside)
    std::shared_ptr<const ContainedPath> contained;  // where it lies inside, or none
    std::string error;                               // a container or member that cannot be read: why

    // "sunset.mge", "disk.dsk:TITLEPGE.MGE" (the Linux file's last part, the steps after colons).
    std::string ShownName() const;
    // The Linux path a saved view is named after: the picture's own, or its name beside the container.
    std::string SavedBeside() const;
};

// The pictures of the Linux paths `paths`: a disk image or an archive (by its extension) stands
// for the pictures in it, nested containers opened, each member that cannot be read kept with
// why; a container with no picture stands for itself with that reason.
std::vector<BrowsedPicture> BrowsedPictures(const std::vector<std::string>& paths);
