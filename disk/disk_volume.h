// disk_volume.h — one side's Disk BASIC file system: track 17's granule table and directory,
// and which granules the files' chains reach.
#pragma once

#include <stdint.h>

#include "disk/disk_image.h"

// The track of the granule table (sector 2) and the directory (sectors 3 to 11).
constexpr uint8_t kDirectoryTrack = 17;
constexpr uint8_t kGranuleTableSector = 2;
constexpr uint8_t kFirstDirectorySector = 3;
constexpr uint8_t kDirectorySectors = 9;
constexpr uint8_t kDirectoryEntryBytes = 32;
constexpr uint8_t kDirectoryEntries = kDirectorySectors * kDiskSectorBytes / kDirectoryEntryBytes;  // 72
// Sectors of a granule: half a track. A granule table byte of C0h and up ends a chain; so
// granules are numbered below C0h.
constexpr uint8_t kGranuleSectors = 9;
constexpr uint16_t kGranuleBytes = kGranuleSectors * kDiskSectorBytes;
constexpr uint8_t kMaxGranules = 0xC0;
constexpr uint8_t kFreeGranule = 0xFF;

struct DiskVolume {
    const DiskImage* image = nullptr;
    uint8_t side = 0;
    // Two granules on each track but the directory track, at most kMaxGranules.
    uint8_t granuleCount = 0;
    uint8_t granuleTable[kDiskSectorBytes];
    uint8_t directory[kDirectorySectors * kDiskSectorBytes];
    // Entries before the first never-used one (whose first byte is FFh).
    uint8_t entryCount = 0;
    // How many files' chains reach each granule: 0, 1, or 2 for two or more.
    uint8_t claims[kMaxGranules];
};

// Reads side `side`'s granule table and directory. Fails when track 17 cannot be read or holds
// no Disk BASIC directory (an OS-9 disk says so). A corrupt chain fails only its own file.
DiskFault OpenDiskVolume(const DiskImage& image, uint8_t side, DiskVolume& volume);

// The 32 bytes of directory entry `index` (0 to 71).
inline const uint8_t* DirectoryEntry(const DiskVolume& volume, uint8_t index) {
    return volume.directory + index * kDirectoryEntryBytes;
}

// True when entry `index` holds a file (it is before the end and not deleted).
inline bool EntryHoldsFile(const DiskVolume& volume, uint8_t index) {
    return index < volume.entryCount && DirectoryEntry(volume, index)[0] != 0x00;
}

// The granules the granule table leaves free.
uint16_t FreeGranules(const DiskVolume& volume);

// Where granule `granule` starts: its track and first sector on the volume's side.
void GranuleStart(uint8_t granule, uint8_t& track, uint8_t& sector);
