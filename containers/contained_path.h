// contained_path.h — where a file lies inside disk images and archives: the Linux file, then one
// step per container opened in turn, and the names it is shown and written under.
#pragma once

#include <string>
#include <vector>

// One step into a container.
struct ContainedStep {
    // The name as shown and as the output folders take it: an archive member's path (never
    // absolute, never climbing), a disk file's NAME.EXT with any slash as "_" ("SIDE2/" before a
    // second side's files). Its bytes as stored: a message escapes them.
    std::string name;
    // Archive: the member's path as stored and its place among the members.
    std::string stored;
    int ordinal = -1;
    // Disk image: the side and the directory entry.
    int side = -1;
    int entry = -1;
};

struct ContainedPath {
    std::string host;                  // the Linux file, as given
    std::vector<ContainedStep> steps;  // outermost first

    // "pictures.zip:games/DISK1.DSK:TITLEPGE.MGE": the host file as given, each step's name after
    // a colon (unescaped).
    std::string DisplayName() const;
    // The folder below the output folder (or beside the host file) its PNG goes into, each
    // container standing for a folder of its name less its extension ("pictures/games/DISK1/"),
    // and the name of the file itself ("TITLEPGE.MGE").
    void OutputParts(std::string& subfolder, std::string& name) const;
};

// The kinds of file a container holds or a command line names, by the name's extension.
enum class ContainedKind { kPicture, kDiskImage, kArchive, kOther };
ContainedKind KindOfName(const std::string& name);
