// thumbnail_test.cpp — --thumbnail SIZE IN OUT, as a desktop thumbnailer calls it.
#include <gtest/gtest.h>

#include "tests/converter/converter_test_support.h"

namespace {

TEST(Thumbnail, IsTheSizeAskedAtFourByThreeInThePicturesColours) {
    ScratchFolder folder;
    MgeFixture fixture;
    fixture.palette[1] = 0x24;  // red on the RGB monitor
    fixture.palette[2] = 0x12;  // green
    for (int row = 0; row < 100; ++row) fixture.Runs({{160, 0x11}});
    for (int row = 0; row < 100; ++row) fixture.Runs({{160, 0x22}});
    WriteFile(folder / "pic.mge", fixture.Bytes());
    WriteFile(folder / "old.png", {'o', 'l', 'd'});  // the thumbnailer's file is replaced
    for (int size : {128, 256, 16}) {
        const RunResult run = RunConverter({"--thumbnail", std::to_string(size), folder / "pic.mge", folder / "old.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        PngPicture png;
        ASSERT_TRUE(ReadPng(folder / "old.png", png));
        EXPECT_EQ(png.width, static_cast<uint32_t>(size));
        EXPECT_EQ(png.height, static_cast<uint32_t>(size * 3 / 4));
        EXPECT_EQ(png.rgb(0, 0), 0xFF0000u) << size;
        EXPECT_EQ(png.rgb(png.width - 1, png.height - 1), 0x00FF00u) << size;
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"old.png", "pic.mge"}));
    EXPECT_EQ(RunConverter({"--thumbnail", "8", folder / "pic.mge", folder / "t.png"}).status, 2);
    EXPECT_EQ(RunConverter({"--thumbnail", "128", folder / "pic.mge"}).status, 2);
    EXPECT_EQ(RunConverter({"--thumbnail", "128", folder / "missing.mge", folder / "t.png"}).status, 1);
}

}  // namespace
