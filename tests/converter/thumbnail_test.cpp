// thumbnail_test.cpp — --thumbnail SIZE IN OUT, as a desktop thumbnailer calls it.
#include <gtest/gtest.h>

#include "tests/converter/converter_test_support.h"
#include "tests/support/test_disk.h"

namespace {

TEST(Thumbnail, IsTheSizeAskedAtFourByThreeInThePicturesColours) {
    ScratchFolder folder;
    MgeFixture fixture;
    fixture.palette[1] = 0x24;  // red on the RGB monitor
    fixture.palette[2] = 0x12;  // green
    for (int row = 0; row < 100; ++row) fixture.Runs({{160, 0x11}});
    for (int row = 0; row < 100; ++row) fixture.Runs({{160, 0x22}});
    fixture.Runs({{0, 0}});  // the end, so that the last row's run is read too
    WriteFile(folder / "pic.mge", fixture.Bytes());
    WriteFile(folder / "old.png", {});  // the thumbnailer's fresh file is replaced
    for (int size : {128, 256, 16}) {
        const RunResult run =
            RunConverter({"--thumbnail", std::to_string(size), folder / "pic.mge", folder / "old.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        PngPicture png;
        ASSERT_TRUE(ReadPng(folder / "old.png", png));
        EXPECT_EQ(png.width, static_cast<uint32_t>(size));
        EXPECT_EQ(png.height, static_cast<uint32_t>(size * 3 / 4));
        EXPECT_TRUE(png.hasPhys && png.physX == 1 && png.physY == 1) << "square pixels, said in pHYs";
        EXPECT_EQ(png.rgb(0, 0), 0xFF0000u) << size;
        EXPECT_EQ(png.rgb(png.width - 1, png.height - 1), 0x00FF00u) << size;
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"old.png", "pic.mge"}));
    EXPECT_EQ(RunConverter({"--thumbnail", "8", folder / "pic.mge", folder / "t.png"}).status, 2);
    EXPECT_EQ(RunConverter({"--thumbnail", "128", folder / "pic.mge"}).status, 2);
    EXPECT_EQ(RunConverter({"--thumbnail", "128", folder / "missing.mge", folder / "t.png"}).status, 1);
}

// Each thumbnail pixel shows the picture pixel under its centre, so the picture turned half round
// gives the thumbnail turned half round: no edge of the picture is left out or shown twice.
TEST(Thumbnail, OfThePictureTurnedHalfRoundIsItsThumbnailTurnedHalfRound) {
    ScratchFolder folder;
    MgeFixture upright;
    MgeFixture turned;
    for (int k = 0; k < 16; ++k) upright.palette[k] = turned.palette[k] = static_cast<uint8_t>(k * 4 + 1);
    // Both pixels of a byte alike, a pattern with no symmetry of its own.
    auto pixel = [](int x, int y) { return static_cast<uint8_t>(0x11 * ((x * 7 + y * 3 + (x * y) % 5) % 16)); };
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 160; ++x) {
            upright.Runs({{1, pixel(x, y)}});
            turned.Runs({{1, pixel(159 - x, 199 - y)}});
        }
    }
    upright.Runs({{0, 0}});
    turned.Runs({{0, 0}});
    WriteFile(folder / "upright.mge", upright.Bytes());
    WriteFile(folder / "turned.mge", turned.Bytes());
    // Sizes at which no centre falls on a picture pixel's edge, smaller and larger than the picture.
    for (int size : {128, 256, 1024}) {
        for (const std::string name : {"upright", "turned"}) {
            const RunResult run = RunConverter({"--thumbnail", std::to_string(size), "--look", "native",
                                                folder / (name + ".mge"), folder / (name + ".png")});
            ASSERT_EQ(run.status, 0) << run.err;
        }
        PngPicture a;
        PngPicture b;
        ASSERT_TRUE(ReadPng(folder / "upright.png", a));
        ASSERT_TRUE(ReadPng(folder / "turned.png", b));
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        for (uint32_t y = 0; y < a.height; ++y) {
            for (uint32_t x = 0; x < a.width; ++x) {
                ASSERT_EQ(a.rgb(x, y), b.rgb(a.width - 1 - x, a.height - 1 - y)) << size << ": " << x << "," << y;
            }
        }
    }
}

}  // namespace

namespace {

// A picture of one colour: palette register 1 holds `paletteByte`, every pixel shows register 1.
std::vector<uint8_t> OneColour(uint8_t paletteByte) {
    MgeFixture fixture;
    fixture.palette[1] = paletteByte;
    for (int row = 0; row < 200; ++row) fixture.Runs({{160, 0x11}});
    fixture.Runs({{0, 0}});
    return fixture.Bytes();
}

TEST(Thumbnail, OfADiskImageShowsItsFirstFourPicturesTwoByTwo) {
    ScratchFolder folder;
    TestDisk disk;
    disk.AddFile("NOTES.BAS", {'1'}, {}, 0, 0, 0xFF);
    const uint8_t colours[] = {0x24, 0x12, 0x09, 0x3F, 0x36};  // red, green, blue, white, yellow
    for (int i = 0; i < 5; ++i) disk.AddFile("P" + std::to_string(i) + ".MGE", OneColour(colours[i]));
    WriteFile(folder / "four.dsk", disk.Raw());
    ASSERT_EQ(RunConverter({"--thumbnail", "256", folder / "four.dsk", folder / "t.png"}).status, 0);
    PngPicture png;
    ASSERT_TRUE(ReadPng(folder / "t.png", png));
    EXPECT_EQ(png.width, 256u);
    EXPECT_EQ(png.height, 192u);
    EXPECT_EQ(png.rgb(64, 48), 0xFF0000u);
    EXPECT_EQ(png.rgb(192, 48), 0x00FF00u);
    EXPECT_EQ(png.rgb(64, 144), 0x0000FFu);
    EXPECT_EQ(png.rgb(192, 144), 0xFFFFFFu);
    EXPECT_EQ(png.rgb(255, 191), 0xFFFFFFu);  // the picture reaches the corner: nothing left out

    TestDisk one;
    one.AddFile("ONLY.MGE", OneColour(0x12));
    WriteFile(folder / "one.dsk", one.Raw());
    ASSERT_EQ(RunConverter({"--thumbnail", "128", folder / "one.dsk", folder / "o.png"}).status, 0);
    ASSERT_TRUE(ReadPng(folder / "o.png", png));
    EXPECT_EQ(png.rgb(0, 0), 0x00FF00u);
    EXPECT_EQ(png.rgb(127, 95), 0x00FF00u);

    TestDisk none;
    none.AddFile("NOTES.BAS", {'1'});
    WriteFile(folder / "none.dsk", none.Raw());
    const RunResult refused = RunConverter({"--thumbnail", "128", folder / "none.dsk", folder / "n.png"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "mgeconv: " + folder / "none.dsk" + ": no picture in it to make a thumbnail of\n");
    EXPECT_FALSE(FileExists(folder / "n.png"));
}

}  // namespace
