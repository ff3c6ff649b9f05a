// contact_sheet_test.cpp — --sheet: the grid's size, each picture in its 4:3 tile, name and title under it.
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>

#include "tests/converter/converter_test_support.h"

namespace {

struct RgbImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bytes;  // RGB, row 0 first
    uint32_t at(uint32_t x, uint32_t y) const {
        const uint8_t* p = &bytes[(static_cast<size_t>(y) * width + x) * 3];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    }
};

bool ReadRgbPng(const std::string& path, RgbImage& image) {
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str())) return false;
    reader.format = PNG_FORMAT_RGB;
    image.width = reader.width;
    image.height = reader.height;
    image.bytes.resize(PNG_IMAGE_SIZE(reader));
    return png_image_finish_read(&reader, nullptr, image.bytes.data(), 0, nullptr) != 0;
}

// The rightmost column (from `left`) in rows [top, top + 8) holding `colour`, or -1.
int InkEnd(const RgbImage& image, uint32_t left, uint32_t top, uint32_t colour) {
    int end = -1;
    for (uint32_t y = top; y < top + 8; ++y) {
        for (uint32_t x = left; x < left + 320 && x < image.width; ++x) {
            if (image.at(x, y) == colour) end = std::max(end, static_cast<int>(x - left));
        }
    }
    return end;
}

TEST(ContactSheet, TilesAreFourByThreeWithTheFileNameAndTitleUnderEach) {
    ScratchFolder folder;
    struct Entry {
        std::string name;
        std::string title;
        uint8_t paletteByte;  // RGB monitor: the colour of the whole picture
        uint32_t rgb;
    };
    const Entry entries[] = {{"a.mge", "RED", 0x24, 0xFF0000},
                             {"bb.mge", "A LONGER TITLE", 0x12, 0x00FF00},
                             {"ccc.MGE", "", 0x09, 0x0000FF}};
    for (const Entry& e : entries) {
        MgeFixture fixture;
        fixture.palette[0] = e.paletteByte;
        fixture.title = e.title;
        for (int row = 0; row < 200; ++row) fixture.Runs({{160, 0x00}});
        WriteFile(folder / e.name, fixture.Bytes());
    }
    WriteFile(folder / "notes.mge", {'h', 'i', '\n'});  // skipped, so no tile
    const RunResult run = RunConverter({"--sheet", folder / "sheet.png", folder.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("3 converted, 1 skipped, 0 failed"), std::string::npos) << run.err;
    RgbImage sheet;
    ASSERT_TRUE(ReadRgbPng(folder / "sheet.png", sheet));
    // Two columns, two rows of 320 x 240 tiles with a 22-pixel label, 8 pixels apart and around.
    EXPECT_EQ(sheet.width, 8u + 2 * (320 + 8));
    EXPECT_EQ(sheet.height, 8u + 2 * (240 + 22 + 8));
    PngPicture indexed;  // its pixels are square, and it says so
    ASSERT_TRUE(ReadPng(folder / "sheet.png", indexed));
    EXPECT_TRUE(indexed.hasPhys && indexed.physX == 1 && indexed.physY == 1);
    for (size_t i = 0; i < 3; ++i) {
        const uint32_t left = 8 + static_cast<uint32_t>(i % 2) * 328;
        const uint32_t top = 8 + static_cast<uint32_t>(i / 2) * 270;
        const Entry& e = entries[i];
        EXPECT_EQ(sheet.at(left, top), e.rgb) << e.name;
        EXPECT_EQ(sheet.at(left + 319, top + 239), e.rgb) << e.name;
        EXPECT_NE(sheet.at(left + 320, top), e.rgb) << e.name << ": the tile is 320 wide";
        EXPECT_NE(sheet.at(left, top + 240), e.rgb) << e.name << ": the tile is 240 tall";
        // The name in white on the first label line, the title in grey on the second, 8 pixels a character.
        const int nameEnd = InkEnd(sheet, left, top + 243, 0xFFFFFF);
        EXPECT_GE(nameEnd, static_cast<int>(e.name.size() - 1) * 8) << e.name;
        EXPECT_LT(nameEnd, static_cast<int>(e.name.size()) * 8) << e.name;
        const int titleEnd = InkEnd(sheet, left, top + 252, 0xA0A0A0);
        if (e.title.empty()) {
            EXPECT_EQ(titleEnd, -1) << e.name;
        } else {
            EXPECT_GE(titleEnd, static_cast<int>(e.title.size() - 1) * 8) << e.name;
            EXPECT_LT(titleEnd, static_cast<int>(e.title.size()) * 8) << e.name;
        }
    }
}

TEST(ContactSheet, BelowAFolderTheLabelTellsTheSubfolderAndKeepsTheNameWhenLong) {
    ScratchFolder folder;
    MgeFixture fixture;
    for (int row = 0; row < 200; ++row) fixture.Runs({{160, 0x00}});
    const std::string deep = "sub/a folder with a rather long name here/";  // 42 characters
    for (const std::string& name : std::vector<std::string>{"a.mge", "sub/a.mge", deep + "a.mge"}) {
        std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
        WriteFile(folder / name, fixture.Bytes());
    }
    const RunResult run = RunConverter({"-r", "--sheet", folder / "sheet.png", folder.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    RgbImage sheet;
    ASSERT_TRUE(ReadRgbPng(folder / "sheet.png", sheet));
    // Tiles 320 wide, 40 characters a label: "a.mge", "sub/a.mge", and "..." with the last 37 of
    // the deep one's 47, its "a.mge" at 35 to 39.
    auto label = [&](int tile, int character) {  // one character's 8 x 8 pixels of a tile's first line
        std::vector<uint32_t> pixels;
        const uint32_t left = 8 + static_cast<uint32_t>(tile % 2) * 328 + 8 * character;
        const uint32_t top = 8 + static_cast<uint32_t>(tile / 2) * 270 + 243;
        for (uint32_t y = top; y < top + 8; ++y)
            for (uint32_t x = left; x < left + 8; ++x) pixels.push_back(sheet.at(x, y));
        return pixels;
    };
    const int rootTile = 0, subTile = 1, deepTile = 2;  // a folder's files before its subfolders'
    EXPECT_EQ(InkEnd(sheet, 8, 8 + 243, 0xFFFFFF) / 8, 4);
    EXPECT_EQ(InkEnd(sheet, 8 + 328, 8 + 243, 0xFFFFFF) / 8, 8) << "sub/a.mge";
    EXPECT_EQ(InkEnd(sheet, 8, 8 + 270 + 243, 0xFFFFFF) / 8, 39) << "the deep one, cut to 40";
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(label(subTile, 4 + c), label(rootTile, c)) << "character " << c;
        EXPECT_EQ(label(deepTile, 35 + c), label(rootTile, c)) << "character " << c;
    }
    EXPECT_NE(label(subTile, 0), label(rootTile, 0));   // "s", not "a"
    EXPECT_EQ(label(deepTile, 0), label(deepTile, 2));  // the dots
    EXPECT_NE(label(deepTile, 0), label(subTile, 0));
}

TEST(ContactSheet, ManyPicturesTakeSmallerTilesAndTheSheetKeepsUnderTheSizeGuard) {
    ScratchFolder folder;
    MgeFixture fixture;
    fixture.Runs({{100, 0x11}, {0, 0}});
    for (int i = 0; i < 150; ++i) WriteFile(folder / ("p" + std::to_string(i) + ".mge"), fixture.Bytes());
    const RunResult run = RunConverter({"--sheet", folder / "sheet.png", folder.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    RgbImage sheet;
    ASSERT_TRUE(ReadRgbPng(folder / "sheet.png", sheet));
    // 150 pictures: 12 columns and 13 rows of 160 x 120 tiles.
    EXPECT_EQ(sheet.width, 8u + 12 * (160 + 8));
    EXPECT_EQ(sheet.height, 8u + 13 * (120 + 22 + 8));
    EXPECT_EQ(RunConverter({"--sheet", folder / "sheet.png", folder.path()}).status, 1)
        << "exists: --force replaces it";
    EXPECT_EQ(RunConverter({"--sheet", folder / "none.png", folder / "missing"}).status, 1);
}

}  // namespace
