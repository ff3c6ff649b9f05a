// mgewrite_disk_test.cpp — mgewrite --disk: pictures put on a new or existing Disk BASIC image,
// read back byte for byte by the tests' own plain reader and by the Color Computer emulator's
// disk tool (MAME's imgtool, when installed); names made 8.3; clashes and a full disk refused
// with the image left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "disk/disk_file.h"
#include "tests/e2e/viewer_fixture.h"
#include "tests/support/disk_basic_files.h"
#include "tests/support/test_disk.h"

namespace {

std::vector<uint8_t> Bytes(size_t count, uint8_t seed) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(seed * 5 + i * 11 + (i >> 10));
    return bytes;
}

class MgewriteDisk : public ViewerTest {
protected:
    ProgramResult Disk(const std::vector<std::string>& args) {
        ProgramRun run;
        run.directory = Drive();
        run.arguments = {"--disk"};
        run.arguments.insert(run.arguments.end(), args.begin(), args.end());
        return RunProgram(MgewritePath(), run);
    }
    std::map<std::string, DiskBasicFile> Files(const std::string& image, int* free = nullptr) {
        return DiskBasicFiles(ReadFileBytes(InDrive(image)), free);
    }
};

TEST_F(MgewriteDisk, ANewImageHoldsThePicturesUnder83NamesByteForByte) {
    WriteBytes("TITLEPGE.MGE", Bytes(23589, 1));
    WriteBytes("Title Page 2.mge", Bytes(100, 2));
    WriteBytes("a.b.c.Mge", Bytes(2304 * 3, 3));
    const ProgramResult run = Disk({"pics.dsk", "TITLEPGE.MGE", "Title Page 2.mge", "a.b.c.Mge"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_EQ(run.out,
              "TITLEPGE.MGE -> pics.dsk:TITLEPGE.MGE\nTitle Page 2.mge -> pics.dsk:TITLEPAG.MGE\n"
              "a.b.c.Mge -> pics.dsk:ABC.MGE\n");
    EXPECT_EQ(ReadFileBytes(InDrive("pics.dsk")).size(), 35u * 18 * 256);
    int free = 0;
    const auto files = Files("pics.dsk", &free);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files.at("TITLEPGE.MGE").bytes, Bytes(23589, 1));
    EXPECT_EQ(files.at("TITLEPAG.MGE").bytes, Bytes(100, 2));
    EXPECT_EQ(files.at("ABC.MGE").bytes, Bytes(2304 * 3, 3));
    EXPECT_EQ(files.at("ABC.MGE").type, 2);
    EXPECT_EQ(files.at("ABC.MGE").asciiFlag, 0);
    EXPECT_EQ(free, 68 - 11 - 1 - 3);
}

TEST_F(MgewriteDisk, AnExistingImageKeepsItsFilesAndTakesTheNewOnesWhereverItHasRoom) {
    for (int tracks : {40, 80}) {
        TestDisk disk(tracks);
        disk.AddFile("OLD.BAS", Bytes(5000, 4), {}, 0, 0, 0xFF);
        disk.AddFile("GONE.MGE", Bytes(100, 5), {10});
        disk.Entry(0, 1)[0] = 0;  // killed: its entry and its granule free again
        disk.Table(0, 10) = 0xFF;
        WriteBytes("old.dsk", disk.Jvc({18}));
        WriteBytes("NEW.MGE", Bytes(40000, 6));
        const ProgramResult run = Disk({"old.dsk", "NEW.MGE"});
        ASSERT_EQ(run.exitCode, 0) << Describe(run);
        const std::vector<uint8_t> image = ReadFileBytes(InDrive("old.dsk"));
        ASSERT_EQ(image.size(), 1u + tracks * 18u * 256u);
        const auto files = Files("old.dsk");
        ASSERT_EQ(files.size(), 2u) << tracks;
        EXPECT_EQ(files.at("OLD.BAS").bytes, Bytes(5000, 4));
        EXPECT_EQ(files.at("OLD.BAS").asciiFlag, 0xFF);
        EXPECT_EQ(files.at("NEW.MGE").bytes, Bytes(40000, 6));
    }
}

TEST_F(MgewriteDisk, ClashesAFullDirectoryAndTooLittleRoomLeaveTheImageAsItWas) {
    WriteBytes("A.MGE", Bytes(100, 7));
    WriteBytes("a.mge.bak", Bytes(100, 8));
    ASSERT_EQ(Disk({"d.dsk", "A.MGE"}).exitCode, 0);
    const std::vector<uint8_t> before = ReadFileBytes(InDrive("d.dsk"));
    struct Case {
        std::vector<std::string> files;
        std::string err;
    };
    WriteBytes("HUGE.MGE", Bytes(2304 * 70, 9));
    WriteBytes("B.MGE", Bytes(10, 10));
    ASSERT_EQ(::mkdir(InDrive("sub").c_str(), 0777), 0);
    WriteBytes("sub/B.MGE", Bytes(10, 11));
    for (const Case& c :
         std::vector<Case>{{{"A.MGE"}, "mgewrite: d.dsk: A.MGE: A.MGE is already on the disk\n"},
                           {{"B.MGE", "sub/B.MGE"}, "mgewrite: d.dsk: sub/B.MGE: B.MGE is already on the disk\n"},
                           {{"HUGE.MGE"},
                            "mgewrite: d.dsk: the files need 70 granules of 2304 bytes, and 67 are free\n"},
                           {{"B.MGE", "missing.mge"}, "mgewrite: missing.mge: no such file\n"},
                           {{"a.mge.bak"}, ""}}) {  // AMGE.BAK
        std::vector<std::string> args = {"d.dsk"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const ProgramResult run = Disk(args);
        if (c.err.empty()) {
            EXPECT_EQ(run.exitCode, 0) << Describe(run);
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << Describe(run);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(ReadFileBytes(InDrive("d.dsk")), before) << c.err;
    }
    EXPECT_EQ(Files("d.dsk").count("AMGE.BAK"), 1u);

    TestDisk full(40);
    for (int i = 0; i < 72; ++i) full.AddFile("F" + std::to_string(i) + ".MGE", {});
    WriteBytes("full.dsk", full.Raw());
    const ProgramResult run = Disk({"full.dsk", "B.MGE"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "mgewrite: full.dsk: the directory has room for 0 more files, not 1\n");
}

TEST_F(MgewriteDisk, RefusesWhatItCannotWriteInto) {
    WriteBytes("P.MGE", Bytes(10, 1));
    WriteBytes("+.mge", Bytes(10, 1));
    WriteBytes("foreign.dsk", Bytes(161280, 2));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    for (
        const Case& c : std::vector<Case>{
            {{"foreign.dsk", "P.MGE"},
             1,
             "mgewrite: foreign.dsk: not a Disk BASIC disk (directory entry 0 on track 17 is not one)\n"},
            {{"foreign.dsk", "--tracks", "40", "P.MGE"},
             1,
             "mgewrite: foreign.dsk: already exists; --tracks only sets the size of a new image\n"},
            {{"new.dsk", "--tracks", "41", "P.MGE"},
             2,
             "mgewrite: --tracks takes 35, 40 or 80, not 41\nTry 'mgewrite --disk --help' for more information.\n"},
            {{"new.dsk"},
             2,
             "mgewrite: --disk needs the image and at least one file\nTry 'mgewrite --disk --help' for more information.\n"},
            {{"new.dsk", "+.mge"},
             1,
             "mgewrite: +.mge: no Disk BASIC name can be made from its name (letters and digits)\n"},
            {{"--trakcs", "40", "new.dsk", "P.MGE"},
             2,
             "mgewrite: unknown option '--trakcs'\nTry 'mgewrite --disk --help' for more information.\n"},
            {{"new.dsk", "-\x1b[2J", "P.MGE"},
             2,
             "mgewrite: unknown option '-\\x1B[2J'\nTry 'mgewrite --disk --help' for more information.\n"}}) {
        const ProgramResult run = Disk(c.args);
        EXPECT_EQ(run.exitCode, c.status) << Describe(run);
        EXPECT_EQ(run.err, c.err);
    }
    struct stat info {};
    EXPECT_NE(::stat(InDrive("new.dsk").c_str(), &info), 0);
}

// An image no one may write is left as it was; one that may be written keeps its permissions.
TEST_F(MgewriteDisk, AReadOnlyImageIsRefusedAndAWrittenOneKeepsItsPermissions) {
    WriteBytes("P.MGE", Bytes(10, 1));
    WriteBytes("Q.MGE", Bytes(10, 2));
    ASSERT_EQ(Disk({"d.dsk", "P.MGE"}).exitCode, 0);
    const std::vector<uint8_t> before = ReadFileBytes(InDrive("d.dsk"));
    ASSERT_EQ(::chmod(InDrive("d.dsk").c_str(), 0444), 0);
    const ProgramResult refused = Disk({"d.dsk", "Q.MGE"});
    EXPECT_EQ(refused.exitCode, 1) << Describe(refused);
    EXPECT_EQ(refused.err, "mgewrite: d.dsk: is read-only; it is left as it was\n");
    EXPECT_EQ(ReadFileBytes(InDrive("d.dsk")), before);
    ASSERT_EQ(::chmod(InDrive("d.dsk").c_str(), 0640), 0);
    ASSERT_EQ(Disk({"d.dsk", "Q.MGE"}).exitCode, 0);
    EXPECT_EQ(Files("d.dsk").count("Q.MGE"), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(InDrive("d.dsk").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Standard output that cannot be written is a failure, told in one line, for the help and for the
// lines naming the files put on the disk; after "--" a file may begin with '-'.
TEST_F(MgewriteDisk, ALostStandardOutputIsAFailureAndDashDashEndsTheOptions) {
    WriteBytes("-P.MGE", Bytes(10, 1));
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"full.dsk", "--", "-P.MGE"}}) {
        ProgramRun run;
        run.directory = Drive();
        run.arguments = {"--disk"};
        run.arguments.insert(run.arguments.end(), args.begin(), args.end());
        run.stdoutPath = "/dev/full";
        const ProgramResult result = RunProgram(MgewritePath(), run);
        EXPECT_NE(result.exitCode, 0) << args[0] << ": " << Describe(result);
        EXPECT_EQ(result.err, "mgewrite: cannot write standard output: No space left on device\n") << args[0];
    }
    EXPECT_EQ(Files("full.dsk").count("-P.MGE"), 1u);
}

// A damaged directory's files keep what they hold: a granule marked free that a file's chain still
// reaches is not taken, and entries left past the directory's end stay past it.
TEST_F(MgewriteDisk, ADamagedDirectorysFilesKeepTheirGranulesAndStaleEntriesStayHidden) {
    struct Case {
        const char* what;
        void (*damage)(TestDisk&);
        size_t granulesOfX;              // from granule 32 on
        std::vector<std::string> names;  // the files the directory holds afterwards
    };
    const Case cases[] = {
        {"a first granule marked free",
         [](TestDisk& d) {
             d.AddFile("X.MGE", Bytes(100, 1), {32});
             d.Table(0, 32) = 0xFF;
         },
         1,
         {"X.MGE", "NEW.MGE"}},
        {"a chain's second granule marked free",
         [](TestDisk& d) {
             d.AddFile("X.MGE", Bytes(3000, 1), {32, 33});
             d.Table(0, 33) = 0xFF;
         },
         2,
         {"X.MGE", "NEW.MGE"}},
        {"an entry left past the end",
         [](TestDisk& d) {
             d.AddFile("X.MGE", Bytes(100, 1), {32});
             d.AddFile("STALE.MGE", Bytes(100, 2), {40});
             std::copy_n(d.Entry(0, 1), 32, d.Entry(0, 2));  // past entry 1's end mark
             std::fill_n(d.Entry(0, 1), 32, 0xFF);
             d.Table(0, 40) = 0xFF;
         },
         1,
         {"X.MGE", "NEW.MGE"}},
    };
    WriteBytes("NEW.MGE", Bytes(3000, 3));
    for (const Case& c : cases) {
        TestDisk disk;
        c.damage(disk);
        const size_t xBytes = c.granulesOfX * TestDisk::kGranuleBytes;
        const std::vector<uint8_t> oldX(disk.Sector(0, 16, 1), disk.Sector(0, 16, 1) + xBytes);
        WriteBytes("d.dsk", disk.Raw());
        const ProgramResult run = Disk({"d.dsk", "NEW.MGE"});
        ASSERT_EQ(run.exitCode, 0) << c.what << ": " << Describe(run);
        const std::vector<uint8_t> bytes = ReadFileBytes(InDrive("d.dsk"));
        const size_t track16 = 16 * 18 * 256;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + track16, bytes.begin() + track16 + xBytes), oldX)
            << c.what << ": X.MGE's granules written over";
        DiskImage image;
        ASSERT_FALSE(OpenDiskImage(bytes.data(), static_cast<uint32_t>(bytes.size()), image));
        static DiskVolume volume;
        ASSERT_FALSE(OpenDiskVolume(image, 0, volume)) << c.what;
        std::vector<std::string> names;
        for (uint8_t index = 0; index < kDirectoryEntries; ++index) {
            if (!EntryHoldsFile(volume, index)) continue;
            char name[kDiskFileNameCapacity];
            DiskEntryName(volume, index, name);
            names.push_back(name);
            if (names.back() != "NEW.MGE") continue;
            DiskFile file;
            if (OpenDiskFile(volume, index, file)) {
                ADD_FAILURE() << c.what << ": NEW.MGE shares a granule";
                continue;
            }
            std::vector<uint8_t> got(file.size);
            DiskFault fault;
            ReadDiskFile(volume, file, 0, got.data(), file.size, fault);
            EXPECT_EQ(got, Bytes(3000, 3)) << c.what;
        }
        EXPECT_EQ(names, c.names) << c.what;
    }
}

// A DMK image takes the pictures into its tracks' data fields, each with its new CRC: the reader
// takes them byte for byte and the other sectors as they were.
TEST_F(MgewriteDisk, ADmkImageTakesThePicturesWithTheirCrcs) {
    for (bool doubleDensity : {true, false}) {
        TestDisk disk;
        disk.AddFile("OLD.MGE", Bytes(3000, 1));
        WriteBytes("d.dmk", disk.Dmk(doubleDensity));
        WriteBytes("NEW.MGE", Bytes(9000, 2));
        const ProgramResult run = Disk({"d.dmk", "NEW.MGE"});
        ASSERT_EQ(run.exitCode, 0) << Describe(run);
        const std::vector<uint8_t> bytes = ReadFileBytes(InDrive("d.dmk"));
        EXPECT_EQ(bytes.size(), disk.Dmk(doubleDensity).size());
        DiskImage image;
        ASSERT_FALSE(OpenDiskImage(bytes.data(), static_cast<uint32_t>(bytes.size()), image));
        static DiskVolume volume;
        ASSERT_FALSE(OpenDiskVolume(image, 0, volume));
        ASSERT_EQ(volume.entryCount, 2);
        for (const auto& [index, expected] : {std::pair{0, Bytes(3000, 1)}, std::pair{1, Bytes(9000, 2)}}) {
            DiskFile file;
            ASSERT_FALSE(OpenDiskFile(volume, static_cast<uint8_t>(index), file));
            std::vector<uint8_t> got(file.size);
            DiskFault fault;
            ReadDiskFile(volume, file, 0, got.data(), file.size, fault);
            EXPECT_FALSE(fault) << doubleDensity;
            EXPECT_EQ(got, expected) << doubleDensity;
        }
    }
}

// The emulator's own disk tool reads what mgewrite wrote, and writes what the reader takes.
TEST_F(MgewriteDisk, TheEmulatorsDiskToolReadsTheImage) {
    const char* imgtool = PICVUE_IMGTOOL;
    if (std::string(imgtool).empty()) GTEST_SKIP() << "no imgtool (Debian package mame-tools)";
    WriteBytes("SUNSET.MGE", ReadFileBytes(SamplesDirectory() + "/SUNSET.MGE"));
    WriteBytes("BIG.MGE", Bytes(30000, 3));
    ASSERT_EQ(Disk({"--tracks", "40", "e.dsk", "SUNSET.MGE", "BIG.MGE"}).exitCode, 0);
    TestDisk dmk(40);
    WriteBytes("e.dmk", dmk.Dmk());
    ASSERT_EQ(Disk({"e.dmk", "SUNSET.MGE", "BIG.MGE"}).exitCode, 0);
    for (const auto& [format, image] : {std::pair{"coco_jvc_rsdos", "e.dsk"}, std::pair{"coco_dmk_rsdos", "e.dmk"}}) {
        for (const char* name : {"SUNSET.MGE", "BIG.MGE"}) {
            const std::string out = InDrive(std::string("got-") + image + "-" + name);
            const std::string command = std::string(imgtool) + " get " + format + " " + InDrive(image) + " " + name +
                                        " " + out + " >/dev/null 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(InDrive(name))) << image << " " << name;
        }
    }
}

}  // namespace
