// disk_files.cpp — the floppy image reader (disk/) behind the host's container listing.
#include "containers/disk_files.h"

#include <memory>

#include "disk/disk_file.h"

namespace {

// Lists the files on a floppy image held in memory and reads one of them back. Both ways go
// through the same stages: open the image, open a side's volume, then open a directory entry's
// file. ListDiskFiles records the side and entry index in each step it adds, and ReadDiskFileBytes
// takes those two numbers to reach the same file. A fault from any stage becomes a line of text
// for the caller.
std::string FaultText(const DiskFault& fault) {
    char text[200];
    DescribeDiskFault(fault, text, sizeof text);
    return text;
}

const char* TypeName(uint8_t type) {
    switch (type) {
        case kBasicProgram: return "BASIC program";
        case kBasicData: return "BASIC data";
        case kMachineCode: return "machine-code program";
        case kEditorSource: return "editor source";
        default: return "file";
    }
}

// A name for the output folders: a slash on the disk is only a character.
std::string SafeName(const char* name) {
    std::string safe = name;
    for (char& c : safe) {
        if (c == '/') c = '_';
    }
    return safe;
}

}  // namespace

void ListDiskFiles(const ContainedPath& at, const std::vector<uint8_t>& bytes, std::vector<ContainedEntry>& out) {
    DiskImage image;
    if (DiskFault fault = OpenDiskImage(bytes.data(), static_cast<uint32_t>(bytes.size()), image)) {
        out.push_back({at, false, "", FaultText(fault)});
        return;
    }
    const auto volume = std::make_unique<DiskVolume>();
    for (uint8_t side = 0; side < image.sides; ++side) {
        // The volume is reused for each side, so what is needed from one side must be copied out
        // before the next is opened.
        if (DiskFault fault = OpenDiskVolume(image, side, *volume)) {
            // A second side need not hold a file system of its own.
            if (side == 0) out.push_back({at, false, "", FaultText(fault)});
            continue;
        }
        for (uint8_t index = 0; index < volume->entryCount; ++index) {
            if (!EntryHoldsFile(*volume, index)) continue;
            char name[kDiskFileNameCapacity];
            DiskEntryName(*volume, index, name);
            ContainedPath inside = at;
            // Side and index identify the file for ReadDiskFileBytes; the name is only for showing
            // and output, and "SIDE2/" keeps equal names on two sides apart.
            inside.steps.push_back({(side == 1 ? "SIDE2/" : "") + SafeName(name), "", -1, side, index});
            ContainedEntry entry{inside, DiskEntryHasExtension(*volume, index, "MGE"), "", ""};
            DiskFile file;
            // A file that cannot be opened stays in the list with its reason, and the rest of the
            // directory is still listed.
            if (DiskFault fault = OpenDiskFile(*volume, index, file)) {
                entry.error = FaultText(fault);
            } else if (!entry.picture) {
                entry.note = std::string(TypeName(file.type)) + (file.ascii ? " (ASCII)" : "") + ", " +
                             std::to_string(file.size) + " bytes";
            }
            out.push_back(entry);
        }
    }
}

bool ReadDiskFileBytes(const std::vector<uint8_t>& bytes, int side, int entry, std::vector<uint8_t>& out,
                       std::string& error) {
    DiskImage image;
    const auto volume = std::make_unique<DiskVolume>();
    DiskFile file;
    // Each stage runs only while `fault` is clear, so the first fault is the one reported at the
    // end.
    DiskFault fault = OpenDiskImage(bytes.data(), static_cast<uint32_t>(bytes.size()), image);
    if (!fault) fault = OpenDiskVolume(image, static_cast<uint8_t>(side), *volume);
    // The range is checked on the int before it is narrowed: entry 256 cast to uint8_t would
    // become 0 and name another file.
    if (!fault && (entry < 0 || entry >= volume->entryCount || !EntryHoldsFile(*volume, static_cast<uint8_t>(entry)))) {
        error = "the disk no longer holds that file";
        return false;
    }
    if (!fault) fault = OpenDiskFile(*volume, static_cast<uint8_t>(entry), file);
    if (!fault) {
        out.resize(file.size);
        ReadDiskFile(*volume, file, 0, out.data(), file.size, fault);
    }
    if (fault) {
        error = FaultText(fault);
        return false;
    }
    return true;
}
