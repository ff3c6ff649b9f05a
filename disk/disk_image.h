// disk_image.h — a Color Computer floppy image in the caller's bytes: its container, its geometry
// and its 256-byte sectors by side, track and number. Reads only; keeps no pointer but `bytes`.
#pragma once

#include <stdint.h>

#include "disk/disk_fault.h"

// Bytes in a sector and sectors on a track of a Disk BASIC disk.
constexpr uint16_t kDiskSectorBytes = 256;
constexpr uint8_t kDiskSectorsPerTrack = 18;
// Tracks a side may have at most (the track numbers of an ID field).
constexpr uint16_t kDiskMaxTracks = 255;

// The containers a floppy image comes in.
enum class DiskContainer : uint8_t {
    kRaw,  // the sectors alone, track after track (a JVC image with no header)
    kJvc,  // a header of (size modulo 256) bytes giving the geometry, then the sectors
    kVdk,  // "dk" and a header of its own length, then the sectors
    kDmk,  // a 16-byte header, then each track as the disk controller sees it
};

struct DiskImage {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    DiskContainer container = DiskContainer::kRaw;
    uint8_t sides = 1;
    // Tracks on each side: the header's count, or (raw and JVC) as many as the bytes begin, and
    // never fewer than 35.
    uint8_t tracks = 0;
    // The number of each track's first sector in the file (JVC; 1 elsewhere).
    uint8_t firstSector = 1;
    // Where the first track starts.
    uint32_t dataOffset = 0;
    // DMK: the bytes of one track record, its 128-byte table of ID field offsets included.
    uint32_t trackLength = 0;
    // DMK: a single-density byte is stored once (else twice, as the controller's timing has it).
    bool singleDensityOnce = false;
};

// Takes the `size` bytes at `bytes` as a floppy image: which container, which geometry. Fails
// for a container whose header cannot hold a Disk BASIC disk, and for one too short to reach the
// directory track.
DiskFault OpenDiskImage(const uint8_t* bytes, uint32_t size, DiskImage& image);

// Where sector `sector` (1 to 18) of `track` on `side` starts in the image's bytes, for an image
// that holds its sectors one after another (raw, JVC, VDK): a sector fault for one it does not
// hold, or for a DMK image (whose sectors lie in their tracks' records).
DiskFault FindDiskSector(const DiskImage& image, uint8_t side, uint8_t track, uint8_t sector, uint32_t& offset);

// Copies sector `sector` (1 to 18) of `track` on `side` (0 or 1) into `out` (256 bytes).
DiskFault ReadDiskSector(const DiskImage& image, uint8_t side, uint8_t track, uint8_t sector, uint8_t* out);

// Writes `in` (256 bytes) as sector `sector` of `track` on `side` into `bytes`, the very bytes
// `image` reads (its container left as it was: a DMK sector's data field and its CRC rewritten).
DiskFault WriteDiskSector(const DiskImage& image, uint8_t* bytes, uint8_t side, uint8_t track, uint8_t sector,
                          const uint8_t* in);

// DMK: finds the sector in its track record and copies its data field into `out`, or writes `in`
// there with its new CRC (dmk_track.cpp).
DiskFault ReadDmkSector(const DiskImage& image, uint8_t side, uint8_t track, uint8_t sector, uint8_t* out);
DiskFault WriteDmkSector(const DiskImage& image, uint8_t* bytes, uint8_t side, uint8_t track, uint8_t sector,
                         const uint8_t* in);
