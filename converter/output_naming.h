// output_naming.h — where the PNG of a picture goes.
#pragma once

#include <string>

// `picture` with its extension (the part of its last name from the last dot on, unless that dot
// begins the name) replaced by ".png", or ".png" appended when it has none; in `outputDirectory`
// when that is not empty, otherwise next to the picture.
// `subfolder` (a picture found below a folder argument: "a/b/") is kept below `outputDirectory`.
// `lookSuffix` goes between the name and ".png" ("-tandy" for the Tandy look's PNG).
std::string PngPathFor(const std::string& picture, const std::string& outputDirectory,
                       const std::string& subfolder = "", const char* lookSuffix = "");

struct ContainedPath;

// The PNG of a picture inside a disk image or an archive: each container stands for a folder of
// its name less its extension ("out/pictures/games/DISK1/TITLEPGE.png"), in `outputDirectory`
// below `subfolder` when that is not empty, otherwise beside the Linux file holding it all.
std::string PngPathForContained(const ContainedPath& contained, const std::string& outputDirectory,
                                const std::string& subfolder, const char* lookSuffix = "");
