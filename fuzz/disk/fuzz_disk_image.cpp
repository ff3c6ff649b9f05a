// fuzz_disk_image.cpp — the floppy image reader over any bytes: every side, every directory
// entry, every file read whole, the granule table sector written back. It must never read or
// write outside the image, never loop for ever, never give a file more bytes than its granules
// hold, and a sector written back must read back the same.
//
// Input: a mode byte, then
//   mode 0: the whole image;
//   mode 1: track 17 from sector 2 on (granule table, directory, ...) of a formatted 35-track raw image;
//   mode 2: the DMK option flags, then the record of track 17 of a 35-track DMK image (the other
//           tracks empty), as long as the rest of the input.
#include <cstdlib>
#include <cstring>

#include "disk/disk_file.h"

namespace {

constexpr uint32_t kRawSize = 35 * 18 * 256;
constexpr uint32_t kLongestRecord = 0x4000;
uint8_t built[16 + 35 * kLongestRecord];
uint8_t fileBytes[kMaxGranules * kGranuleBytes];
uint8_t rewritten[16 + 35 * kLongestRecord];
DiskVolume volume;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Writes the granule table sector back as it was read into a copy of the image, which must then
// read back the same (a DMK sector's data field and its CRC rewritten in place).
void CheckRewrite(const DiskImage& image, uint8_t side) {
    uint8_t sector[kDiskSectorBytes];
    if (image.size > sizeof rewritten || ReadDiskSector(image, side, kDirectoryTrack, kGranuleTableSector, sector))
        return;
    std::memcpy(rewritten, image.bytes, image.size);
    DiskImage copy = image;
    copy.bytes = rewritten;
    Check(!WriteDiskSector(copy, rewritten, side, kDirectoryTrack, kGranuleTableSector, sector));
    uint8_t again[kDiskSectorBytes];
    Check(!ReadDiskSector(copy, side, kDirectoryTrack, kGranuleTableSector, again));
    Check(std::memcmp(sector, again, sizeof sector) == 0);
}

// Reads every file of every side.
void ReadAll(const uint8_t* bytes, uint32_t size) {
    DiskImage image;
    if (OpenDiskImage(bytes, size, image)) return;
    for (uint8_t side = 0; side < image.sides; ++side) CheckRewrite(image, side);
    for (uint8_t side = 0; side < image.sides; ++side) {
        if (OpenDiskVolume(image, side, volume)) continue;
        Check(volume.entryCount <= kDirectoryEntries && volume.granuleCount <= kMaxGranules);
        Check(FreeGranules(volume) <= volume.granuleCount);
        for (uint8_t index = 0; index < volume.entryCount; ++index) {
            if (!EntryHoldsFile(volume, index)) continue;
            char name[kDiskFileNameCapacity];
            Check(DiskEntryName(volume, index, name) < kDiskFileNameCapacity);
            DiskFile file;
            if (OpenDiskFile(volume, index, file)) continue;
            Check(file.granuleCount >= 1 && file.granuleCount <= volume.granuleCount);
            Check(file.size <= uint32_t{file.granuleCount} * kGranuleBytes);
            DiskFault fault;
            const uint32_t read = ReadDiskFile(volume, file, 0, fileBytes, file.size, fault);
            Check(fault ? read < file.size : read == file.size);
            char text[200];
            DescribeDiskFault(fault, text, sizeof text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 16 + 35 * kLongestRecord) return 0;
    const uint8_t mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        ReadAll(data, static_cast<uint32_t>(size));
    } else if (mode == 1) {
        for (uint32_t i = 0; i < kRawSize; ++i) built[i] = static_cast<uint8_t>(i * 13 + (i >> 8));
        uint8_t* track17 = built + 17 * 18 * 256;
        std::memset(track17, 0xFF, 18 * 256);
        std::memcpy(track17 + 256, data, size < 17 * 256 ? size : 17 * 256);
        ReadAll(built, kRawSize);
    } else if (size >= 1) {
        const uint32_t record = static_cast<uint32_t>(size - 1) < kLongestRecord ? static_cast<uint32_t>(size - 1)
                                                                                 : kLongestRecord;
        if (record <= 128) return 0;
        const uint32_t total = 16 + 35 * record;
        std::memset(built, 0, total);
        built[1] = 35;
        built[2] = static_cast<uint8_t>(record & 0xFF);
        built[3] = static_cast<uint8_t>(record >> 8);
        built[4] = static_cast<uint8_t>((data[0] & 0xC0) | 0x10);
        std::memcpy(built + 16 + 17 * record, data + 1, record);
        ReadAll(built, total);
    }
    return 0;
}
