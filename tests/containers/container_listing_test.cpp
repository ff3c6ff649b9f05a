// container_listing_test.cpp — disk images, archives and the two nested, listed and read back
// byte for byte; climbing and absolute names, encrypted members, zip bombs, corrupt directories
// and foreign disks each one line, the rest still read.
#include <gtest/gtest.h>

#include <algorithm>

#include "containers/container_listing.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_archive.h"
#include "tests/support/test_disk.h"

namespace {

// Each test here builds a disk image or archive in memory, saves it in a scratch folder and lists
// it with ListContainer. Lines turns the entries into text, so one comparison checks names, order,
// notes and errors together. Contents then reads chosen entries back, and the result is compared
// with the same Bytes call that made them. The pattern adds i >> 9 because i * 13 alone repeats
// every 256 bytes: with seed 1, byte 0 is 7 and byte 512 is 8, so a block read from the wrong
// place can show.
std::vector<uint8_t> Bytes(size_t count, uint8_t seed) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(seed * 7 + i * 13 + (i >> 9));
    return bytes;
}

// Files go in by the order given, which is the order the listing tests expect back. The raw image
// can itself be a member of an archive.
std::vector<uint8_t> DiskWith(const std::vector<TestMember>& files, int tracks = 35) {
    TestDisk disk(tracks);
    for (const TestMember& file : files) disk.AddFile(file.name, file.bytes);
    return disk.Raw();
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    // An ASSERT leaves the function it stands in, so a failed open ends Write but not the calling
    // test, which goes on to list a file that was not written.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Each entry as "NAME -> picture|note|error: text".
std::vector<std::string> Lines(const std::vector<ContainedEntry>& entries) {
    std::vector<std::string> lines;
    for (const ContainedEntry& entry : entries) {
        std::string line = entry.path.DisplayName() + " -> ";
        // The error is looked at first, so an entry that has one shows it whether or not it also
        // counts as a picture.
        if (!entry.error.empty()) {
            line += "error: " + entry.error;
        } else if (entry.picture) {
            line += "picture";
        } else {
            line += entry.note;
        }
        lines.push_back(line);
    }
    return lines;
}

// A failed read is recorded but does not stop the test: the bytes are returned as they are and the
// caller's comparison runs too. Tests that lower the limits can pass the same ones here.
std::vector<uint8_t> Contents(const ContainedEntry& entry, const ContainerLimits& limits = {}) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadContained(entry.path, bytes, error, limits)) << entry.path.DisplayName() << ": " << error;
    return bytes;
}

TEST(ContainerListing, ADiskListsItsPicturesAndWhatItsOtherFilesAre) {
    ScratchFolder folder;
    TestDisk disk;
    disk.AddFile("TITLEPGE.MGE", Bytes(7000, 1));
    disk.AddFile("HELLO.BAS", Bytes(300, 2), {}, 0, 0, 0xFF);
    // 3000 bytes need two granules of 2304, so the chain should run from 20 to 21.
    disk.AddFile("BROKEN.MGE", Bytes(3000, 3), {20, 21});
    // The table entry of granule 20 now names 20 itself. This comes after AddFile, once the chain
    // it spoils has been laid.
    disk.Table(0, 20) = 20;
    // A slash is legal in a disk's file name but divides folders in a path, so the entry is shown
    // as A_B.MGE. Reading entries[3] back below proves that the changed name still finds the file.
    disk.AddFile("A/B.MGE", Bytes(10, 4));
    Write(folder / "disk.dsk", disk.Raw());
    const std::vector<ContainedEntry> entries = ListContainer(folder / "disk.dsk");
    const std::string d = folder / "disk.dsk";
    EXPECT_EQ(Lines(entries),
              (std::vector<std::string>{d + ":TITLEPGE.MGE -> picture",
                                        d + ":HELLO.BAS -> BASIC program (ASCII), 300 bytes",
                                        d + ":BROKEN.MGE -> error: its granule chain loops back to granule 20",
                                        d + ":A_B.MGE -> picture"}));
    EXPECT_EQ(Contents(entries[0]), Bytes(7000, 1));
    EXPECT_EQ(Contents(entries[3]), Bytes(10, 4));
}

TEST(ContainerListing, AZipOfDiskImagesOfPicturesAndOfAnotherZipIsReadThroughEveryLevel) {
    ScratchFolder folder;
    const std::vector<uint8_t> inner = MakeArchive("zip", {{"P.MGE", Bytes(500, 5)}});
    // Six members give four lines: the text file and the folder are passed over, and the 40-track
    // disk has no files to list. GAME.BIN does get a line, because a disk's other files are listed
    // with a note while an archive's are not.
    const std::vector<uint8_t> zip =
        MakeArchive("zip",
                    {{"README.TXT", Bytes(40, 6)},
                     {"PIC1.MGE", Bytes(1200, 7)},
                     {"games/", {}},
                     {"games/DISK1.DSK", DiskWith({{"TITLEPGE.MGE", Bytes(9000, 8)}, {"GAME.BIN", Bytes(100, 9)}})},
                     {"DISK2.VDK", TestDisk(40).Vdk()},
                     {"more.zip", inner}});
    Write(folder / "pictures.zip", zip);
    const std::string z = folder / "pictures.zip";
    const std::vector<ContainedEntry> entries = ListContainer(z);
    EXPECT_EQ(Lines(entries),
              (std::vector<std::string>{z + ":PIC1.MGE -> picture", z + ":games/DISK1.DSK:TITLEPGE.MGE -> picture",
                                        z + ":games/DISK1.DSK:GAME.BIN -> machine-code program, 100 bytes",
                                        z + ":more.zip:P.MGE -> picture"}));
    // The comparison above lets the test go on when it fails, so the count is made certain before
    // entries are indexed.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(Contents(entries[0]), Bytes(1200, 7));
    // One path leads through both levels: the disk is taken out of the zip, then the file out of
    // the disk.
    EXPECT_EQ(Contents(entries[1]), Bytes(9000, 8));
    EXPECT_EQ(Contents(entries[3]), Bytes(500, 5));
}

TEST(ContainerListing, TarTarGz7zAndAFileGzippedAloneComeFree) {
    ScratchFolder folder;
    const std::vector<TestMember> members = {{"set/A.MGE", Bytes(800, 10)},
                                             {"set/D.DSK", DiskWith({{"B.MGE", Bytes(3000, 11)}})}};
    for (const char* kind : {"tar", "tar.gz", "7z"}) {
        // The kind serves both as the file's extension and as the format asked of MakeArchive.
        const std::string path = folder / (std::string("set.") + kind);
        Write(path, MakeArchive(kind, members));
        const std::vector<ContainedEntry> entries = ListContainer(path);
        ASSERT_EQ(Lines(entries),
                  (std::vector<std::string>{path + ":set/A.MGE -> picture", path + ":set/D.DSK:B.MGE -> picture"}))
            << kind;
        EXPECT_EQ(Contents(entries[0]), Bytes(800, 10)) << kind;
        EXPECT_EQ(Contents(entries[1]), Bytes(3000, 11)) << kind;
    }
    // A gzip file holds a single stream and no folder of members. The member's name and the file's
    // name without .gz agree here, so the test does not tell which of them the listing uses.
    const std::string gz = folder / "ONE.MGE.gz";
    Write(gz, MakeArchive("gz", {{"ONE.MGE", Bytes(5000, 12)}}));
    const std::vector<ContainedEntry> entries = ListContainer(gz);
    ASSERT_EQ(Lines(entries), std::vector<std::string>{gz + ":ONE.MGE -> picture"});
    EXPECT_EQ(Contents(entries[0]), Bytes(5000, 12));
}

TEST(ContainerListing, ClimbingAbsoluteAndEncryptedMembersAreRefusedAndTheRestRead) {
    ScratchFolder folder;
    const std::string z = folder / "bad.zip";
    // The third name goes down one folder and up two, so it ends above the root. The last one has
    // two dots only as the start of a longer name, which is no climb, and it must stay readable.
    Write(z, MakeArchive("zip", {{"../evil.MGE", Bytes(10, 1)},
                                 {"/etc/abs.MGE", Bytes(10, 2)},
                                 {"a/../../up.MGE", Bytes(10, 3)},
                                 {"C:\\dos.MGE", Bytes(10, 4)},
                                 {"ok/..fine.MGE", Bytes(10, 5)}}));
    const std::vector<ContainedEntry> entries = ListContainer(z);
    // Refused members keep their place in the list. Their names are shown without the leading
    // slash, and with the backslash turned into a slash.
    EXPECT_EQ(Lines(entries),
              (std::vector<std::string>{z + ":../evil.MGE -> error: refused: its name climbs out of the archive",
                                        z + ":etc/abs.MGE -> error: refused: its name is absolute",
                                        z + ":a/../../up.MGE -> error: refused: its name climbs out of the archive",
                                        z + ":C:/dos.MGE -> error: refused: its name is absolute",
                                        z + ":ok/..fine.MGE -> picture"}));
    const std::string locked = folder / "locked.zip";
    // Zip encryption of this kind covers the contents and not the names, so the refusal can still
    // say which member it means.
    Write(locked, MakeArchive("zip", {{"SECRET.MGE", Bytes(100, 6)}}, "password"));
    EXPECT_EQ(Lines(ListContainer(locked)),
              std::vector<std::string>{locked + ":SECRET.MGE -> error: encrypted; it is not read"});
}

TEST(ContainerListing, ZipBombsStopAtTheMemberAndTheArchiveLimits) {
    ScratchFolder folder;
    ContainerLimits limits;
    limits.memberBytes = 1u << 20;
    limits.archiveBytes = 3u << 20;
    const std::string z = folder / "bomb.zip";
    // A disk has to be unpacked to be listed, so BIG.DSK meets the 1 MiB member limit at once.
    // BIG.MGE is listed without that, and meets the limit when it is read below. The small disk
    // after them must still be opened.
    Write(z, MakeArchive("zip", {{"BIG.DSK", std::vector<uint8_t>(2u << 20, 0)},
                                 {"BIG.MGE", std::vector<uint8_t>(2u << 20, 0)},
                                 {"D1.DSK", DiskWith({{"A.MGE", Bytes(100, 1)}})}}));
    const std::vector<ContainedEntry> entries = ListContainer(z, limits);
    EXPECT_EQ(Lines(entries),
              (std::vector<std::string>{z + ":BIG.DSK -> error: unpacks to more than 1 MiB (a zip bomb?)",
                                        z + ":BIG.MGE -> picture", z + ":D1.DSK:A.MGE -> picture"}));
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(ReadContained(entries[1].path, bytes, error, limits));
    EXPECT_EQ(error, "unpacks to more than 1 MiB (a zip bomb?)");
    // A read stopped by the limit hands back no partial contents.
    EXPECT_TRUE(bytes.empty());

    // Many members within the member limit, more than the archive's between them: unpacked by
    // the stream (tar.gz) or member by member (zip).
    std::vector<TestMember> many;
    for (int i = 0; i < 8; ++i) many.push_back({"D" + std::to_string(i) + ".DSK", DiskWith({{"P.MGE", Bytes(10, 2)}})});
    // At 35 tracks of 18 sectors of 256 bytes a disk is 161280 bytes. Four make 645120, under the
    // 716800 allowed here, and the fifth would make 806400. Each one alone is well under the
    // member limit.
    limits.archiveBytes = 700u << 10;
    for (const char* format : {"tar.gz", "zip"}) {
        const std::string t = folder / (std::string("many.") + format);
        Write(t, MakeArchive(format, many));
        const std::vector<std::string> lines = Lines(ListContainer(t, limits));
        ASSERT_FALSE(lines.empty()) << format;
        EXPECT_LT(lines.size(), 8u) << format;
        // The limit is shown in whole MiB, so 700 KiB reads as 0. This line must come last, after
        // whatever was listed before the limit was met.
        EXPECT_NE(lines.back().find("unpacks to more than 0 MiB (a zip bomb?); the rest is not read"),
                  std::string::npos)
            << format << ": " << lines.back();
    }
}

TEST(ContainerListing, ACorruptDirectoryOrAForeignDiskIsOneLine) {
    ScratchFolder folder;
    std::vector<uint8_t> zip = MakeArchive("zip", {{"A.MGE", Bytes(100, 1)}, {"B.MGE", Bytes(100, 2)}});
    // The central directory's first record loses its signature.
    const uint8_t record[] = {'P', 'K', 1, 2};
    // Members' own headers begin with PK 3 4, so the first match for PK 1 2 is in the central
    // directory.
    const auto at = std::search(zip.begin(), zip.end(), std::begin(record), std::end(record));
    ASSERT_NE(at, zip.end());
    at[2] = 9;
    const std::string z = folder / "corrupt.zip";
    Write(z, zip);
    const std::vector<std::string> lines = Lines(ListContainer(z));
    // The fault belongs to the archive as a whole: one line without a member's name, not one for
    // each of the two members.
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    // rfind from position 0 asks whether the line begins so; the detail that follows is left open.
    EXPECT_EQ(lines[0].rfind(z + " -> error: cannot be read", 0), 0u) << lines[0];

    const std::string d = folder / "amstrad.dsk";
    // The contents are just the test pattern, so it is the bytes where the directory should be, on
    // track 17, that give the disk away.
    Write(d, Bytes(194816, 3));
    EXPECT_EQ(Lines(ListContainer(d)),
              std::vector<std::string>{d +
                                       " -> error: not a Disk BASIC disk (directory entry 0 on track 17 is not one)"});
    // A missing file also comes back as an entry with an error.
    EXPECT_EQ(Lines(ListContainer(folder / "none.dsk")),
              std::vector<std::string>{folder / "none.dsk" + " -> error: no such file"});
}

TEST(ContainerListing, ContainersNestedFourDeepAreNotOpened) {
    ScratchFolder folder;
    std::vector<uint8_t> zip = MakeArchive("zip", {{"P.MGE", Bytes(10, 1)}});
    // Four wrappings put P.MGE inside five zips, counting deep.zip. The first three in.zip members
    // are opened; the fourth is named but left shut, so P.MGE does not appear.
    for (int level = 0; level < 4; ++level) zip = MakeArchive("zip", {{"in.zip", zip}});
    const std::string z = folder / "deep.zip";
    Write(z, zip);
    EXPECT_EQ(Lines(ListContainer(z)),
              std::vector<std::string>{z +
                                       ":in.zip:in.zip:in.zip:in.zip -> error: a container 4 deep; it is not opened"});
}

}  // namespace
