// picture_list.cpp — Linux paths to the list of pictures (their disk images and archives among them), through the folder walk mgeconv uses, with a line for what each path did not give.
#include "browse/picture_list.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/host/shown_text.h"
#include "showing/input_listing.h"

namespace {

// Sorts the paths of a command line into pictures to browse and notes to print. ListPicturePaths
// tests each argument with stat and sends folders through AddFolder, while other existing paths go
// straight into the list. Both add to the same PictureListing, and a failure only sets its flag
// and leaves a note, so the remaining arguments are still taken.
std::string Pictures(size_t count) { return std::to_string(count) + (count == 1 ? " picture" : " pictures"); }

void AddFolder(const std::string& folder, bool recursive, PictureListing& listing) {
    const std::vector<InputPicture> found = ListInputs({folder}, recursive);
    // A recursive walk already takes in the subfolders, so there is nothing left out to count.
    const size_t below = recursive ? 0 : CountMgeFilesInSubfolders(folder);
    const std::string shown = ShownText(folder);
    // A lone result that carries an error is taken as the answer for the whole folder: either it
    // could not be listed, or, when marked skipped, it held no picture.
    if (found.size() == 1 && !found[0].error.empty()) {
        listing.failed = true;
        if (!found[0].skipped) {
            listing.notes.push_back(shown + ": " + found[0].error);
        } else if (below > 0) {
            listing.notes.push_back(shown + ": no MGE pictures (" + Pictures(below) +
                                    " in subfolders: -r browses them)");
        } else {
            listing.notes.push_back(shown + ": no MGE pictures");
        }
        return;
    }
    for (const InputPicture& picture : found) {
        if (picture.contained != nullptr) {  // a disk image or archive: the browse opens it into its pictures
            // Several members of one container arrive as separate results but must give one path,
            // as BrowsedPictures opens the container itself. Only the last path is compared, so
            // three results in a row from a.dsk add it once.
            if (listing.pictures.empty() || listing.pictures.back() != picture.contained->host) {
                listing.pictures.push_back(picture.contained->host);
            }
            continue;
        }
        if (picture.skipped) continue;
        if (picture.error.empty()) {
            listing.pictures.push_back(picture.path);
        } else {  // a subfolder that could not be read
            listing.failed = true;
            listing.notes.push_back(ShownText(picture.path) + ": " + picture.error);
        }
    }
    // Pictures left out are worth a note but are no failure, so the flag is not touched here.
    if (below > 0)
        listing.notes.push_back(shown + ": " + Pictures(below) + " in subfolders left out (-r browses them)");
}

}  // namespace

PictureListing ListPicturePaths(const std::vector<std::string>& arguments, bool recursive) {
    PictureListing listing;
    for (const std::string& argument : arguments) {
        struct stat info;
        if (argument.empty() || stat(argument.c_str(), &info) != 0) {
            // For an empty argument stat is never called and errno would be stale, so the reason
            // is set by hand. Otherwise errno is copied at once, before later calls can change it.
            const int error = argument.empty() ? ENOENT : errno;
            listing.failed = true;
            listing.notes.push_back(ShownText(argument) + ": " + std::strerror(error));
        } else if (S_ISDIR(info.st_mode)) {
            AddFolder(argument, recursive, listing);
        } else {
            listing.pictures.push_back(argument);
        }
    }
    return listing;
}

std::string PictureFileName(const std::string& path) {
    // Trailing slashes are dropped first, so that /a/b/ gives b and not an empty name. A lone / is
    // kept by the loop and then gives an empty string.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}
