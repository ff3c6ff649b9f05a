// disk_image.cpp — telling the containers apart and finding a sector in a sector-after-sector image.
#include "disk/disk_image.h"

namespace {

constexpr uint8_t kDirectoryTrack = 17;
constexpr uint8_t kFewestTracks = 35;
constexpr uint32_t kDmkHeaderBytes = 16;
constexpr uint32_t kDmkIdTableBytes = 128;
// The longest track record a DMK image holds (its ID offsets have 14 bits).
constexpr uint32_t kDmkLongestTrack = 0x4000;

uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// Tracks that `dataBytes` begin on `sides` sides of `trackBytes` each, at least 35, at most 255.
uint8_t TracksBegun(uint32_t dataBytes, uint32_t trackBytes, uint8_t sides) {
    const uint32_t perCylinder = trackBytes * sides;
    uint32_t tracks = (dataBytes + perCylinder - 1) / perCylinder;
    if (tracks < kFewestTracks) tracks = kFewestTracks;
    if (tracks > kDiskMaxTracks) tracks = kDiskMaxTracks;
    return static_cast<uint8_t>(tracks);
}

// True when the bytes end before the directory track's last sector on side 0.
bool EndsBeforeDirectory(const DiskImage& image) {
    const uint32_t track = image.container == DiskContainer::kDmk ? image.trackLength
                                                                  : uint32_t{kDiskSectorsPerTrack} * kDiskSectorBytes;
    const uint64_t end = image.dataOffset + (uint64_t{kDirectoryTrack} * image.sides + 1) * track;
    return end > image.size;
}

// A VDK image: "dk", the header's length, then tracks and sides at 8 and 9.
DiskFault OpenVdk(DiskImage& image) {
    const uint8_t* header = image.bytes;
    if (image.size < 12) return MakeDiskFault(DiskProblem::kVdkHeader, image.size < 4 ? 0 : Little16(header + 2));
    const uint16_t headerLength = Little16(header + 2);
    if (headerLength < 12 || headerLength > image.size) {
        return MakeDiskFault(DiskProblem::kVdkHeader, headerLength);
    }
    if ((header[11] & 0x07) != 0) return MakeDiskFault(DiskProblem::kVdkCompressed);
    if (header[8] <= kDirectoryTrack || header[9] < 1 || header[9] > 2) {
        return MakeDiskFault(DiskProblem::kVdkGeometry, header[8], header[9]);
    }
    image.container = DiskContainer::kVdk;
    image.dataOffset = headerLength;
    image.tracks = header[8];
    image.sides = header[9];
    return {};
}

// A DMK image: the 16-byte header, then `tracks` × `sides` track records of one length.
DiskFault OpenDmk(DiskImage& image) {
    const uint8_t* header = image.bytes;
    const uint32_t trackLength = Little16(header + 2);
    if (header[1] <= kDirectoryTrack || trackLength <= kDmkIdTableBytes || trackLength > kDmkLongestTrack) {
        return MakeDiskFault(DiskProblem::kDmkGeometry, header[1], trackLength);
    }
    image.container = DiskContainer::kDmk;
    image.dataOffset = kDmkHeaderBytes;
    image.tracks = header[1];
    image.sides = (header[4] & 0x10) != 0 ? 1 : 2;
    image.trackLength = trackLength;
    image.singleDensityOnce = (header[4] & 0xC0) != 0;
    return {};
}

// A DMK header: write protection 00 or FF, a track length a double-density track can have, no
// option bit of another meaning, the reserved bytes zero and the real-disk word zero. A raw or
// JVC image's first bytes (a boot track, an OS-9 identification sector) do not look like this.
bool LooksLikeDmk(const uint8_t* bytes, uint32_t size) {
    if (size < kDmkHeaderBytes + kDmkIdTableBytes) return false;
    if (bytes[0] != 0x00 && bytes[0] != 0xFF) return false;
    if ((bytes[4] & ~0xD0) != 0) return false;
    for (int i = 5; i < 16; ++i) {
        if (bytes[i] != 0) return false;
    }
    const uint32_t trackLength = Little16(bytes + 2);
    if (trackLength <= kDmkIdTableBytes || trackLength > kDmkLongestTrack) return false;
    const uint32_t sides = (bytes[4] & 0x10) != 0 ? 1 : 2;
    // The records the header promises must be there, give or take one short last track.
    const uint64_t expected = kDmkHeaderBytes + uint64_t{bytes[1]} * sides * trackLength;
    return bytes[1] != 0 && size <= expected && size + trackLength * sides >= expected;
}

// A JVC image (a raw one when the header is empty): the header's five bytes each default when
// the header is too short to hold it.
DiskFault OpenJvc(DiskImage& image) {
    const uint32_t headerLength = image.size % 256;
    const uint8_t* header = image.bytes;
    const uint8_t sectorsPerTrack = headerLength > 0 ? header[0] : kDiskSectorsPerTrack;
    const uint8_t sides = headerLength > 1 ? header[1] : 1;
    const uint8_t sizeCode = headerLength > 2 ? header[2] : 1;
    const uint8_t firstSector = headerLength > 3 ? header[3] : 1;
    const bool attributes = headerLength > 4 && header[4] != 0;
    if (sectorsPerTrack != kDiskSectorsPerTrack)
        return MakeDiskFault(DiskProblem::kJvcSectorsPerTrack, sectorsPerTrack);
    if (sizeCode != 1) return MakeDiskFault(DiskProblem::kJvcSectorSize, sizeCode < 4 ? 128u << sizeCode : sizeCode);
    if (sides < 1 || sides > 2) return MakeDiskFault(DiskProblem::kJvcSides, sides);
    // An attribute byte before each sector would make the image's size say another header length.
    if (attributes) return MakeDiskFault(DiskProblem::kJvcAttributes);
    image.container = headerLength == 0 ? DiskContainer::kRaw : DiskContainer::kJvc;
    image.dataOffset = headerLength;
    image.sides = sides;
    image.firstSector = firstSector;
    const uint32_t trackBytes = uint32_t{kDiskSectorsPerTrack} * kDiskSectorBytes;
    const uint32_t dataBytes = image.size - headerLength;
    // No header says how many sides: more tracks than an 80-track drive has are two sides.
    if (headerLength < 2 && dataBytes > 90 * trackBytes) image.sides = 2;
    image.tracks = TracksBegun(dataBytes, trackBytes, image.sides);
    return {};
}

// A DMK image's side, track and sector number checked before its track record is searched.
DiskFault CheckDmkSector(const DiskImage& image, uint8_t side, uint8_t track, uint8_t sector) {
    if (side >= image.sides) return MakeDiskFault(DiskProblem::kNoSecondSide);
    if (track >= image.tracks || sector < 1 || sector > kDiskSectorsPerTrack) {
        return MakeSectorFault(DiskProblem::kSectorMissing, side, track, sector);
    }
    return {};
}

}  // namespace

DiskFault OpenDiskImage(const uint8_t* bytes, uint32_t size, DiskImage& image) {
    image = DiskImage{};
    image.bytes = bytes;
    image.size = size;
    DiskFault fault;
    if (size >= 2 && bytes[0] == 'd' && bytes[1] == 'k') {
        fault = OpenVdk(image);
    } else if (LooksLikeDmk(bytes, size)) {
        fault = OpenDmk(image);
    } else {
        fault = OpenJvc(image);
    }
    if (fault) return fault;
    if (EndsBeforeDirectory(image)) return MakeDiskFault(DiskProblem::kImageTooShort, size);
    return {};
}

DiskFault FindDiskSector(const DiskImage& image, uint8_t side, uint8_t track, uint8_t sector, uint32_t& offset) {
    if (side >= image.sides) return MakeDiskFault(DiskProblem::kNoSecondSide);
    // The sides of a cylinder follow each other; a sector's place on its track is its number
    // less the number of the track's first sector.
    const int index = sector - image.firstSector;
    if (image.container == DiskContainer::kDmk || track >= image.tracks || sector < 1 ||
        sector > kDiskSectorsPerTrack || index < 0 || index >= kDiskSectorsPerTrack) {
        return MakeSectorFault(DiskProblem::kSectorMissing, side, track, sector);
    }
    const uint64_t trackIndex = uint64_t{track} * image.sides + side;
    const uint64_t start = image.dataOffset +
                           (trackIndex * kDiskSectorsPerTrack + static_cast<uint32_t>(index)) * kDiskSectorBytes;
    if (start + kDiskSectorBytes > image.size) return MakeSectorFault(DiskProblem::kSectorPastEnd, side, track, sector);
    offset = static_cast<uint32_t>(start);
    return {};
}

DiskFault ReadDiskSector(const DiskImage& image, uint8_t side, uint8_t track, uint8_t sector, uint8_t* out) {
    if (image.container == DiskContainer::kDmk) {
        if (DiskFault fault = CheckDmkSector(image, side, track, sector)) return fault;
        return ReadDmkSector(image, side, track, sector, out);
    }
    uint32_t offset = 0;
    if (DiskFault fault = FindDiskSector(image, side, track, sector, offset)) return fault;
    const uint8_t* from = image.bytes + offset;
    for (uint16_t i = 0; i < kDiskSectorBytes; ++i) out[i] = from[i];
    return {};
}

DiskFault WriteDiskSector(const DiskImage& image, uint8_t* bytes, uint8_t side, uint8_t track, uint8_t sector,
                          const uint8_t* in) {
    if (image.container == DiskContainer::kDmk) {
        if (DiskFault fault = CheckDmkSector(image, side, track, sector)) return fault;
        return WriteDmkSector(image, bytes, side, track, sector, in);
    }
    uint32_t offset = 0;
    if (DiskFault fault = FindDiskSector(image, side, track, sector, offset)) return fault;
    for (uint16_t i = 0; i < kDiskSectorBytes; ++i) bytes[offset + i] = in[i];
    return {};
}
