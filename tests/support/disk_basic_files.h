// disk_basic_files.h — a second, plain reader of Disk BASIC images for the tests, written from the
// layout alone and sharing nothing with disk/: the files of a raw or JVC image by name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct DiskBasicFile {
    uint8_t type = 0;
    uint8_t asciiFlag = 0;
    std::vector<uint8_t> bytes;
};

// Every file of side 0 of `image` ("NAME.EXT" -> its bytes), or throws std::runtime_error when the
// granule table or a chain is not what Disk BASIC writes. `freeGranules` gets the free count.
std::map<std::string, DiskBasicFile> DiskBasicFiles(const std::vector<uint8_t>& image, int* freeGranules = nullptr);
