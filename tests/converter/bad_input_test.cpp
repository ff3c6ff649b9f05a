// bad_input_test.cpp — bad pictures: one line naming the file and the fault, the rest converted, status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/converter/converter_test_support.h"

namespace {

std::vector<uint8_t> SmallPicture() {
    MgeFixture fixture;
    fixture.palette[1] = 0x3F;
    fixture.Runs({{200, 0x11}, {0, 0}});
    return fixture.Bytes();
}

int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(BadInput, EachBadFileGetsOneLineAndTheRestGoOn) {
    struct Case {
        std::string name;
        std::function<void(const std::string&)> make;  // makes the bad input at the path
        std::string reason;
        std::vector<std::string> extra;  // options
        int status = 1;                  // a file that is no picture is skipped, not failed
    };
    MgeFixture uncompressed;
    uncompressed.compression = 1;
    uncompressed.data.assign(32000, 0x12);
    const Case cases[] = {
        {"missing.mge", [](const std::string&) {}, "no such file", {}},
        {"fifo.mge", [](const std::string& path) { mkfifo(path.c_str(), 0644); }, "not a regular file", {}},
        {"empty.mge", [](const std::string& path) { WriteFile(path, {}); }, "skipped: empty file", {}, 0},
        {"raw.mge",
         [&](const std::string& path) { WriteFile(path, uncompressed.Bytes()); },
         "not a standard compressed MGE picture",
         {"--look", "viewer"}},
    };
    for (const Case& c : cases) {
        for (const char* jobs : {"1", "3"}) {
            ScratchFolder folder;
            WriteFile(folder / "good1.mge", SmallPicture());
            WriteFile(folder / "good2.mge", SmallPicture());
            c.make(folder / c.name);
            std::vector<std::string> arguments = c.extra;
            for (const std::string& name : {std::string("good1.mge"), c.name, std::string("good2.mge")}) {
                arguments.push_back(folder / name);
            }
            arguments.insert(arguments.begin(), {"-j", jobs});
            const RunResult run = RunConverter(arguments);
            EXPECT_EQ(run.status, c.status) << c.name;
            // Its line and the batch's summary.
            EXPECT_EQ(CountLines(run.err), 2) << run.err;
            EXPECT_NE(run.err.find(c.status == 0 ? "2 converted, 1 skipped, 0 failed"
                                                 : "2 converted, 0 skipped, 1 failed"),
                      std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find("mgeconv: " + (folder / c.name) + ": "), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
            const std::string look = c.extra.empty() ? "native" : c.extra.back();
            EXPECT_TRUE(FileExists(folder / PngNameInLook("good1", look))) << c.name;
            EXPECT_TRUE(FileExists(folder / PngNameInLook("good2", look))) << c.name;
            // No PNG and no temporary for the bad one.
            std::vector<std::string> names = folder.Names();
            std::vector<std::string> expected = {"good1.mge", PngNameInLook("good1", look), "good2.mge",
                                                 PngNameInLook("good2", look)};
            if (FileExists(folder / c.name)) expected.push_back(c.name);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected) << c.name;
        }
    }
}

TEST(BadInput, TruncatedCompressedDataIsShownAsFarAsItGoes) {
    // The file stops in the middle of the data (and in the middle of a pair): no error.
    MgeFixture fixture;
    fixture.palette[2] = 0x24;
    for (int row = 0; row < 10; ++row) fixture.Runs({{160, 0x22}});
    fixture.Runs({{100, 0x22}});
    std::vector<uint8_t> bytes = fixture.Bytes();
    bytes.push_back(50);  // a lone count byte
    for (const char* look : {"native", "viewer"}) {
        ScratchFolder folder;
        WriteFile(folder / "cut.mge", bytes);
        const RunResult run = RunConverter({"--look", look, folder / "cut.mge"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        PngPicture png;
        ASSERT_TRUE(ReadPng(folder / PngNameInLook("cut", look), png));
        // The last complete pair (100, 22h) is not fetched: row 10 stays colour 0.
        EXPECT_NE(png.rgb(0, 9), png.rgb(0, 10)) << look;
        EXPECT_EQ(png.rgb(0, 10), png.rgb(0, 199)) << look;
    }
}

TEST(BadInput, HeaderOnlyFilesAreConvertedAsTheViewerWould) {
    // Shorter than the header: the missing bytes read as 0, an empty picture.
    for (size_t length : {size_t{1}, size_t{18}, size_t{54}}) {
        ScratchFolder folder;
        std::vector<uint8_t> bytes(length, 0);
        WriteFile(folder / "short.mge", bytes);
        const RunResult run = RunConverter({"--look", "viewer", folder / "short.mge"});
        EXPECT_EQ(run.status, 0) << length << ": " << run.err;
        PngPicture png;
        ASSERT_TRUE(ReadPng(folder / "short-tandy.png", png));
        EXPECT_EQ(png.rgb(80, 100), 0x000000u);
    }
}

TEST(BadInput, AHundredMegabyteFileIsReadOnlyAsFarAsThePictureGoes) {
    ScratchFolder folder;
    MgeFixture fixture;
    fixture.palette[3] = 0x12;
    for (int i = 0; i < 200; ++i) fixture.Runs({{160, 0x33}});  // 32000 pixels
    // No end pair: the decode ends at the last row. This pair, the last one of the small file, is
    // never fetched there; in the huge file it is fetched and, past the last row, not drawn.
    fixture.Runs({{5, 0x44}});
    std::vector<uint8_t> bytes = fixture.Bytes();
    WriteFile(folder / "small.mge", bytes);
    WriteFile(folder / "huge.mge", bytes);
    ASSERT_EQ(truncate((folder / "huge.mge").c_str(), 100 * 1024 * 1024), 0);  // the rest a hole of zeros

    for (const char* look : {"native", "viewer"}) {
        const RunResult small = RunConverter({"--force", "--look", look, folder / "small.mge"});
        const RunResult huge = RunConverter({"--force", "--look", look, folder / "huge.mge"});
        ASSERT_EQ(huge.status, 0) << huge.err;
        ASSERT_EQ(small.status, 0) << small.err;
        const std::vector<uint8_t> fromHuge = ReadFileBytes(folder / PngNameInLook("huge", look));
        ASSERT_FALSE(fromHuge.empty()) << look;
        EXPECT_EQ(fromHuge, ReadFileBytes(folder / PngNameInLook("small", look))) << look;
        EXPECT_LT(huge.bytesRead, 8u * 1024 * 1024) << look;
        RecordProperty(std::string("bytesRead_") + look, std::to_string(huge.bytesRead));
    }
}

}  // namespace
