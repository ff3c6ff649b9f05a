// disk_writer.cpp — writing files into a Disk BASIC directory: the checks, the granules, the entries.
#include "tools/mgewrite/disk_writer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>

#include "disk/disk_file.h"
#include "platform/host/shown_text.h"

namespace {

// Places files in a Disk BASIC image held in memory, in two passes. The first opens the volume,
// gathers free directory entries and granules, and collects every problem it finds; the second
// runs only if there were none. It edits copies of sectors, linking granules in the table and
// filling directory entries, and writes the copies back at the end. Both passes must count
// granules alike, since the second slices the free list without checking again.
constexpr uint8_t kFileType = 2;  // binary: the picture's bytes as they stand

std::string FaultText(const DiskFault& fault) {
    char text[200];
    DescribeDiskFault(fault, text, sizeof text);
    return text;
}

// Characters that are dropped do not count towards `most`: "Title Page" with 8 gives TITLEPAG, the
// blank skipped before the cut. Bytes outside ASCII are dropped too.
std::string Kept(const std::string& part, size_t most) {
    std::string kept;
    for (char c : part) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
        if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') || upper == '-' || upper == '_')
            kept += upper;
        if (kept.size() == most) break;
    }
    return kept;
}

// The 11 blank-padded bytes of a directory entry's name and extension.
std::string EntryName(const std::string& name) {
    // The first dot is enough, because a name from DiskBasicName holds at most one. "A.MGE"
    // becomes 'A', seven blanks and "MGE", the same form as on the disk, so names can be compared
    // byte for byte.
    const size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    base.resize(8, ' ');
    extension.resize(3, ' ');
    return base + extension;
}

// Granules in the order they are taken: nearest the directory track first, the lower side first.
std::vector<uint8_t> GranuleOrder(uint8_t count) {
    std::vector<uint8_t> order;
    for (uint8_t granule = 0; granule < count; ++granule) order.push_back(granule);
    // Compares distance in tracks only. The two granules of a track, or tracks equally far on
    // either side, tie, and the stable sort leaves the lower granule number first.
    std::stable_sort(order.begin(), order.end(), [](uint8_t a, uint8_t b) {
        uint8_t trackA = 0, trackB = 0, sector = 0;
        GranuleStart(a, trackA, sector);
        GranuleStart(b, trackB, sector);
        return std::abs(trackA - int{kDirectoryTrack}) < std::abs(trackB - int{kDirectoryTrack});
    });
    return order;
}

}  // namespace

std::string DiskBasicName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    // The last dot starts the extension, so "a.tar.gz" becomes ATAR.GZ. A dot at the very front
    // starts none: ".mge" becomes MGE.
    const size_t dot = last.rfind('.');
    const std::string base = Kept(dot == std::string::npos || dot == 0 ? last : last.substr(0, dot), 8);
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : Kept(last.substr(dot + 1), 3);
    if (base.empty()) return "";
    return extension.empty() ? base : base + "." + extension;
}

std::vector<uint8_t> FormattedDisk(int tracks) {
    return std::vector<uint8_t>(static_cast<size_t>(tracks) * kDiskSectorsPerTrack * kDiskSectorBytes, 0xFF);
}

bool PutFilesOnDisk(std::vector<uint8_t>& bytes, const std::vector<DiskWriteFile>& files,
                    std::vector<std::string>& problems) {
    problems.clear();
    DiskImage image;
    const auto volume = std::make_unique<DiskVolume>();
    DiskFault fault = OpenDiskImage(bytes.data(), static_cast<uint32_t>(bytes.size()), image);
    if (!fault) fault = OpenDiskVolume(image, 0, *volume);
    if (fault) {
        problems.push_back(FaultText(fault));
        return false;
    }
    // The names on the disk and the free directory entries.
    std::vector<std::string> taken;
    std::vector<uint8_t> freeEntries;
    for (uint8_t index = 0; index < kDirectoryEntries; ++index) {
        if (EntryHoldsFile(*volume, index)) {
            taken.emplace_back(reinterpret_cast<const char*>(DirectoryEntry(*volume, index)), 11);
        } else {
            freeEntries.push_back(index);
        }
    }
    // A granule marked free that a file's chain still reaches (a damaged disk) is left to that
    // file: taken, two files would share it.
    std::vector<uint8_t> freeGranules;
    // Keeps the order of GranuleOrder, so taking granules from the front of this list fills the
    // disk outwards from the directory track.
    for (uint8_t granule : GranuleOrder(volume->granuleCount)) {
        if (volume->granuleTable[granule] == kFreeGranule && volume->claims[granule] == 0)
            freeGranules.push_back(granule);
    }
    size_t granulesNeeded = 0;
    for (const DiskWriteFile& file : files) {
        const std::string entryName = EntryName(file.name);
        if (std::find(taken.begin(), taken.end(), entryName) != taken.end()) {
            problems.push_back(ShownText(file.source) + ": " + file.name + " is already on the disk");
        }
        // Added even for a file not yet written, so that two sources making the same name, such as
        // "a b.mge" and "ab.mge", are caught as well.
        taken.push_back(entryName);
        // Rounds up to whole granules: 2304 bytes need 1 and 2305 need 2. An empty file still
        // takes one, since its entry must name a first granule.
        granulesNeeded += file.bytes.empty() ? 1 : (file.bytes.size() + kGranuleBytes - 1) / kGranuleBytes;
    }
    if (files.size() > freeEntries.size()) {
        problems.push_back("the directory has room for " + std::to_string(freeEntries.size()) + " more files, not " +
                           std::to_string(files.size()));
    }
    if (granulesNeeded > freeGranules.size()) {
        problems.push_back("the files need " + std::to_string(granulesNeeded) + " granules of 2304 bytes, and " +
                           std::to_string(freeGranules.size()) + " are free");
    }
    if (!problems.empty()) return false;

    // Every check passed: the sectors, the granule table and the entries, each sector changed in
    // a copy and written back through the container (a DMK sector with its new CRC).
    std::map<std::pair<uint8_t, uint8_t>, std::array<uint8_t, kDiskSectorBytes>> changed;
    // Gives the working copy of a sector, read from the image on first use and shared afterwards,
    // so several entries in one directory sector add up. The pointers stay valid as more sectors
    // are added because std::map does not move its elements; `table` relies on this through the
    // whole loop.
    auto sector = [&](uint8_t track, uint8_t number) {
        const auto [it, fresh] = changed.try_emplace({track, number});
        if (fresh)
            ReadDiskSector(image, 0, track, number, it->second.data());  // a free sector's old bytes may not read
        return it->second.data();
    };
    size_t nextGranule = 0;
    uint8_t* table = sector(kDirectoryTrack, kGranuleTableSector);
    for (size_t f = 0; f < files.size(); ++f) {
        const DiskWriteFile& file = files[f];
        const size_t count = file.bytes.empty() ? 1 : (file.bytes.size() + kGranuleBytes - 1) / kGranuleBytes;
        std::vector<uint8_t> granules(freeGranules.begin() + static_cast<long>(nextGranule),
                                      freeGranules.begin() + static_cast<long>(nextGranule + count));
        nextGranule += count;
        // Offset 2560 falls in the second granule, 256 bytes in, and so goes to that granule's
        // second sector.
        for (size_t offset = 0; offset < file.bytes.size(); offset += kDiskSectorBytes) {
            uint8_t track = 0, first = 0;
            GranuleStart(granules[offset / kGranuleBytes], track, first);
            uint8_t* to = sector(track, static_cast<uint8_t>(first + (offset % kGranuleBytes) / kDiskSectorBytes));
            const size_t length = std::min<size_t>(kDiskSectorBytes, file.bytes.size() - offset);
            std::copy_n(file.bytes.begin() + static_cast<long>(offset), length, to);
        }
        // For 2500 bytes in two granules, 196 lie in the last one: 1 sector, with 196 bytes used.
        // A last sector that is exactly full counts 256, not 0.
        const size_t inLast = file.bytes.size() - (count - 1) * kGranuleBytes;
        const size_t lastSectors = (inLast + kDiskSectorBytes - 1) / kDiskSectorBytes;
        // An empty file has no last sector, and the unsigned `lastSectors - 1` would wrap round
        // and give 256.
        const size_t lastBytes = file.bytes.empty() ? 0 : inLast - (lastSectors - 1) * kDiskSectorBytes;
        // Each granule's table byte names the next one; the last holds C0h plus its sectors in
        // use, which ends the chain. The 2500-byte file ends in C1h.
        for (size_t i = 0; i + 1 < count; ++i) table[granules[i]] = granules[i + 1];
        table[granules.back()] = static_cast<uint8_t>(0xC0 + lastSectors);
        const uint8_t index = freeEntries[f];
        // Eight entries to a sector: entry 10 is the third one in the second directory sector.
        uint8_t* entry = sector(kDirectoryTrack, static_cast<uint8_t>(kFirstDirectorySector + index / 8)) +
                         (index % 8) * kDirectoryEntryBytes;
        const std::string name = EntryName(file.name);
        std::copy(name.begin(), name.end(), entry);
        entry[11] = kFileType;
        entry[12] = 0x00;
        entry[13] = granules[0];
        // The byte count of the last sector is stored high byte first.
        entry[14] = static_cast<uint8_t>(lastBytes >> 8);
        entry[15] = static_cast<uint8_t>(lastBytes & 0xFF);
        std::fill(entry + 16, entry + kDirectoryEntryBytes, 0);
    }
    // Entries taken past the directory's old end move its end mark after them: an entry left
    // there from before would otherwise come to count as a file.
    const uint8_t lastTaken = files.empty() ? 0 : freeEntries[files.size() - 1];
    // Free entries were gathered in rising order, so the last one taken is the highest. When it is
    // the directory's final slot there is no place after it, and no mark is written.
    if (!files.empty() && lastTaken >= volume->entryCount && lastTaken + 1 < kDirectoryEntries) {
        const uint8_t next = static_cast<uint8_t>(lastTaken + 1);
        sector(kDirectoryTrack,
               static_cast<uint8_t>(kFirstDirectorySector + next / 8))[(next % 8) * kDirectoryEntryBytes] = 0xFF;
    }
    // The map is sorted by track, then sector, so the sectors are written in that order.
    for (const auto& [place, data] : changed) {
        if (DiskFault fault = WriteDiskSector(image, bytes.data(), 0, place.first, place.second, data.data())) {
            problems.push_back(FaultText(fault));
            return false;
        }
    }
    return true;
}
