// disk_listing.cpp — the reader run over every side and every file of an image.
#include "tests/disk/disk_listing.h"

#include "disk/disk_file.h"

// Turns the reader's results into plain strings and byte vectors that tests can compare. ListDisk
// opens the image, then each side, then each entry that holds a file, and records a fault at the
// level where it arose. Find returns the first match as a pointer into the listing's own vector,
// so the listing must outlive it.
const ListedFile* DiskListing::Find(const std::string& name, int side) const {
    for (const ListedFile& file : files) {
        if (file.name == name && file.side == side) return &file;
    }
    return nullptr;
}

std::string FaultText(const DiskFault& fault) {
    char text[160];
    DescribeDiskFault(fault, text, sizeof text);
    return text;
}

DiskListing ListDisk(const std::vector<uint8_t>& bytes) {
    DiskListing listing;
    DiskImage image;
    if (DiskFault fault = OpenDiskImage(bytes.data(), static_cast<uint32_t>(bytes.size()), image)) {
        listing.fault = FaultText(fault);
        return listing;
    }
    for (uint8_t side = 0; side < image.sides; ++side) {
        // One volume serves every side and every call, so ListDisk must not run on two threads at
        // once.
        static DiskVolume volume;
        if (DiskFault fault = OpenDiskVolume(image, side, volume)) {
            // A later side that does not open is skipped without a fault; its files are just
            // absent.
            if (side == 0) listing.fault = FaultText(fault);
            continue;
        }
        for (uint8_t index = 0; index < volume.entryCount; ++index) {
            if (!EntryHoldsFile(volume, index)) continue;
            ListedFile listed;
            listed.side = side;
            char name[kDiskFileNameCapacity];
            DiskEntryName(volume, index, name);
            listed.name = name;
            DiskFile file;
            DiskFault fault = OpenDiskFile(volume, index, file);
            listed.type = file.type;
            listed.ascii = file.ascii;
            if (!fault) {
                listed.bytes.resize(file.size);
                // Reuses the fault from the open, so one check below reports either failure.
                const uint32_t read = ReadDiskFile(volume, file, 0, listed.bytes.data(), file.size, fault);
                if (!fault && read != file.size) listed.fault = "short read";
            }
            if (fault) listed.fault = FaultText(fault);
            listing.files.push_back(listed);
        }
    }
    return listing;
}
