// presenter_test.cpp — the presenter table, what presenters are told, and the PNG presenter's files.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/video_bios.h"
#include "tests/host/bios_call.h"
#include "platform/host/presenters/presenter.h"
#include "tandy/tandy_adapter.h"
#include "tests/support/case_name.h"
#include "tests/support/indexed_png.h"

namespace {

TEST(PresenterTable, FindsRowsByName) {
    struct Case {
        const char* setting;
        const char* name;  // nullptr: no presenter
        const char* argument;
    };
    const Case cases[] = {
        {"none", "none", ""},          {"terminal", "terminal", ""}, {"png:out.png", "png", "out.png"},
        {"png:a:b.png", "png", "a:b.png"}, {"png", nullptr, nullptr},   {"png:", nullptr, nullptr},
        {"none:x", nullptr, nullptr},  {"nonesuch", nullptr, nullptr}, {"", nullptr, nullptr},
        {"NONE", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* argument = nullptr;
        const Presenter* presenter = FindPresenter(c.setting, &argument);
        if (c.name == nullptr) {
            EXPECT_EQ(presenter, nullptr) << c.setting;
            continue;
        }
        ASSERT_NE(presenter, nullptr) << c.setting;
        EXPECT_STREQ(presenter->name, c.name);
        EXPECT_STREQ(argument, c.argument);
    }
}

// A presenter that counts what it is told.
struct Counts {
    int modes = 0;
    int displays = 0;
    int waits = 0;
    uint8_t lastMode = 0;
} counts;

const Presenter kCounting = {
    "counting", nullptr, "counts",
    [](const char*) { return true; },
    [](const TandyAdapter& a) { ++counts.modes; counts.lastMode = a.mode; },
    [](const TandyAdapter&) { ++counts.displays; },
    [](const TandyAdapter&) { ++counts.waits; return PresenterKey::kKey; },
    [](const uint8_t*, size_t) { return false; },
    [] { return false; },
    [](const TandyAdapter&, PresenterEnding) {},
};

class Presenting : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTandyAdapter(HostAdapter());
        counts = {};
    }
    void TearDown() override {
        const char* argument = nullptr;
        SetActivePresenter(*FindPresenter("none", &argument));
    }
};

TEST_F(Presenting, TheActivePresenterHearsOfModeAndDisplayChanges) {
    SetActivePresenter(kCounting);
    const uint32_t before = HostAdapter().changes;
    CallBios(0x0008);
    EXPECT_EQ(counts.modes, 1);
    EXPECT_EQ(counts.lastMode, 8);
    const int afterMode = counts.displays;
    CallBios(0x0C05, 0, 1, 1);
    CallBios(0x1000, 0x0102);
    CallBios(0x0D00, 0, 1, 1);  // reading changes nothing
    CallBios(0x0F00);
    EXPECT_EQ(counts.displays - afterMode, 2);
    EXPECT_EQ(counts.modes, 1);
    EXPECT_GT(HostAdapter().changes, before);
}

// The channels of a palette entry read back as 0xRRGGBB.
uint32_t Red(uint32_t rgb) { return rgb >> 16; }
uint32_t Green(uint32_t rgb) { return (rgb >> 8) & 0xFF; }
uint32_t Blue(uint32_t rgb) { return rgb & 0xFF; }

struct PngCase {
    uint16_t mode;
    int width;
    uint16_t x;
    uint16_t y;
    uint8_t colour;  // as plotted; the mode masks it
};

class PngPresenter : public Presenting, public ::testing::WithParamInterface<PngCase> {};

void PrintTo(const PngCase& c, std::ostream* out) {
    *out << "mode " << c.mode << ", colour " << int(c.colour) << " at " << c.x << " " << c.y;
}

TEST_P(PngPresenter, WritesPaletteIndicesAndRegisterColoursAtTheKeyWait) {
    const PngCase& c = GetParam();
    const std::string path = "/tmp/picvue-presenter-" + std::to_string(getpid()) + ".png";
    std::remove(path.c_str());
    const std::string setting = "png:" + path;
    const char* argument = nullptr;
    const Presenter* png = FindPresenter(setting.c_str(), &argument);
    ASSERT_NE(png, nullptr);
    ASSERT_TRUE(png->start(argument));
    SetActivePresenter(*png);
    png->keyWait(HostAdapter());  // text mode: nothing written
    EXPECT_NE(access(path.c_str(), F_OK), 0);

    CallBios(c.mode);
    CallBios(static_cast<uint16_t>(0x0C00 | c.colour), 0, c.x, c.y);
    CallBios(0x1000, 0x0C00);  // register 0 shows colour 12
    CallBios(0x1000, 0x0E03);  // register 3 shows colour 14
    EXPECT_EQ(png->keyWait(HostAdapter()), PresenterKey::kUseKeyboard);

    IndexedPng image;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(path, image, error)) << error;
    EXPECT_EQ(image.width, static_cast<uint32_t>(c.width));
    EXPECT_EQ(image.height, 200u);
    EXPECT_EQ(image.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(image.bitDepth, 8);
    ASSERT_EQ(image.palette.size(), 16u);
    EXPECT_EQ(Red(image.palette[0]), 0xFFu);  // colour 12: FF5555
    EXPECT_EQ(Green(image.palette[0]), 0x55u);
    EXPECT_EQ(Blue(image.palette[3]), 0x55u);  // colour 14: FFFF55
    EXPECT_EQ(Red(image.palette[5]), 0xAAu);   // colour 5: AA00AA
    EXPECT_EQ(Blue(image.palette[5]), 0xAAu);
    const uint8_t expected = c.colour & FindGraphicsMode(static_cast<uint8_t>(c.mode))->colourMask;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < c.width; ++x) {
            ASSERT_EQ(image.indices[static_cast<size_t>(y) * c.width + x], x == c.x && y == c.y ? expected : 0)
                << x << "," << y;
        }
    }

    // Ending in graphics mode writes the screen as it then stands.
    CallBios(static_cast<uint16_t>(0x0C01), 0, 0, 0);
    png->end(HostAdapter(), PresenterEnding::kExit);
    IndexedPng last;
    ASSERT_TRUE(ReadIndexedPng(path, last, error)) << error;
    EXPECT_EQ(last.indices[0], 1);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Modes, PngPresenter,
                         ::testing::Values(PngCase{8, 160, 159, 199, 9}, PngCase{9, 320, 200, 100, 15},
                                           PngCase{10, 640, 637, 3, 0x0E}),
                         picvue::test::PrintedAsPhrase());

TEST_F(Presenting, PngPresenterReportsAFileItCannotWrite) {
    const char* argument = nullptr;
    const Presenter* png = FindPresenter("png:/nonexistent-dir/x.png", &argument);
    ASSERT_NE(png, nullptr);
    ASSERT_TRUE(png->start(argument));
    CallBios(0x0008);
    testing::internal::CaptureStderr();
    png->keyWait(HostAdapter());
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("cannot write /nonexistent-dir/x.png"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1);
}

}  // namespace
