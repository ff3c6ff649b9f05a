// disk_fault.cpp — the faults of a floppy image and their one-line texts, written without the heap.
#include "disk/disk_fault.h"

namespace {

// A NUL-terminated text growing in the caller's buffer, cut at its capacity.
struct FaultText {
    char* out;
    uint16_t capacity;
    uint16_t length = 0;

    FaultText& operator<<(const char* text) {
        while (*text != '\0' && length + 1 < capacity) out[length++] = *text++;
        out[length] = '\0';
        return *this;
    }
    FaultText& operator<<(uint32_t number) {
        char digits[10];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number != 0);
        char text[11];
        for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
        text[count] = '\0';
        return *this << static_cast<const char*>(text);
    }
};

// "track 20 sector 3", with the side named when it is the second.
void WhereSector(FaultText& text, const DiskFault& fault) {
    if (fault.side != 0) text << "side 2, ";
    text << "track " << uint32_t{fault.track} << " sector " << uint32_t{fault.sector};
}

}  // namespace

DiskFault MakeDiskFault(DiskProblem problem, uint32_t value, uint32_t second) {
    DiskFault fault;
    fault.problem = problem;
    fault.value = value;
    fault.second = second;
    return fault;
}

DiskFault MakeSectorFault(DiskProblem problem, uint8_t side, uint8_t track, uint8_t sector) {
    DiskFault fault;
    fault.problem = problem;
    fault.side = side;
    fault.track = track;
    fault.sector = sector;
    return fault;
}

uint16_t DescribeDiskFault(const DiskFault& fault, char* out, uint16_t capacity) {
    if (capacity == 0) return 0;
    FaultText text{out, capacity};
    out[0] = '\0';
    const uint32_t value = fault.value;
    const uint32_t second = fault.second;
    switch (fault.problem) {
        case DiskProblem::kNone: text << "no fault"; break;
        case DiskProblem::kImageTooShort:
            text << "too short for a Disk BASIC disk (" << value << " bytes end before the directory track)";
            break;
        case DiskProblem::kJvcSectorsPerTrack:
            text << "its JVC header gives " << value << " sectors a track, not 18";
            break;
        case DiskProblem::kJvcSectorSize:
            text << "its JVC header gives sectors of " << value << " bytes, not 256";
            break;
        case DiskProblem::kJvcSides: text << "its JVC header gives " << value << " sides"; break;
        case DiskProblem::kJvcAttributes:
            text << "its JVC header asks for sector attribute bytes, which are not read";
            break;
        case DiskProblem::kVdkHeader: text << "its VDK header length, " << value << ", does not fit the image"; break;
        case DiskProblem::kVdkGeometry:
            text << "its VDK header gives " << value << " tracks and " << second << " sides";
            break;
        case DiskProblem::kVdkCompressed: text << "it is a compressed VDK image, which is not read"; break;
        case DiskProblem::kDmkGeometry:
            text << "its DMK header gives " << value << " tracks of " << second << " bytes";
            break;
        case DiskProblem::kOs9Disk: text << "an OS-9 disk: only Disk BASIC disks are read"; break;
        case DiskProblem::kNotDiskBasic:
            if (value == 255) {
                text << "not a Disk BASIC disk (its granule table on track 17 is not one)";
            } else {
                text << "not a Disk BASIC disk (directory entry " << value << " on track 17 is not one)";
            }
            break;
        case DiskProblem::kNoSecondSide: text << "the image has one side only"; break;
        case DiskProblem::kSectorPastEnd:
            WhereSector(text, fault);
            text << " lies past the end of the image (truncated)";
            break;
        case DiskProblem::kSectorMissing:
            WhereSector(text, fault);
            text << " is not on the disk";
            break;
        case DiskProblem::kSectorBadCrc:
            WhereSector(text, fault);
            text << " fails its CRC";
            break;
        case DiskProblem::kSectorSize:
            WhereSector(text, fault);
            text << " is not of 256 bytes";
            break;
        case DiskProblem::kFirstGranuleOutside:
            text << "its first granule, " << value << ", lies past the disk's " << second << " granules";
            break;
        case DiskProblem::kFirstGranuleFree: text << "its first granule, " << value << ", is marked free"; break;
        case DiskProblem::kChainPastDisk:
            text << "granule " << value << " links to granule " << second << ", past the disk";
            break;
        case DiskProblem::kChainToFree:
            text << "granule " << value << " links to granule " << second << ", which is marked free";
            break;
        case DiskProblem::kChainLoops: text << "its granule chain loops back to granule " << value; break;
        case DiskProblem::kCrossLinked: text << "granule " << value << " belongs to another file too"; break;
        case DiskProblem::kLastSectorCount:
            text << "its last granule, " << value << ", says it holds " << second << " sectors";
            break;
        case DiskProblem::kLastByteCount: text << "its last sector says it holds " << value << " bytes"; break;
    }
    return text.length;
}
