// browsed_picture.cpp — the browse's list with each disk image and archive opened into its pictures.
#include "browse/browsed_picture.h"

#include "browse/picture_list.h"
#include "containers/container_listing.h"
#include "platform/host/path_folder.h"

// Turns a flat list of paths into one entry per picture and gives each entry a name to show and a
// path to save beside. BrowsedPictures builds the entries; those it makes without a contained path
// keep their own path in both naming methods.
std::string BrowsedPicture::ShownName() const {
    std::string name = PictureFileName(path);
    if (contained) {
        for (const ContainedStep& step : contained->steps) name += ":" + step.name;
    }
    return name;
}

std::string BrowsedPicture::SavedBeside() const {
    if (!contained || contained->steps.empty()) return path;
    const std::string folder = FolderOf(path);
    // The root folder becomes an empty string so that the join does not start with two slashes. A
    // member TITLEPGE.MGE of /x/disk.dsk gives /x/TITLEPGE.MGE.
    return (folder == "/" ? "" : folder) + "/" + PictureFileName(contained->steps.back().name);
}

std::vector<BrowsedPicture> BrowsedPictures(const std::vector<std::string>& paths) {
    std::vector<BrowsedPicture> pictures;
    for (const std::string& path : paths) {
        if (!IsContainerName(path)) {
            pictures.push_back({path, nullptr, ""});
            continue;
        }
        const size_t before = pictures.size();
        for (const ContainedEntry& entry : ListContainer(path)) {
            if (!entry.picture && entry.error.empty()) continue;  // a disk's other files
            pictures.push_back({path, std::make_shared<const ContainedPath>(entry.path), entry.error});
        }
        if (pictures.size() == before) pictures.push_back({path, nullptr, "no MGE pictures in it"});
    }
    return pictures;
}
