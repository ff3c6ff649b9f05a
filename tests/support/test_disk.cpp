// test_disk.cpp — writing the tests' own Disk BASIC images, from the layout of track 17, the
// granule chains and the containers' headers.
#include "tests/support/test_disk.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Granule `granule`'s track and first sector: two granules a track, track 17 left out.
void GranulePlace(int granule, int& track, int& sector) {
    track = granule / 2;
    if (track >= 17) ++track;
    sector = 1 + (granule % 2) * 9;
}

void Append(std::vector<uint8_t>& out, int count, uint8_t value) { out.insert(out.end(), count, value); }

}  // namespace

TestDisk::TestDisk(int tracks, int sides)
    : tracks_(tracks),
      sides_(sides),
      sectors_(static_cast<size_t>(tracks) * sides * kSectorsPerTrack * kSectorBytes, 0xFF) {}

uint8_t* TestDisk::Sector(int side, int track, int sector) {
    const size_t index = (static_cast<size_t>(track) * sides_ + side) * kSectorsPerTrack + (sector - 1);
    return sectors_.data() + index * kSectorBytes;
}

int TestDisk::AddFile(const std::string& name, const std::vector<uint8_t>& bytes, std::vector<int> granules, int side,
                      uint8_t type, uint8_t asciiFlag) {
    const size_t needed = bytes.empty() ? 1 : (bytes.size() + kGranuleBytes - 1) / kGranuleBytes;
    for (int granule = 0; granules.size() < needed && granule < Granules(); ++granule) {
        bool taken = Table(side, granule) != 0xFF;
        for (int chosen : granules) taken = taken || chosen == granule;
        if (!taken) granules.push_back(granule);
    }
    if (granules.size() != needed) throw std::runtime_error("TestDisk: no room for " + name);
    int index = 0;
    while (Entry(side, index)[0] != 0xFF && Entry(side, index)[0] != 0x00) ++index;
    uint8_t* entry = Entry(side, index);
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    for (int i = 0; i < 11; ++i) entry[i] = ' ';
    for (size_t i = 0; i < base.size() && i < 8; ++i) entry[i] = static_cast<uint8_t>(base[i]);
    for (size_t i = 0; i < extension.size() && i < 3; ++i) entry[8 + i] = static_cast<uint8_t>(extension[i]);
    entry[11] = type;
    entry[12] = asciiFlag;
    entry[13] = static_cast<uint8_t>(granules[0]);
    for (int i = 16; i < 32; ++i) entry[i] = 0;
    // The bytes, sector by sector through the granules.
    for (size_t offset = 0; offset < bytes.size(); ++offset) {
        int track = 0;
        int sector = 0;
        GranulePlace(granules[offset / kGranuleBytes], track, sector);
        sector += static_cast<int>(offset % kGranuleBytes) / kSectorBytes;
        Sector(side, track, sector)[offset % kSectorBytes] = bytes[offset];
    }
    for (size_t i = 0; i + 1 < granules.size(); ++i) Table(side, granules[i]) = static_cast<uint8_t>(granules[i + 1]);
    const size_t inLast = bytes.size() - (needed - 1) * kGranuleBytes;
    const int lastSectors = static_cast<int>((inLast + kSectorBytes - 1) / kSectorBytes);
    const int lastBytes = bytes.empty() ? 0 : static_cast<int>(inLast - (lastSectors - 1) * kSectorBytes);
    Table(side, granules.back()) = static_cast<uint8_t>(0xC0 + lastSectors);
    entry[14] = static_cast<uint8_t>(lastBytes >> 8);
    entry[15] = static_cast<uint8_t>(lastBytes & 0xFF);
    return index;
}

std::vector<uint8_t> TestDisk::Raw() const { return sectors_; }

std::vector<uint8_t> TestDisk::Jvc(const std::vector<uint8_t>& header) const {
    std::vector<uint8_t> out = header;
    out.insert(out.end(), sectors_.begin(), sectors_.end());
    return out;
}

std::vector<uint8_t> TestDisk::Vdk() const {
    std::vector<uint8_t> out = {
        'd', 'k', 12, 0, 0x10, 0x10, 0, 0, static_cast<uint8_t>(tracks_), static_cast<uint8_t>(sides_), 0, 0};
    out.insert(out.end(), sectors_.begin(), sectors_.end());
    return out;
}

uint16_t TestDisk::Crc(const std::vector<uint8_t>& bytes, uint16_t crc) {
    for (uint8_t byte : bytes) {
        crc ^= static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

std::vector<uint8_t> TestDisk::Dmk(bool doubleDensity, std::vector<int> interleave) const {
    if (interleave.empty()) {
        for (int sector = 1; sector <= kSectorsPerTrack; ++sector) interleave.push_back(sector);
    }
    // A double-density 5.25-inch track; single density stores each byte twice, so its 18 sectors
    // take a longer record than a real track has.
    const int trackLength = doubleDensity ? 0x1900 : 0x3000;
    std::vector<uint8_t> out = {0x00, static_cast<uint8_t>(tracks_), static_cast<uint8_t>(trackLength & 0xFF),
                                static_cast<uint8_t>(trackLength >> 8),
                                static_cast<uint8_t>(sides_ == 1 ? 0x10 : 0x00)};
    out.resize(16, 0);
    const int times = doubleDensity ? 1 : 2;
    const uint8_t gapByte = doubleDensity ? 0x4E : 0xFF;
    for (int track = 0; track < tracks_; ++track) {
        for (int side = 0; side < sides_; ++side) {
            std::vector<uint8_t> record(128, 0);
            std::vector<uint8_t> body;
            auto put = [&](std::vector<uint8_t> bytes) {
                for (uint8_t byte : bytes) Append(body, times, byte);
            };
            put(std::vector<uint8_t>(doubleDensity ? 54 : 40, gapByte));
            for (size_t i = 0; i < interleave.size(); ++i) {
                const int sector = interleave[i];
                put(std::vector<uint8_t>(doubleDensity ? 12 : 6, 0x00));
                std::vector<uint8_t> sync = doubleDensity ? std::vector<uint8_t>{0xA1, 0xA1, 0xA1}
                                                          : std::vector<uint8_t>{};
                put(sync);
                const uint16_t pointer = static_cast<uint16_t>((128 + body.size()) | (doubleDensity ? 0x8000 : 0));
                record[2 * i] = pointer & 0xFF;
                record[2 * i + 1] = pointer >> 8;
                std::vector<uint8_t> id = {0xFE, static_cast<uint8_t>(track), static_cast<uint8_t>(side),
                                           static_cast<uint8_t>(sector), 1};
                std::vector<uint8_t> crcInput = sync;
                crcInput.insert(crcInput.end(), id.begin(), id.end());
                uint16_t crc = Crc(crcInput);
                id.push_back(crc >> 8);
                id.push_back(crc & 0xFF);
                put(id);
                put(std::vector<uint8_t>(22, gapByte));
                put(std::vector<uint8_t>(doubleDensity ? 12 : 6, 0x00));
                put(sync);
                const uint8_t* data = sectors_.data() +
                                      ((static_cast<size_t>(track) * sides_ + side) * kSectorsPerTrack + (sector - 1)) *
                                          kSectorBytes;
                std::vector<uint8_t> field(1 + kSectorBytes, 0xFB);
                std::copy_n(data, kSectorBytes, field.begin() + 1);
                crcInput = sync;
                crcInput.insert(crcInput.end(), field.begin(), field.end());
                crc = Crc(crcInput);
                field.push_back(crc >> 8);
                field.push_back(crc & 0xFF);
                put(field);
                put(std::vector<uint8_t>(doubleDensity ? 24 : 12, gapByte));
            }
            if (record.size() + body.size() > static_cast<size_t>(trackLength))
                throw std::runtime_error("TestDisk: DMK track too long");
            body.resize(trackLength - 128, gapByte);
            out.insert(out.end(), record.begin(), record.end());
            out.insert(out.end(), body.begin(), body.end());
        }
    }
    return out;
}
