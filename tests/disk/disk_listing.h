// disk_listing.h — what the reader makes of a whole image, as the tests compare it: each side's
// files with their bytes or the one line why they cannot be read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ListedFile {
    int side = 0;
    std::string name;
    uint8_t type = 0;
    bool ascii = false;
    std::vector<uint8_t> bytes;
    std::string fault;  // empty when the bytes were read
};

struct DiskListing {
    std::string fault;  // why the image or its first side cannot be read, else empty
    std::vector<ListedFile> files;

    // The file of that name on that side (nullptr when none).
    const ListedFile* Find(const std::string& name, int side = 0) const;
};

// Opens `image`, each side it has and each file on them, through the reader.
DiskListing ListDisk(const std::vector<uint8_t>& image);

// The text of a fault the reader reports.
std::string FaultText(const struct DiskFault& fault);
