// disk_basic_files.cpp — track 17 read by hand: sector 2 the granule table, sectors 3 to 11 the
// directory, 32 bytes an entry; a granule is half a track, track 17 left out.
#include "tests/support/disk_basic_files.h"

#include <stdexcept>

std::map<std::string, DiskBasicFile> DiskBasicFiles(const std::vector<uint8_t>& image, int* freeGranules) {
    const size_t header = image.size() % 256;
    const size_t tracks = (image.size() - header) / (18 * 256);
    if (tracks < 18) throw std::runtime_error("no track 17");
    auto sector = [&](size_t track, size_t number) { return image.data() + header + (track * 18 + number - 1) * 256; };
    const uint8_t* table = sector(17, 2);
    const size_t granules = 2 * (tracks - 1);
    if (freeGranules != nullptr) {
        *freeGranules = 0;
        for (size_t g = 0; g < granules; ++g) *freeGranules += table[g] == 0xFF;
    }
    std::map<std::string, DiskBasicFile> files;
    for (size_t index = 0; index < 72; ++index) {
        const uint8_t* entry = sector(17, 3 + index / 8) + (index % 8) * 32;
        if (entry[0] == 0xFF) break;
        if (entry[0] == 0x00) continue;
        std::string name(reinterpret_cast<const char*>(entry), 8);
        std::string extension(reinterpret_cast<const char*>(entry) + 8, 3);
        name.erase(name.find_last_not_of(' ') + 1);
        extension.erase(extension.find_last_not_of(' ') + 1);
        if (!extension.empty()) name += "." + extension;
        DiskBasicFile file{entry[11], entry[12], {}};
        size_t granule = entry[13];
        const size_t lastBytes = entry[14] * 256 + entry[15];
        for (size_t steps = 0;; ++steps) {
            if (granule >= granules || steps > granules) throw std::runtime_error(name + ": bad chain");
            const uint8_t next = table[granule];
            const size_t track = granule / 2 < 17 ? granule / 2 : granule / 2 + 1;
            const size_t first = granule % 2 == 0 ? 1 : 10;
            const bool last = next >= 0xC0 && next <= 0xC9;
            const size_t sectors = last ? next - 0xC0 : 9;
            for (size_t s = 0; s < sectors; ++s) {
                const size_t used = last && s + 1 == sectors ? lastBytes : 256;
                if (used > 256) throw std::runtime_error(name + ": last sector over 256 bytes");
                const uint8_t* data = sector(track, first + s);
                file.bytes.insert(file.bytes.end(), data, data + used);
            }
            if (last) break;
            if (next == 0xFF || next > 0xC9) throw std::runtime_error(name + ": chain ends badly");
            granule = next;
        }
        files[name] = file;
    }
    return files;
}
