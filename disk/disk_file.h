// disk_file.h — a file of a Disk BASIC directory: its name and kind, its granule chain checked
// once, and its bytes read from any offset.
#pragma once

#include <stdint.h>

#include "disk/disk_volume.h"

// Room for "NAME.EXT" and its NUL.
constexpr uint8_t kDiskFileNameCapacity = 13;

// The file types of a directory entry.
enum DiskFileType : uint8_t {
    kBasicProgram = 0,
    kBasicData = 1,
    kMachineCode = 2,
    kEditorSource = 3,
};

struct DiskFile {
    uint8_t entry = 0;   // its place in the directory, 0 to 71
    uint8_t type = 0;    // a DiskFileType
    bool ascii = false;  // the ASCII flag (FFh): lines of text rather than binary
    uint32_t size = 0;
    uint8_t granuleCount = 0;
    uint8_t granules[kMaxGranules];
    // Sectors used in the last granule (1 to 9; 0 only for an empty file) and bytes used in the
    // last of them (1 to 256).
    uint8_t lastSectors = 0;
    uint16_t lastBytes = 0;
};

// The entry's name as on the disk, trailing blanks dropped, with "." and the extension when it
// has one: "TITLEPGE.MGE". NUL-terminated in `out`; returns the length.
uint8_t DiskEntryName(const DiskVolume& volume, uint8_t index, char (&out)[kDiskFileNameCapacity]);

// True when the entry's extension is `extension` (three characters, blank-padded, any case).
bool DiskEntryHasExtension(const DiskVolume& volume, uint8_t index, const char* extension);

// Follows entry `index`'s granule chain: fills `file`, or says why its bytes cannot be read (a
// bad first granule, a chain that loops, leaves the disk, reaches a free granule or another
// file's, a last granule's sector count of 0 or more than 9, a last sector of over 256 bytes).
// The entry must hold a file.
DiskFault OpenDiskFile(const DiskVolume& volume, uint8_t index, DiskFile& file);

// Copies up to `count` bytes of the file from `offset` into `buffer`; returns how many it
// copied (fewer at the end of the file). A sector that cannot be read sets `fault`.
uint32_t ReadDiskFile(const DiskVolume& volume, const DiskFile& file, uint32_t offset, uint8_t* buffer, uint32_t count,
                      DiskFault& fault);
