// disk_volume.cpp — reading track 17 of one side, telling a Disk BASIC directory from other
// bytes, and counting which granules the files' chains reach.
#include "disk/disk_volume.h"

namespace {

constexpr uint8_t kLastGranuleMark = 0xC0;
constexpr uint8_t kFileTypes = 4;  // BASIC program, BASIC data, machine code, editor source

// Marks the granules entry `index`'s chain reaches in `claims` (one claim per file, whatever
// the chain does: it stops at its end, at a granule past the disk or free, or where it loops).
void ClaimChain(DiskVolume& volume, uint8_t index) {
    bool reached[kMaxGranules] = {};
    uint8_t granule = DirectoryEntry(volume, index)[13];
    while (granule < volume.granuleCount && !reached[granule]) {
        reached[granule] = true;
        if (volume.claims[granule] < 2) ++volume.claims[granule];
        const uint8_t next = volume.granuleTable[granule];
        if (next == kFreeGranule || next >= kLastGranuleMark) break;
        granule = next;
    }
}

// A granule table byte that Disk BASIC writes: free, a link on the disk, or a last granule.
bool WellFormed(const DiskVolume& volume, uint8_t granule) {
    const uint8_t value = volume.granuleTable[granule];
    return value == kFreeGranule || value < volume.granuleCount ||
           (value >= kLastGranuleMark && value <= kLastGranuleMark + kGranuleSectors);
}

// True when `entry` (not deleted, not the end) reads as a Disk BASIC directory entry: a file
// type, an ASCII flag of 00h or FFh and a name of printable characters.
bool EntryLooksRight(const uint8_t* entry) {
    if (entry[11] >= kFileTypes || (entry[12] != 0x00 && entry[12] != 0xFF)) return false;
    for (int i = 0; i < 11; ++i) {
        if (entry[i] < 0x20 || entry[i] > 0x7E) return false;
    }
    return true;
}

// An OS-9 identification sector: the disk's sector count, then 18 sectors a track.
bool LooksLikeOs9(const DiskImage& image) {
    uint8_t sector[kDiskSectorBytes];
    if (ReadDiskSector(image, 0, 0, 1, sector)) return false;
    const uint32_t total = uint32_t{sector[0]} << 16 | uint32_t{sector[1]} << 8 | sector[2];
    const uint32_t perSide = uint32_t{image.tracks} * kDiskSectorsPerTrack;
    return sector[3] == kDiskSectorsPerTrack && total >= kDiskSectorsPerTrack && total <= perSide * image.sides;
}

}  // namespace

void GranuleStart(uint8_t granule, uint8_t& track, uint8_t& sector) {
    track = static_cast<uint8_t>(granule / 2);
    if (track >= kDirectoryTrack) ++track;
    sector = static_cast<uint8_t>(1 + (granule % 2) * kGranuleSectors);
}

uint16_t FreeGranules(const DiskVolume& volume) {
    uint16_t free = 0;
    for (uint8_t granule = 0; granule < volume.granuleCount; ++granule) {
        if (volume.granuleTable[granule] == kFreeGranule) ++free;
    }
    return free;
}

DiskFault OpenDiskVolume(const DiskImage& image, uint8_t side, DiskVolume& volume) {
    volume.image = &image;
    volume.side = side;
    volume.entryCount = 0;
    const uint32_t granules = (uint32_t{image.tracks} - 1) * 2;
    volume.granuleCount = static_cast<uint8_t>(granules < kMaxGranules ? granules : kMaxGranules);
    if (side >= image.sides) return MakeDiskFault(DiskProblem::kNoSecondSide);
    if (DiskFault fault = ReadDiskSector(image, side, kDirectoryTrack, kGranuleTableSector, volume.granuleTable)) {
        return fault;
    }
    for (uint8_t i = 0; i < kDirectorySectors; ++i) {
        const uint8_t sector = static_cast<uint8_t>(kFirstDirectorySector + i);
        if (DiskFault fault =
                ReadDiskSector(image, side, kDirectoryTrack, sector, volume.directory + i * kDiskSectorBytes)) {
            return fault;
        }
    }
    while (volume.entryCount < kDirectoryEntries && DirectoryEntry(volume, volume.entryCount)[0] != 0xFF) {
        ++volume.entryCount;
    }
    const bool os9 = side == 0 && LooksLikeOs9(image);
    for (uint8_t index = 0; index < volume.entryCount; ++index) {
        if (EntryHoldsFile(volume, index) && !EntryLooksRight(DirectoryEntry(volume, index))) {
            return MakeDiskFault(os9 ? DiskProblem::kOs9Disk : DiskProblem::kNotDiskBasic, index);
        }
    }
    for (uint8_t& claim : volume.claims) claim = 0;
    bool holdsFiles = false;
    for (uint8_t index = 0; index < volume.entryCount; ++index) {
        if (!EntryHoldsFile(volume, index)) continue;
        holdsFiles = true;
        ClaimChain(volume, index);
    }
    // An OS-9 disk's track 17 may well read as an empty directory.
    if (os9 && !holdsFiles) return MakeDiskFault(DiskProblem::kOs9Disk);
    // A granule no file reaches is one Disk BASIC wrote as such, and never a link to itself:
    // other bytes on track 17 (an unformatted track, another system's disk) are no Disk BASIC
    // disk. A fault inside a file's chain is that file's alone.
    for (uint8_t granule = 0; granule < volume.granuleCount; ++granule) {
        if (volume.claims[granule] == 0 && (!WellFormed(volume, granule) || volume.granuleTable[granule] == granule)) {
            return MakeDiskFault(os9 ? DiskProblem::kOs9Disk : DiskProblem::kNotDiskBasic, 255);
        }
    }
    return {};
}
