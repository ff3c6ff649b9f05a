// disk_exports.cpp — how the page opens a Color Computer floppy image: the image handed over as
// the page's file, its Disk BASIC directories read by disk/ (the host's own reader), each file's
// name, and one file's bytes taken out for the page to show.
#include "disk/disk_file.h"
#include "platform/web/page_file.h"

namespace {

// Entries on each side's directory: a slot is side * kDirectoryEntries + entry.
constexpr uint32_t kSlots = 2u * kDirectoryEntries;

// What the page's disk calls share. Reached through one function-local static: a namespace-scope
// object with default member initializers would be constructed again by every export's call.
struct PageDisk {
    DiskImage image;
    DiskVolume volumes[2];
    bool sideRead[2];
    char faultText[200];
    char nameText[kDiskFileNameCapacity + 6];
    uint8_t fileBytes[kMaxGranules * kGranuleBytes];
};

PageDisk& Disk() {
    static PageDisk disk;
    return disk;
}

void Describe(const DiskFault& fault) { DescribeDiskFault(fault, Disk().faultText, sizeof Disk().faultText); }

// The volume and entry of `slot`, when it holds a file.
bool SlotFile(uint32_t slot, DiskVolume*& volume, uint8_t& entry) {
    if (slot >= kSlots || !Disk().sideRead[slot / kDirectoryEntries]) return false;
    volume = &Disk().volumes[slot / kDirectoryEntries];
    entry = static_cast<uint8_t>(slot % kDirectoryEntries);
    return EntryHoldsFile(*volume, entry);
}

}  // namespace

extern "C" {

// Reads the first `size` bytes of the page's file as a floppy image: 0, or -1 with the reason in
// picvue_disk_fault_text. A second side is read when it holds a Disk BASIC directory.
__attribute__((export_name("picvue_disk_open"))) int picvue_disk_open(uint32_t size) {
    PageDisk& disk = Disk();
    disk.sideRead[0] = disk.sideRead[1] = false;
    DiskFault fault = OpenDiskImage(PageFileBytes(), size, disk.image);
    if (!fault) fault = OpenDiskVolume(disk.image, 0, disk.volumes[0]);
    if (fault) {
        Describe(fault);
        return -1;
    }
    disk.sideRead[0] = true;
    disk.sideRead[1] = disk.image.sides == 2 && !OpenDiskVolume(disk.image, 1, disk.volumes[1]);
    return 0;
}

// The slots a directory listing runs through (two sides of 72 entries).
__attribute__((export_name("picvue_disk_slots"))) uint32_t picvue_disk_slots() { return kSlots; }

// The name of the file in `slot` ("TITLEPGE.MGE", "SIDE2/..." on the second side), NUL-ended;
// 0 for a slot that holds none.
__attribute__((export_name("picvue_disk_name"))) const char* picvue_disk_name(uint32_t slot) {
    DiskVolume* volume = nullptr;
    uint8_t entry = 0;
    if (!SlotFile(slot, volume, entry)) return nullptr;
    char name[kDiskFileNameCapacity];
    DiskEntryName(*volume, entry, name);
    char* text = Disk().nameText;
    uint32_t at = 0;
    if (slot >= kDirectoryEntries) {
        for (const char* side = "SIDE2/"; *side != '\0'; ++side) text[at++] = *side;
    }
    for (const char* c = name; *c != '\0'; ++c) text[at++] = *c == '/' ? '_' : *c;
    text[at] = '\0';
    return text;
}

// 1 when the file in `slot` is an MGE picture (by its extension).
__attribute__((export_name("picvue_disk_is_picture"))) int picvue_disk_is_picture(uint32_t slot) {
    DiskVolume* volume = nullptr;
    uint8_t entry = 0;
    return SlotFile(slot, volume, entry) && DiskEntryHasExtension(*volume, entry, "MGE") ? 1 : 0;
}

// Takes the file in `slot` out into picvue_disk_file_bytes: its size, or -1 with the reason.
__attribute__((export_name("picvue_disk_read"))) int32_t picvue_disk_read(uint32_t slot) {
    DiskVolume* volume = nullptr;
    uint8_t entry = 0;
    if (!SlotFile(slot, volume, entry)) return -1;
    DiskFile file;
    DiskFault fault = OpenDiskFile(*volume, entry, file);
    if (!fault) ReadDiskFile(*volume, file, 0, Disk().fileBytes, file.size, fault);
    if (fault) {
        Describe(fault);
        return -1;
    }
    return static_cast<int32_t>(file.size);
}

// The bytes picvue_disk_read took out.
__attribute__((export_name("picvue_disk_file_bytes"))) const uint8_t* picvue_disk_file_bytes() {
    return Disk().fileBytes;
}

// The reason the last open or read failed, NUL-ended.
__attribute__((export_name("picvue_disk_fault_text"))) const char* picvue_disk_fault_text() { return Disk().faultText; }

}  // extern "C"
