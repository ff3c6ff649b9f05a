// mge_layout.cpp — lays out an MGE file: header of 51 bytes, (count, value) pairs, end pair.
#include "tools/mgewrite/mge_layout.h"

// Each field is appended at the current end with no offsets, so statement order alone fixes every
// position in the file.
std::vector<uint8_t> LayOutMge(const MgeDescription& description) {
    std::vector<uint8_t> bytes;
    // Positions count from 1, hence the minus 1: three pairs and nothing appended reserve 51 + 6 +
    // 2 = 59 bytes.
    bytes.reserve(kPictureDataPosition - 1 + 2 * description.pairs.size() + 2 + description.appended.size());
    bytes.push_back(description.firstByte);
    bytes.insert(bytes.end(), description.palette.begin(), description.palette.end());
    bytes.push_back(description.paletteType);
    bytes.push_back(description.compression);
    bytes.insert(bytes.end(), description.title.begin(), description.title.end());
    for (const RunPair& pair : description.pairs) {
        bytes.push_back(pair.count);
        bytes.push_back(pair.value);
    }
    // Without it, appended bytes directly follow the last run.
    if (description.endPair) {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    bytes.insert(bytes.end(), description.appended.begin(), description.appended.end());
    return bytes;
}
