// disk_fault.h — why a floppy image, a sector or a file of it cannot be read, and its one-line text.
#pragma once

#include <stdint.h>

// What went wrong; kNone for nothing.
enum class DiskProblem : uint8_t {
    kNone,
    // The image as a whole.
    kImageTooShort,       // `value` bytes: not even the directory track
    kJvcSectorsPerTrack,  // the JVC header's sectors a track (`value`), not 18
    kJvcSectorSize,       // the JVC header's sector size in bytes (`value`), not 256
    kJvcSides,            // the JVC header's side count (`value`), not 1 or 2
    kJvcAttributes,       // the JVC header asks for an attribute byte before each sector
    kVdkHeader,           // the VDK header's length (`value`) does not fit the image
    kVdkGeometry,         // the VDK header's tracks (`value`) and sides (`second`)
    kVdkCompressed,       // a compressed VDK image
    kDmkGeometry,         // the DMK header's tracks (`value`) and track length (`second`)
    kOs9Disk,             // an OS-9 disk, whose file system is not read
    kNotDiskBasic,  // track 17 holds no Disk BASIC directory: entry `value` (or the granule table when 255) is none
    kNoSecondSide,  // side 2 asked of a one-sided image
    // One sector.
    kSectorPastEnd,  // the sector lies past the end of the image (a truncated image)
    kSectorMissing,  // no ID field names the sector on its track
    kSectorBadCrc,   // its data field fails its CRC
    kSectorSize,     // its ID field gives another size than 256 bytes
    // One file's directory entry and granule chain.
    kFirstGranuleOutside,  // the first granule `value` lies past the disk's `second` granules
    kFirstGranuleFree,     // the first granule `value` is marked free
    kChainPastDisk,        // granule `value` links to `second`, past the disk
    kChainToFree,          // granule `value` links to `second`, which is marked free
    kChainLoops,           // the chain comes back to granule `value`
    kCrossLinked,          // granule `value` is in another file's chain too
    kLastSectorCount,      // the last granule (`value`) holds `second` sectors: 0 or more than 9
    kLastByteCount,        // the last sector holds `value` bytes, more than 256
};

// A problem with where it happened: the side (0 or 1), track and sector of a sector problem, the
// numbers the problem names.
struct DiskFault {
    DiskProblem problem = DiskProblem::kNone;
    uint8_t side = 0;
    uint8_t track = 0;
    uint8_t sector = 0;
    uint32_t value = 0;
    uint32_t second = 0;

    // True when something went wrong.
    explicit operator bool() const { return problem != DiskProblem::kNone; }
};

// A fault of `problem` with its two numbers.
DiskFault MakeDiskFault(DiskProblem problem, uint32_t value = 0, uint32_t second = 0);

// A sector fault at `side`, `track`, `sector`.
DiskFault MakeSectorFault(DiskProblem problem, uint8_t side, uint8_t track, uint8_t sector);

// Writes the fault's text in lower case, no full stop ("granule 12 links to granule 90, past the
// disk"), NUL-terminated and cut to `capacity` - 1 characters; returns its length.
uint16_t DescribeDiskFault(const DiskFault& fault, char* out, uint16_t capacity);
