// disk_containers_test.cpp — the same files read back byte for byte from raw, JVC, VDK and DMK
// images of 35, 40 and 80 tracks, one side or two; images that hold no Disk BASIC disk refused.
#include <gtest/gtest.h>

#include <functional>

#include "disk/disk_file.h"
#include "tests/disk/disk_listing.h"
#include "tests/support/test_disk.h"

namespace {

std::vector<uint8_t> Bytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}

struct Placed {
    std::string name;
    std::vector<uint8_t> bytes;
    std::vector<int> granules;
    int side = 0;
};

// Files that cross track 17 (granule 33 ends track 16, 34 starts track 18), end on a sector's
// last byte, are empty, and (on a longer disk) lie in the last granules.
std::vector<Placed> FilesFor(int tracks, int sides) {
    const int last = 2 * (tracks - 1) - 1;
    std::vector<Placed> files = {
        {"TITLEPGE.MGE", Bytes(5000, 1), {33, 34, 20}},
        {"HELLO.BAS", Bytes(300, 2), {}},
        {"FULL.DAT", Bytes(512, 3), {}},
        {"EMPTY.DAT", {}, {}},
        {"EDGE.MGE", Bytes(2 * TestDisk::kGranuleBytes, 4), {last - 1, last}},
    };
    if (sides == 2) files.push_back({"BACK.MGE", Bytes(7000, 5), {40, 2, 30}, 1});
    return files;
}

struct ContainerCase {
    std::string name;
    int tracks;
    int sides;
    std::function<std::vector<uint8_t>(const TestDisk&)> image;
};

class Containers : public testing::TestWithParam<ContainerCase> {};

TEST_P(Containers, EveryFileReadsBackByteForByte) {
    const ContainerCase& param = GetParam();
    TestDisk disk(param.tracks, param.sides);
    const std::vector<Placed> files = FilesFor(param.tracks, param.sides);
    for (const Placed& file : files) disk.AddFile(file.name, file.bytes, file.granules, file.side);
    const DiskListing listing = ListDisk(param.image(disk));
    ASSERT_EQ(listing.fault, "");
    ASSERT_EQ(listing.files.size(), files.size());
    for (const Placed& file : files) {
        const ListedFile* listed = listing.Find(file.name, file.side);
        ASSERT_NE(listed, nullptr) << file.name;
        EXPECT_EQ(listed->fault, "") << file.name;
        EXPECT_EQ(listed->bytes, file.bytes) << file.name;
    }
}

std::vector<uint8_t> Raw(const TestDisk& disk) { return disk.Raw(); }

INSTANTIATE_TEST_SUITE_P(
    Images, Containers,
    testing::Values(
        ContainerCase{"raw_35", 35, 1, Raw}, ContainerCase{"raw_40", 40, 1, Raw}, ContainerCase{"raw_80", 80, 1, Raw},
        ContainerCase{"raw_80_two_sides", 80, 2, Raw},
        ContainerCase{"jvc_sectors_a_track", 35, 1, [](const TestDisk& d) { return d.Jvc({18}); }},
        ContainerCase{"jvc_two_sides", 40, 2,
                      [](const TestDisk& d) {
                          return d.Jvc({18, 2});
                      }},
        ContainerCase{"jvc_all_five_bytes", 35, 1,
                      [](const TestDisk& d) {
                          return d.Jvc({18, 1, 1, 1, 0});
                      }},
        ContainerCase{"jvc_longer_header", 35, 1,
                      [](const TestDisk& d) {
                          return d.Jvc({18, 1, 1, 1, 0, 0, 0, 0});
                      }},
        ContainerCase{"vdk_40", 40, 1, [](const TestDisk& d) { return d.Vdk(); }},
        ContainerCase{"vdk_80_two_sides", 80, 2, [](const TestDisk& d) { return d.Vdk(); }},
        ContainerCase{"dmk_35", 35, 1, [](const TestDisk& d) { return d.Dmk(); }},
        ContainerCase{"dmk_40_two_sides", 40, 2, [](const TestDisk& d) { return d.Dmk(); }},
        ContainerCase{"dmk_interleaved", 35, 1,
                      [](const TestDisk& d) {
                          return d.Dmk(true, {1, 10, 2, 11, 3, 12, 4, 13, 5, 14, 6, 15, 7, 16, 8, 17, 9, 18});
                      }},
        ContainerCase{"dmk_single_density", 35, 1, [](const TestDisk& d) { return d.Dmk(false); }}),
    [](const auto& info) { return info.param.name; });

TEST(Containers, ReadsFromAnyOffsetAcrossSectorsAndGranules) {
    TestDisk disk(40);
    const std::vector<uint8_t> bytes = Bytes(9 * 1024, 7);
    disk.AddFile("PIC.MGE", bytes, {50, 3, 77, 34});
    const std::vector<uint8_t> raw = disk.Raw();
    DiskImage image;
    ASSERT_FALSE(OpenDiskImage(raw.data(), static_cast<uint32_t>(raw.size()), image));
    static DiskVolume volume;
    ASSERT_FALSE(OpenDiskVolume(image, 0, volume));
    DiskFile file;
    ASSERT_FALSE(OpenDiskFile(volume, 0, file));
    ASSERT_EQ(file.size, bytes.size());
    for (uint32_t offset : {0u, 1u, 255u, 256u, 2303u, 2304u, 4000u, 9215u, 9216u, 20000u}) {
        for (uint32_t count : {1u, 2u, 300u, 2305u, 10000u}) {
            std::vector<uint8_t> got(count, 0xEE);
            DiskFault fault;
            const uint32_t read = ReadDiskFile(volume, file, offset, got.data(), count, fault);
            EXPECT_FALSE(fault);
            const uint32_t expected = offset >= bytes.size() ? 0 : std::min<uint32_t>(count, bytes.size() - offset);
            ASSERT_EQ(read, expected) << offset << "+" << count;
            EXPECT_TRUE(std::equal(got.begin(), got.begin() + read, bytes.begin() + offset)) << offset << "+" << count;
        }
    }
}

TEST(Containers, TheEntrySaysTheKindTheNameAndALastByteCountOfZeroIsAWholeSector) {
    TestDisk disk;
    disk.AddFile("PROG.BAS", Bytes(600, 8), {}, 0, 0, 0xFF);
    const int index = disk.AddFile("NOEXT", Bytes(512, 9), {});
    disk.Entry(0, index)[15] = 0;  // 512 bytes: the last sector's count stored as 0, not 256
    const int lower = disk.AddFile("low.mge", Bytes(10, 10), {});
    const DiskListing listing = ListDisk(disk.Raw());
    ASSERT_EQ(listing.fault, "");
    ASSERT_NE(listing.Find("PROG.BAS"), nullptr);
    EXPECT_EQ(listing.Find("PROG.BAS")->type, kBasicProgram);
    EXPECT_TRUE(listing.Find("PROG.BAS")->ascii);
    ASSERT_NE(listing.Find("NOEXT"), nullptr);
    EXPECT_EQ(listing.Find("NOEXT")->bytes, Bytes(512, 9));
    ASSERT_NE(listing.Find("low.mge"), nullptr);
    const std::vector<uint8_t> raw = disk.Raw();
    DiskImage image;
    OpenDiskImage(raw.data(), static_cast<uint32_t>(raw.size()), image);
    static DiskVolume volume;
    ASSERT_FALSE(OpenDiskVolume(image, 0, volume));
    EXPECT_TRUE(DiskEntryHasExtension(volume, static_cast<uint8_t>(lower), "MGE"));
    EXPECT_FALSE(DiskEntryHasExtension(volume, static_cast<uint8_t>(index), "MGE"));
    EXPECT_EQ(FreeGranules(volume), 68 - 3);
}

TEST(Containers, DeletedEntriesAndEntriesAfterTheEndAreNoFiles) {
    TestDisk disk;
    disk.AddFile("GONE.MGE", Bytes(100, 11), {});
    disk.AddFile("KEPT.MGE", Bytes(100, 12), {});
    disk.Entry(0, 0)[0] = 0x00;  // killed: Disk BASIC clears the first byte
    disk.Table(0, 0) = 0xFF;
    uint8_t* afterEnd = disk.Entry(0, 3);  // entry 2 is never used (FFh), so 3 is never looked at
    for (int i = 0; i < 32; ++i) afterEnd[i] = static_cast<uint8_t>(i * 7);
    const DiskListing listing = ListDisk(disk.Raw());
    ASSERT_EQ(listing.fault, "");
    ASSERT_EQ(listing.files.size(), 1u);
    EXPECT_EQ(listing.files[0].name, "KEPT.MGE");
}

struct RefusedCase {
    std::string name;
    std::function<std::vector<uint8_t>()> image;
    std::string fault;
};

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, OneLineSaysWhy) { EXPECT_EQ(ListDisk(GetParam().image()).fault, GetParam().fault); }

std::vector<uint8_t> Os9Disk() {
    TestDisk disk;
    uint8_t* identification = disk.Sector(0, 0, 1);
    identification[0] = 0;
    identification[1] = 630 >> 8;
    identification[2] = 630 & 0xFF;
    identification[3] = 18;
    return disk.Raw();
}

std::vector<uint8_t> WithTrack17(uint8_t fill) {
    TestDisk disk;
    for (int sector = 1; sector <= 18; ++sector) std::fill_n(disk.Sector(0, 17, sector), 256, fill);
    return disk.Raw();
}

INSTANTIATE_TEST_SUITE_P(
    Images, Refused,
    testing::Values(RefusedCase{"another_machine", [] { return Bytes(161280, 13); },
                                "not a Disk BASIC disk (directory entry 0 on track 17 is not one)"},
                    RefusedCase{"zeros_on_track_17", [] { return WithTrack17(0x00); },
                                "not a Disk BASIC disk (its granule table on track 17 is not one)"},
                    RefusedCase{"os9", Os9Disk, "an OS-9 disk: only Disk BASIC disks are read"},
                    RefusedCase{"too_short", [] { return std::vector<uint8_t>(17 * 4608, 0xFF); },
                                "too short for a Disk BASIC disk (78336 bytes end before the directory track)"},
                    RefusedCase{"jvc_ten_sectors", [] { return TestDisk().Jvc({10}); },
                                "its JVC header gives 10 sectors a track, not 18"},
                    RefusedCase{"jvc_small_sectors",
                                [] {
                                    return TestDisk().Jvc({18, 1, 0});
                                },
                                "its JVC header gives sectors of 128 bytes, not 256"},
                    RefusedCase{"jvc_three_sides",
                                [] {
                                    return TestDisk().Jvc({18, 3});
                                },
                                "its JVC header gives 3 sides"},
                    RefusedCase{"jvc_sector_attributes",
                                [] {
                                    return TestDisk().Jvc({18, 1, 1, 1, 1});
                                },
                                "its JVC header asks for sector attribute bytes, which are not read"},
                    RefusedCase{"vdk_compressed",
                                [] {
                                    std::vector<uint8_t> vdk = TestDisk(40).Vdk();
                                    vdk[11] = 1;
                                    return vdk;
                                },
                                "it is a compressed VDK image, which is not read"},
                    RefusedCase{"vdk_header_past_end",
                                [] {
                                    std::vector<uint8_t> vdk = TestDisk(40).Vdk();
                                    vdk.resize(300);
                                    vdk[2] = 0xFF;
                                    vdk[3] = 0xFF;
                                    return vdk;
                                },
                                "its VDK header length, 65535, does not fit the image"},
                    RefusedCase{"vdk_ten_tracks",
                                [] {
                                    std::vector<uint8_t> vdk = TestDisk(40).Vdk();
                                    vdk[8] = 10;
                                    return vdk;
                                },
                                "its VDK header gives 10 tracks and 1 sides"},
                    RefusedCase{"dmk_ten_tracks",
                                [] {
                                    std::vector<uint8_t> dmk = TestDisk(35).Dmk();
                                    dmk[1] = 10;
                                    dmk.resize(16 + 10 * 0x1900);
                                    return dmk;
                                },
                                "its DMK header gives 10 tracks of 6400 bytes"}),
    [](const auto& info) { return info.param.name; });

TEST(Containers, ASecondSideThatIsNoDiskBasicDiskLeavesTheFirstReadable) {
    TestDisk disk(40, 2);
    disk.AddFile("FRONT.MGE", Bytes(3000, 14), {});
    for (int sector = 3; sector <= 11; ++sector) std::fill_n(disk.Sector(1, 17, sector), 256, 0x01);
    const DiskListing listing = ListDisk(disk.Jvc({18, 2}));
    ASSERT_EQ(listing.fault, "");
    ASSERT_EQ(listing.files.size(), 1u);
    EXPECT_EQ(listing.files[0].bytes, Bytes(3000, 14));
}

}  // namespace
