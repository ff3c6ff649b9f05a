// dmk_track.cpp — a sector out of a DMK track record: its ID field by the record's offset table,
// then the data mark after it and the data field's CRC, as the disk controller reads them.
#include "disk/disk_image.h"

namespace {

constexpr uint32_t kIdTableEntries = 64;
constexpr uint32_t kIdTableBytes = kIdTableEntries * 2;
// Bytes after an ID field within which the controller still takes a data mark.
constexpr uint32_t kDataMarkWindowDouble = 43;
constexpr uint32_t kDataMarkWindowSingle = 30;
constexpr uint8_t kIdMark = 0xFE;

// The CRC of the disk controller (x^16 + x^12 + x^5 + 1, from all ones), one byte further.
uint16_t CrcStep(uint16_t crc, uint8_t byte) {
    crc = static_cast<uint16_t>(crc ^ (byte << 8));
    for (int bit = 0; bit < 8; ++bit) {
        crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// One field of a track record: its bytes `step` apart (2 for single density stored twice).
struct Field {
    const uint8_t* record;
    uint32_t available;  // bytes of the record in the image
    uint32_t start;
    uint32_t step;

    bool Has(uint32_t count) const { return uint64_t{start} + uint64_t{count} * step <= available; }
    uint8_t operator[](uint32_t index) const { return record[start + index * step]; }

    // The CRC of `count` bytes from the mark on, with the three A1 sync bytes before the mark
    // of a double-density field.
    uint16_t Crc(uint32_t count) const {
        uint16_t crc = 0xFFFF;
        if (step == 1) {
            for (int i = 0; i < 3; ++i) crc = CrcStep(crc, 0xA1);
        }
        for (uint32_t i = 0; i < count; ++i) crc = CrcStep(crc, (*this)[i]);
        return crc;
    }
    // True when the two bytes after `count` bytes hold their CRC, high byte first.
    bool CrcHolds(uint32_t count) const {
        return Crc(count) == static_cast<uint16_t>((*this)[count] << 8 | (*this)[count + 1]);
    }
};

}  // namespace

namespace {

// Finds the sector's data field in its track record: the field (its data mark first) and whether
// its ID field says 256 bytes; a sector fault when it is not there or its CRC fails.
DiskFault FindDmkDataField(const DiskImage& image, uint8_t side, uint8_t track, uint8_t sector, Field& found) {
    const uint64_t recordStart = image.dataOffset + (uint64_t{track} * image.sides + side) * image.trackLength;
    if (recordStart + kIdTableBytes > image.size)
        return MakeSectorFault(DiskProblem::kSectorPastEnd, side, track, sector);
    const uint8_t* record = image.bytes + recordStart;
    const uint64_t left = image.size - recordStart;
    const uint32_t available = static_cast<uint32_t>(left < image.trackLength ? left : image.trackLength);
    const bool cutShort = available < image.trackLength;
    for (uint32_t entry = 0; entry < kIdTableEntries; ++entry) {
        const uint16_t pointer = static_cast<uint16_t>(record[2 * entry] | record[2 * entry + 1] << 8);
        if (pointer == 0) break;
        const bool doubleDensity = (pointer & 0x8000) != 0;
        const uint32_t step = doubleDensity || image.singleDensityOnce ? 1 : 2;
        Field id{record, available, static_cast<uint32_t>(pointer & 0x3FFF), step};
        if (id.start < kIdTableBytes || !id.Has(7) || id[0] != kIdMark) continue;
        if (!id.CrcHolds(5) || id[1] != track || id[3] != sector) continue;
        if (id[4] != 1) return MakeSectorFault(DiskProblem::kSectorSize, side, track, sector);
        // The data mark (F8 to FB: deleted or not) within the controller's window after the ID.
        const uint32_t window = doubleDensity ? kDataMarkWindowDouble : kDataMarkWindowSingle;
        for (uint32_t gap = 7; gap < 7 + window; ++gap) {
            Field data{record, available, id.start + gap * step, step};
            if (!data.Has(1)) break;
            if (data[0] < 0xF8 || data[0] > 0xFB) continue;
            if (!data.Has(1 + kDiskSectorBytes + 2))
                return MakeSectorFault(DiskProblem::kSectorPastEnd, side, track, sector);
            found = data;
            return {};
        }
    }
    return MakeSectorFault(cutShort ? DiskProblem::kSectorPastEnd : DiskProblem::kSectorMissing, side, track, sector);
}

}  // namespace

DiskFault ReadDmkSector(const DiskImage& image, uint8_t side, uint8_t track, uint8_t sector, uint8_t* out) {
    Field data{};
    if (DiskFault fault = FindDmkDataField(image, side, track, sector, data)) return fault;
    if (!data.CrcHolds(1 + kDiskSectorBytes)) return MakeSectorFault(DiskProblem::kSectorBadCrc, side, track, sector);
    for (uint32_t i = 0; i < kDiskSectorBytes; ++i) out[i] = data[1 + i];
    return {};
}

DiskFault WriteDmkSector(const DiskImage& image, uint8_t* bytes, uint8_t side, uint8_t track, uint8_t sector,
                         const uint8_t* in) {
    Field data{};
    if (DiskFault fault = FindDmkDataField(image, side, track, sector, data)) return fault;
    uint8_t* field = bytes + (data.record - image.bytes) + data.start;
    // Each byte where the field holds it (twice over, a single-density byte stored twice), then the CRC.
    auto put = [&](uint32_t index, uint8_t value) {
        for (uint32_t copy = 0; copy < data.step; ++copy) field[index * data.step + copy] = value;
    };
    for (uint32_t i = 0; i < kDiskSectorBytes; ++i) put(1 + i, in[i]);
    const uint16_t crc = data.Crc(1 + kDiskSectorBytes);
    put(1 + kDiskSectorBytes, static_cast<uint8_t>(crc >> 8));
    put(2 + kDiskSectorBytes, static_cast<uint8_t>(crc & 0xFF));
    return {};
}
