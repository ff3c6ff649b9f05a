// container_inputs_test.cpp — mgeconv on disk images and archives: the pictures inside convert to
// the very PNGs their loose files give, each container a folder of its own, a disk's other files
// listed and skipped, hostile members refused without a byte written outside -o.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/converter/converter_test_support.h"
#include "tests/support/test_archive.h"
#include "tests/support/test_disk.h"

namespace {

// Builds small pictures, packs them into disk images and archives, runs the converter on these and
// checks its exit status, its messages and the PNGs it leaves. A disk's bytes can go on into
// MakeArchive, so a picture may lie two containers deep. Each test has a ScratchFolder of its own.
// Where loose files are converted first, their PNGs are the reference for the container run,
// compared byte for byte. Messages that may carry the scratch path are searched for a part; runs
// with the scratch folder as working directory can be matched exactly.
std::vector<uint8_t> Picture(uint8_t value, const std::string& title) {
    MgeFixture fixture;
    fixture.palette[1] = 0x24;
    fixture.palette[2] = 0x12;
    fixture.title = title;
    // Each run is one above the last, so a start of 0x11 ends at 0x60 and pictures with different
    // starts differ. 80 runs of 200 make 16000 data bytes, half of the 32000 in a 320 x 200
    // picture, and the (0, 0) pair ends the data there.
    for (int i = 0; i < 80; ++i) fixture.Runs({{200, static_cast<uint8_t>(value + i)}});
    fixture.Runs({{0, 0}});
    return fixture.Bytes();
}

// The last argument to AddFile is the file type the converter reports: 0 for a name holding ".BAS"
// reads back as "BASIC program", 2 for the others as "machine-code program". The skip messages
// expected below depend on it.
std::vector<uint8_t> Disk(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    TestDisk disk;
    for (const auto& [name, bytes] : files)
        disk.AddFile(name, bytes, {}, 0, name.find(".BAS") != std::string::npos ? 0 : 2);
    return disk.Raw();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ContainerInputs, PicturesInADiskInAZipConvertToThePngsTheirLooseFilesGive) {
    ScratchFolder folder;
    const std::vector<uint8_t> title = Picture(0x11, "TITLE"), other = Picture(0x21, "OTHER");
    folder.MakeFolder("loose");
    WriteFile(folder / "loose/TITLEPGE.MGE", title);
    WriteFile(folder / "loose/OTHER.MGE", other);
    folder.MakeFolder("out");
    ASSERT_EQ(RunConverter({"-o", folder / "out", folder / "loose"}).status, 0);

    folder.MakeFolder("archives");
    // The same disk is used twice, as a file of its own and as a member of the zip, so its
    // pictures must come out alike at both depths.
    const std::vector<uint8_t> disk =
        Disk({{"TITLEPGE.MGE", title}, {"HELLO.BAS", {'1', '0', ' '}}, {"OTHER.MGE", other}});
    WriteFile(folder / "archives/disk.dsk", disk);
    WriteFile(folder / "archives/pictures.zip",
              MakeArchive("zip", {{"games/DISK1.DSK", disk}, {"OTHER.MGE", other}, {"README", {'x'}}}));
    // Both endings go when the folder is named: set.tar.gz gives "set", as the paths below expect.
    WriteFile(folder / "archives/set.tar.gz", MakeArchive("tar.gz", {{"TITLEPGE.MGE", title}}));
    folder.MakeFolder("from");
    const RunResult run = RunConverter({"-o", folder / "from", "-r", folder / "archives"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "archives/disk.dsk:HELLO.BAS: skipped: no MGE picture (BASIC program, 3 bytes)"))
        << run.err;
    // Six pictures: two from disk.dsk, three from the zip (two on DISK1.DSK and the loose
    // OTHER.MGE) and one from the tar. The two skips are HELLO.BAS on each copy of the disk; the
    // zip's README is not counted.
    EXPECT_TRUE(Contains(run.err, "mgeconv: 6 converted, 2 skipped, 0 failed")) << run.err;
    const std::vector<uint8_t> titlePng = ReadFileBytes(folder / "out/TITLEPGE.png");
    const std::vector<uint8_t> otherPng = ReadFileBytes(folder / "out/OTHER.png");
    // Two empty results would compare equal in the loop below, so the reference must have bytes
    // first.
    ASSERT_FALSE(titlePng.empty());
    for (const char* png :
         {"from/disk/TITLEPGE.png", "from/pictures/games/DISK1/TITLEPGE.png", "from/set/TITLEPGE.png"}) {
        EXPECT_EQ(ReadFileBytes(folder / png), titlePng) << png;
    }
    for (const char* png : {"from/disk/OTHER.png", "from/pictures/games/DISK1/OTHER.png", "from/pictures/OTHER.png"}) {
        EXPECT_EQ(ReadFileBytes(folder / png), otherPng) << png;
    }
}

TEST(ContainerInputs, TwoDisksHoldingOneNameNeverClashAndWithoutMinusOTheFoldersStandBesideTheDisks) {
    ScratchFolder folder;
    WriteFile(folder / "d1.dsk", Disk({{"PIC1.MGE", Picture(0x11, "ONE")}}));
    WriteFile(folder / "d2.dsk", Disk({{"PIC1.MGE", Picture(0x31, "TWO")}}));
    const RunResult run = RunConverter({folder / "d1.dsk", folder / "d2.dsk"});
    EXPECT_EQ(run.status, 0) << run.err;
    PngPicture one, two;
    ASSERT_TRUE(ReadPng(folder / "d1/PIC1.png", one));
    ASSERT_TRUE(ReadPng(folder / "d2/PIC1.png", two));
    // The first data byte tells the disks apart: 0x11 starts with register 1, which is red, and
    // 0x31 with register 3, which is left at 0 and so black.
    EXPECT_NE(one.rgb(0, 0), two.rgb(0, 0));
}

TEST(ContainerInputs, InfoNamesEachPictureByItsContainersAndListsADisksOtherFiles) {
    ScratchFolder folder;
    WriteFile(folder / "disk.dsk",
              Disk({{"TITLEPGE.MGE", Picture(0x11, "TITLE")}, {"GAME.BIN", std::vector<uint8_t>(3000, 1)}}));
    const RunResult text = RunConverter({"--info", "disk.dsk"}, folder.path());
    EXPECT_EQ(text.status, 0);
    // rfind with position 0 can match only at the start, so this checks that the output begins
    // with the text and leaves the later fields open.
    EXPECT_EQ(text.out.rfind("disk.dsk:TITLEPGE.MGE:\n  title:        \"TITLE\"\n", 0), 0u) << text.out;
    // The whole of standard error is compared, so the picture itself must cause no message. The
    // skipped file also leaves the exit status at 0.
    EXPECT_EQ(text.err, "mgeconv: disk.dsk:GAME.BIN: skipped: no MGE picture (machine-code program, 3000 bytes)\n");
    const RunResult json = RunConverter({"--info", "--json", "disk.dsk"}, folder.path());
    EXPECT_EQ(json.out.rfind("{\"file\":\"disk.dsk:TITLEPGE.MGE\",", 0), 0u) << json.out;
}

TEST(ContainerInputs, HostileMembersAndBrokenChainsAreOneLineEachAndNothingIsWrittenOutsideMinusO) {
    ScratchFolder folder;
    TestDisk disk;
    const int up = disk.AddFile("UP.MGE", Picture(0x11, "UP"));
    // The new name must be exactly 8 characters to overwrite the name part of the directory entry;
    // the extension stays MGE. AddFile runs first, as it returns the entry's number.
    std::copy_n("../../UP", 8, disk.Entry(0, up));  // a name with slashes in it, as a disk allows
    disk.AddFile("LOOP.MGE", Picture(0x11, "LOOP"), {30});
    // The file's one granule, 30, now names itself as the next, so following the chain would never
    // reach an end.
    disk.Table(0, 30) = 30;
    disk.AddFile("GOOD.MGE", Picture(0x41, "GOOD"));
    folder.MakeFolder("in");
    WriteFile(folder / "in/evil.zip", MakeArchive("zip", {{"../EVIL.MGE", Picture(1, "E")},
                                                          {"/tmp/ABS.MGE", Picture(1, "A")},
                                                          {"d.dsk", disk.Raw()}}));
    folder.MakeFolder("out");
    const RunResult run = RunConverter({"-o", folder / "out", folder / "in/evil.zip"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "evil.zip:../EVIL.MGE: refused: its name climbs out of the archive")) << run.err;
    EXPECT_TRUE(Contains(run.err, "evil.zip:tmp/ABS.MGE: refused: its name is absolute")) << run.err;
    EXPECT_TRUE(Contains(run.err, "evil.zip:d.dsk:LOOP.MGE: its granule chain loops back to granule 30")) << run.err;
    // UP and GOOD convert. The two refused zip members and LOOP fail, which makes the exit status
    // 1 though the rest of the zip is still converted.
    EXPECT_TRUE(Contains(run.err, "mgeconv: 2 converted, 0 skipped, 3 failed")) << run.err;
    EXPECT_TRUE(FileExists(folder / "out/evil/d/GOOD.png"));
    // The slashes in the disk's file name become underscores, so the name stays a single file
    // inside the disk's folder.
    EXPECT_TRUE(FileExists(folder / "out/evil/d/.._.._UP.png"));
    // Only the top level is listed, as "out" already holds PNGs; a stray file beside the two
    // folders would break the match.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(FileExists("/tmp/ABS.png"));
}

TEST(ContainerInputs, TheSheetTakesThePicturesOfADisk) {
    ScratchFolder folder;
    WriteFile(folder / "disk.dsk",
              Disk({{"A.MGE", Picture(0x11, "A")}, {"B.MGE", Picture(0x21, "B")}, {"C.BAS", {'1'}}}));
    const RunResult run = RunConverter({"--sheet", folder / "sheet.png", folder / "disk.dsk"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "2 converted, 1 skipped, 0 failed")) << run.err;
    PngPicture sheet;
    EXPECT_TRUE(ReadPng(folder / "sheet.png", sheet));
}

}  // namespace
