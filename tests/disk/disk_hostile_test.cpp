// disk_hostile_test.cpp — corrupt granule tables, directory entries and sectors: the one file
// they hit says why in one line, and every other file on the disk still reads whole.
#include <gtest/gtest.h>

#include <functional>

#include "tests/disk/disk_listing.h"
#include "tests/support/test_disk.h"

namespace {

// Builds a small three-file disk, damages it and compares what ListDisk makes of the image with a
// table of expected faults. Each HostileCase carries a function that makes its image: Changed
// edits the granule table or directory, and separate lambdas cut the image or damage DMK bytes.
// The parameterised test then checks all three files against the patterns ThreeFiles stored. A
// last test links every granule into one ring.
std::vector<uint8_t> Bytes(size_t count, uint8_t seed) {
    std::vector<uint8_t> bytes(count);
    // 31 * 256 is a multiple of 256, so without the i >> 8 term every 256-byte sector would hold
    // the same bytes and a swapped one would go unseen. With seed 1, byte 0 is 1 and byte 256 is
    // 2.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 31 + (i >> 8));
    return bytes;
}

// A.MGE in granules 0, 1 and 2; B.MGE in 10 and 11; C.MGE in 64 to 67, the disk's last.
TestDisk ThreeFiles() {
    TestDisk disk;
    // A granule is 9 sectors of 256 bytes, 2304 in all. 6000 bytes fill two and leave 1392 for the
    // third: 5 full sectors and 112 bytes of a sixth.
    disk.AddFile("A.MGE", Bytes(6000, 1), {0, 1, 2});
    disk.AddFile("B.MGE", Bytes(3000, 2), {10, 11});
    disk.AddFile("C.MGE", Bytes(8000, 3), {64, 65, 66, 67});
    return disk;
}

// Where a sector's data field starts in a DMK image of one side and 6400-byte tracks.
size_t DmkDataField(const std::vector<uint8_t>& dmk, int track, int sector) {
    const size_t record = 16 + static_cast<size_t>(track) * 0x1900;
    for (int entry = 0; entry < 64; ++entry) {
        // A track record opens with 64 two-byte pointers, low byte first; the low 14 bits are a
        // sector ID mark's offset from the start of the record, and the mask drops the flag bits.
        const size_t pointer = (dmk[record + 2 * entry] | dmk[record + 2 * entry + 1] << 8) & 0x3FFF;
        if (dmk[record + pointer + 3] == sector) {
            // Skips the ID mark, four ID bytes and two CRC bytes, so that a CRC byte of 0xFB
            // cannot pass for the data mark. The sector's first byte is one past the offset
            // returned.
            size_t at = record + pointer + 7;
            while (dmk[at] != 0xFB) ++at;
            return at;
        }
    }
    throw std::runtime_error("no such sector");
}

struct HostileCase {
    std::string name;
    std::function<std::vector<uint8_t>()> image;
    // The files hit, each with the text of its fault; the others must read back whole.
    std::vector<std::pair<std::string, std::string>> faults;
};

class Hostile : public testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, TheFileHitSaysWhyAndTheOthersStillRead) {
    const HostileCase& param = GetParam();
    const DiskListing listing = ListDisk(param.image());
    ASSERT_EQ(listing.fault, "");
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> whole = {{"A.MGE", Bytes(6000, 1)},
                                                                             {"B.MGE", Bytes(3000, 2)},
                                                                             {"C.MGE", Bytes(8000, 3)}};
    for (const auto& [name, bytes] : whole) {
        const ListedFile* file = listing.Find(name);
        ASSERT_NE(file, nullptr) << name;
        std::string expected;
        for (const auto& [hit, fault] : param.faults) {
            if (hit == name) expected = fault;
        }
        // A file not hit leaves expected empty, so this also fails when a fault spreads to it. The
        // bytes of a hit file are not compared, as its read may have stopped early.
        EXPECT_EQ(file->fault, expected) << name;
        if (expected.empty()) {
            EXPECT_EQ(file->bytes, bytes) << name;
        }
    }
}

// The disk with `change` made to it, as a raw image.
std::function<std::vector<uint8_t>()> Changed(std::function<void(TestDisk&)> change) {
    // The closure runs after Changed has returned, so it holds its own copy of change; each call
    // starts from a new disk.
    return [change] {
        TestDisk disk = ThreeFiles();
        change(disk);
        return disk.Raw();
    };
}

// Table values from 0xC0 up mark a last granule, with its sector count in the low six bits: 0xCA
// gives 10 and 0xFE gives 62. In a directory entry, byte 13 is the first granule and bytes 14 and
// 15 are the last sector's size, high byte first, so 0x01 0x2C is 300.
INSTANTIATE_TEST_SUITE_P(
    Disks, Hostile,
    testing::Values(HostileCase{"chain_loops",
                                Changed([](TestDisk& d) { d.Table(0, 2) = 0; }),
                                {{"A.MGE", "its granule chain loops back to granule 0"}}},
                    HostileCase{"chain_loops_on_itself",
                                Changed([](TestDisk& d) { d.Table(0, 10) = 10; }),
                                {{"B.MGE", "its granule chain loops back to granule 10"}}},
                    HostileCase{"cross_linked",
                                Changed([](TestDisk& d) { d.Table(0, 2) = 11; }),
                                {{"A.MGE", "granule 11 belongs to another file too"},
                                 {"B.MGE", "granule 11 belongs to another file too"}}},
                    HostileCase{"past_the_disk",
                                Changed([](TestDisk& d) { d.Table(0, 1) = 100; }),
                                {{"A.MGE", "granule 1 links to granule 100, past the disk"}}},
                    HostileCase{"link_to_a_free_granule",
                                Changed([](TestDisk& d) { d.Table(0, 10) = 40; }),
                                {{"B.MGE", "granule 10 links to granule 40, which is marked free"}}},
                    HostileCase{"first_granule_past_the_disk",
                                Changed([](TestDisk& d) { d.Entry(0, 1)[13] = 70; }),
                                {{"B.MGE", "its first granule, 70, lies past the disk's 68 granules"}}},
                    HostileCase{"first_granule_free",
                                Changed([](TestDisk& d) { d.Entry(0, 1)[13] = 50; }),
                                {{"B.MGE", "its first granule, 50, is marked free"}}},
                    HostileCase{"no_sector_in_the_last_granule",
                                Changed([](TestDisk& d) { d.Table(0, 11) = 0xC0; }),
                                {{"B.MGE", "its last granule, 11, says it holds 0 sectors"}}},
                    HostileCase{"ten_sectors_in_the_last_granule",
                                Changed([](TestDisk& d) { d.Table(0, 2) = 0xCA; }),
                                {{"A.MGE", "its last granule, 2, says it holds 10 sectors"}}},
                    HostileCase{"last_granule_mark_far_out",
                                Changed([](TestDisk& d) { d.Table(0, 67) = 0xFE; }),
                                {{"C.MGE", "its last granule, 67, says it holds 62 sectors"}}},
                    HostileCase{"last_sector_over_256_bytes",
                                Changed([](TestDisk& d) { d.Entry(0, 0)[14] = 1, d.Entry(0, 0)[15] = 0x2C; }),
                                {{"A.MGE", "its last sector says it holds 300 bytes"}}},
                    HostileCase{"truncated",
                                [] {
                                    std::vector<uint8_t> raw = ThreeFiles().Raw();
                                    // Keeps 12 sectors of track 34. C.MGE's last 1088 bytes need
                                    // sectors 10 to 14 there, so 13 is the first one missing.
                                    raw.resize(34 * 4608 +
                                               12 * 256);  // granule 67 (track 34, sectors 10 to 18) ends early
                                    return raw;
                                },
                                {{"C.MGE", "track 34 sector 13 lies past the end of the image (truncated)"}}},
                    HostileCase{"dmk_data_crc",
                                [] {
                                    std::vector<uint8_t> dmk = ThreeFiles().Dmk();
                                    // B.MGE's last 696 bytes take sectors 10 to 12 of this track,
                                    // so the flipped bit lies in a sector that is read.
                                    dmk[DmkDataField(dmk, 5, 12) + 40] ^= 0x01;  // granule 11
                                    return dmk;
                                },
                                {{"B.MGE", "track 5 sector 12 fails its CRC"}}},
                    HostileCase{"dmk_id_crc",
                                [] {
                                    std::vector<uint8_t> dmk = ThreeFiles().Dmk();
                                    const size_t data = DmkDataField(dmk, 0, 3);
                                    dmk[data - 20] ^= 0xFF;  // in the gap: harmless
                                    const size_t record = 16;
                                    // The third pointer is sector 3's as long as the sectors lie
                                    // in number order. With a wrong ID CRC the sector is not
                                    // recognised at all, so the fault calls it absent and does not
                                    // speak of bad data.
                                    const size_t pointer = (dmk[record + 4] | dmk[record + 5] << 8) & 0x3FFF;
                                    dmk[record + pointer + 5] ^= 0x55;  // sector 3's ID CRC
                                    return dmk;
                                },
                                {{"A.MGE", "track 0 sector 3 is not on the disk"}}},
                    HostileCase{"dmk_truncated",
                                [] {
                                    std::vector<uint8_t> dmk = ThreeFiles().Dmk();
                                    // Keeps tracks 0 to 33 and 2000 bytes of track 34. The cut
                                    // already meets C.MGE in granule 66, sectors 1 to 9 of that
                                    // track.
                                    dmk.resize(16 + 34 * 0x1900 + 2000);
                                    return dmk;
                                },
                                {{"C.MGE", "track 34 sector 6 lies past the end of the image (truncated)"}}}),
    [](const auto& info) { return info.param.name; });

TEST(Hostile, EveryGranuleLinkedInOneCycleWithAllEntriesPointingIntoItEndsWithEachFileRefused) {
    TestDisk disk;
    // Granule 67 links back to 0 and no value marks a last granule, so a reader that simply
    // followed links would never stop.
    for (int granule = 0; granule < 68; ++granule) disk.Table(0, granule) = static_cast<uint8_t>((granule + 1) % 68);
    for (int index = 0; index < 72; ++index) {
        uint8_t* entry = disk.Entry(0, index);
        std::fill_n(entry, 32, 0);
        std::copy_n("LOOP    MGE", 11, entry);
        entry[7] = static_cast<uint8_t>('A' + index % 26);
        entry[13] = static_cast<uint8_t>(index % 68);
    }
    const DiskListing listing = ListDisk(disk.Raw());
    ASSERT_EQ(listing.fault, "");
    // Refused files must be listed too; without this count an empty list would pass the loop
    // below.
    ASSERT_EQ(listing.files.size(), 72u);
    for (const ListedFile& file : listing.files) EXPECT_NE(file.fault, "") << file.name;
}

}  // namespace
