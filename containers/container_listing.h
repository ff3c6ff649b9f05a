// container_listing.h — the files inside a disk image or an archive (a zip of disk images of
// pictures too, each container opened in turn), and the bytes of one of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "containers/archive_reader.h"
#include "containers/contained_path.h"

// What is read at most: the archives' limits, a floppy image's size, containers inside containers.
struct ContainerLimits : UnpackLimits {
    uint64_t diskImageBytes = 16u << 20;
    int depth = 4;
};

struct ContainedEntry {
    ContainedPath path;
    bool picture = false;  // an MGE file (by its .MGE extension)
    std::string note;      // a file that is no picture: what it is ("BASIC program, 300 bytes")
    std::string error;     // why it, or the container its steps end at, cannot be read (one line)
};

// True when `name` says disk image or archive.
bool IsContainerName(const std::string& name);

// Every picture in the disk image or archive at the Linux path `path`, in the order they are
// stored, with a line for each container or member that cannot be read; a disk's other files
// with what they are; an archive's other members are left out.
std::vector<ContainedEntry> ListContainer(const std::string& path, const ContainerLimits& limits = {});

// The bytes of the contained file at `path`; false with the one-line reason.
bool ReadContained(const ContainedPath& path, std::vector<uint8_t>& bytes, std::string& error,
                   const ContainerLimits& limits = {});
