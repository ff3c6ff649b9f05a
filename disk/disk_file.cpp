// disk_file.cpp — a directory entry's granule chain walked once under every bound, and its
// sectors read in their granules' order.
#include "disk/disk_file.h"

namespace {

// Turns a directory entry of an opened volume into a name, a checked granule list and bytes.
// OpenDiskFile follows the chain through the volume's granule table and records granules and size
// in a DiskFile; ReadDiskFile then works from that record alone, without the table. The volume
// must be opened first, since its claims reveal granules shared between files.
constexpr uint8_t kLastGranuleMark = 0xC0;

// The bytes used in a last sector: 0 stands for the whole sector.
uint16_t LastSectorBytes(uint16_t stored) { return stored == 0 ? kDiskSectorBytes : stored; }

char Upper(uint8_t character) {
    return static_cast<char>(character >= 'a' && character <= 'z' ? character - ('a' - 'A') : character);
}

}  // namespace

// The longest result is 8 + 1 + 3 characters and the NUL, exactly the 13 bytes of `out`.
uint8_t DiskEntryName(const DiskVolume& volume, uint8_t index, char (&out)[kDiskFileNameCapacity]) {
    const uint8_t* entry = DirectoryEntry(volume, index);
    uint8_t length = 0;
    int nameEnd = 8;
    while (nameEnd > 0 && entry[nameEnd - 1] == ' ') --nameEnd;
    for (int i = 0; i < nameEnd; ++i) out[length++] = static_cast<char>(entry[i]);
    int extensionEnd = 11;
    while (extensionEnd > 8 && entry[extensionEnd - 1] == ' ') --extensionEnd;
    if (extensionEnd > 8) {
        out[length++] = '.';
        for (int i = 8; i < extensionEnd; ++i) out[length++] = static_cast<char>(entry[i]);
    }
    out[length] = '\0';
    return length;
}

bool DiskEntryHasExtension(const DiskVolume& volume, uint8_t index, const char* extension) {
    const uint8_t* entry = DirectoryEntry(volume, index);
    for (int i = 0; i < 3; ++i) {
        if (Upper(entry[8 + i]) != Upper(static_cast<uint8_t>(extension[i]))) return false;
    }
    return true;
}

DiskFault OpenDiskFile(const DiskVolume& volume, uint8_t index, DiskFile& file) {
    const uint8_t* entry = DirectoryEntry(volume, index);
    // The size stays 0 until every check has passed, so after a fault ReadDiskFile copies nothing
    // from this record.
    file = DiskFile{};
    file.entry = index;
    file.type = entry[11];
    file.ascii = entry[12] == 0xFF;
    const uint16_t storedBytes = static_cast<uint16_t>(entry[14] << 8 | entry[15]);
    const uint8_t first = entry[13];
    if (first >= volume.granuleCount)
        return MakeDiskFault(DiskProblem::kFirstGranuleOutside, first, volume.granuleCount);
    // FFh is also above C0h: without this test a free granule would pass for a last one with 63
    // sectors. The test on `next` below does the same for later links.
    if (volume.granuleTable[first] == kFreeGranule) return MakeDiskFault(DiskProblem::kFirstGranuleFree, first);
    bool reached[kMaxGranules] = {};
    uint8_t granule = first;
    // Each step reaches a granule not reached before, so the walk ends within granuleCount steps.
    for (;;) {
        reached[granule] = true;
        // Claims stop counting at 2, so every file sharing this granule fails here, not just the
        // second.
        if (volume.claims[granule] > 1) return MakeDiskFault(DiskProblem::kCrossLinked, granule);
        file.granules[file.granuleCount++] = granule;
        const uint8_t next = volume.granuleTable[granule];
        if (next >= kLastGranuleMark) {
            // The low six bits count the sectors: C3h gives 3. Counts from 10 to 63 are refused
            // after the walk.
            file.lastSectors = next & 0x3F;
            break;
        }
        if (next >= volume.granuleCount) return MakeDiskFault(DiskProblem::kChainPastDisk, granule, next);
        if (volume.granuleTable[next] == kFreeGranule) return MakeDiskFault(DiskProblem::kChainToFree, granule, next);
        if (reached[next]) return MakeDiskFault(DiskProblem::kChainLoops, next);
        granule = next;
    }
    const uint8_t last = file.granules[file.granuleCount - 1];
    if (storedBytes > kDiskSectorBytes) return MakeDiskFault(DiskProblem::kLastByteCount, storedBytes);
    // An empty file: one granule, no sector of it used, no byte.
    const bool empty = file.granuleCount == 1 && file.lastSectors == 0 && storedBytes == 0;
    if (!empty && (file.lastSectors == 0 || file.lastSectors > kGranuleSectors)) {
        return MakeDiskFault(DiskProblem::kLastSectorCount, last, file.lastSectors);
    }
    if (!empty) {
        file.lastBytes = LastSectorBytes(storedBytes);
        // Granules before the last are full, as are sectors before the last: 3 granules, 2 last
        // sectors and a stored count of 0 give 2 * 2304 + 256 + 256 = 5120.
        file.size = uint32_t{file.granuleCount - 1u} * kGranuleBytes +
                    uint32_t{file.lastSectors - 1u} * kDiskSectorBytes + file.lastBytes;
    }
    return {};
}

uint32_t ReadDiskFile(const DiskVolume& volume, const DiskFile& file, uint32_t offset, uint8_t* buffer, uint32_t count,
                      DiskFault& fault) {
    fault = {};
    if (offset >= file.size) return 0;
    // Subtracting from the size avoids the overflow `offset + count` could have.
    if (count > file.size - offset) count = file.size - offset;
    uint32_t copied = 0;
    uint8_t sectorBytes[kDiskSectorBytes];
    while (copied < count) {
        const uint32_t at = offset + copied;
        const uint8_t granule = file.granules[at / kGranuleBytes];
        const uint32_t inGranule = at % kGranuleBytes;
        uint8_t track = 0;
        uint8_t sector = 0;
        GranuleStart(granule, track, sector);
        // Offset 2600 lies in the second granule at byte 296: one sector past the granule's first,
        // from byte 40.
        sector = static_cast<uint8_t>(sector + inGranule / kDiskSectorBytes);
        fault = ReadDiskSector(*volume.image, volume.side, track, sector, sectorBytes);
        // Bytes from earlier sectors remain in `buffer`, and the count returned covers just those.
        if (fault) return copied;
        uint32_t from = inGranule % kDiskSectorBytes;
        while (from < kDiskSectorBytes && copied < count) buffer[copied++] = sectorBytes[from++];
    }
    return copied;
}
