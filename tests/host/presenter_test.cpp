// presenter_test.cpp — the presenter table, what the present point hands presenters, and the PNG and dump presenters' files.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/host_failure.h"
#include "platform/host/host_settings.h"
#include "platform/host/machine_binding.h"
#include "platform/host/presenters/dump_layout.h"
#include "platform/host/presenters/present.h"
#include "platform/video_bios.h"
#include "tandy/tandy_adapter.h"
#include "tests/host/bios_call.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/indexed_png.h"

namespace {

TEST(PresenterTable, FindsRowsByName) {
    struct Case {
        const char* setting;
        const char* name;  // nullptr: no presenter
        const char* argument;
    };
    const Case cases[] = {
        {"none", "none", ""},
        {"terminal", "terminal", ""},
        {"png:out.png", "png", "out.png"},
        {"png:a:b.png", "png", "a:b.png"},
        {"png", nullptr, nullptr},
        {"png:", nullptr, nullptr},
        {"none:x", nullptr, nullptr},
        {"nonesuch", nullptr, nullptr},
        {"", nullptr, nullptr},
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

// A presenter that keeps what it is shown; `interval` is its frame interval.
struct Seen {
    FrameMoment moment;
    uint8_t mode;
    uint32_t changes;
    uint8_t border;
};
std::vector<Seen> seen;
int interval = 0;

const Presenter kRecording = {
    "recording",
    nullptr,
    "records",
    0,
    [](const char*) { return true; },
    [] { return interval; },
    [](const AdapterFrame& frame, FrameMoment moment) {
        seen.push_back({moment, frame.mode, frame.changes, frame.border});
    },
    [] { return PresenterKey::kKey; },
    [](const uint8_t*, size_t) { return false; },
    [] { return false; },
    [](const AdapterFrame&) {},
    [] {},
};

class Presenting : public ::testing::Test {
protected:
    void SetUp() override {
        BindMachine(machine);
        seen.clear();
        interval = 0;
    }
    void TearDown() override { Present("none"); }
    // Starts the presenter of a PICVUE_DISPLAY value and presents the test's adapter through it.
    void Present(const std::string& setting) {
        const char* argument = nullptr;
        const Presenter* presenter = FindPresenter(setting.c_str(), &argument);
        ASSERT_NE(presenter, nullptr) << setting;
        ASSERT_TRUE(presenter->start(argument)) << setting;
        StartPresenting(*presenter, machine.adapter);
    }
    // The moments seen since the last call, in order.
    std::vector<FrameMoment> Moments() {
        std::vector<FrameMoment> moments;
        for (const Seen& s : seen) moments.push_back(s.moment);
        seen.clear();
        return moments;
    }
    TandyMachine machine;  // powered on, bound to the host seams
};

TEST_F(Presenting, AModeSetIsOneChangeAndShownBeforeAndAfter) {
    StartPresenting(kRecording, machine.adapter);
    ASSERT_EQ(Moments(), std::vector<FrameMoment>{FrameMoment::kModeSet});  // the power-on screen
    const uint32_t before = PresentedChanges();
    CallBios(0x0008);
    EXPECT_EQ(PresentedChanges(), before + 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].moment, FrameMoment::kModeComing);
    EXPECT_EQ(seen[0].mode, 3);
    EXPECT_EQ(seen[1].moment, FrameMoment::kModeSet);
    EXPECT_EQ(seen[1].mode, 8);
    EXPECT_EQ(seen[1].changes, before + 1);
    seen.clear();
    CallBios(0x0063);  // a mode the adapter does not have: nothing happens
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(PresentedChanges(), before + 1);
}

// While held (the browse putting its next picture up), neither the cleared screen of the mode set
// nor the picture half drawn is shown: letting go shows the finished screen once, as a mode set's.
TEST_F(Presenting, AHeldScreenIsShownOnlyWhenFinished) {
    StartPresenting(kRecording, machine.adapter);
    CallBios(0x0008);
    CallBios(0x0C05, 0, 1, 1);
    seen.clear();
    const uint32_t before = PresentedChanges();
    HoldPresenting(true);
    CallBios(0x0009);           // the next picture's mode: a cleared screen
    CallBios(0x0C07, 0, 2, 2);  // its pixels
    CallBios(0x0C0E, 0, 3, 3);
    EXPECT_TRUE(seen.empty()) << seen.size() << " frames shown while held";
    HoldPresenting(false);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].moment, FrameMoment::kModeSet);
    EXPECT_EQ(seen[0].mode, 9);
    EXPECT_EQ(seen[0].changes, before + 3);
    EXPECT_EQ(PresentedFrame().indices[3 * 320 + 3], 14);
    // Held and let go with no mode set between: a change, shown once.
    seen.clear();
    HoldPresenting(true);
    CallBios(0x0C01, 0, 4, 4);
    HoldPresenting(false);
    EXPECT_EQ(Moments(), std::vector<FrameMoment>{FrameMoment::kChange});
}

TEST_F(Presenting, ChangesAreCountedOnceAndShownAtThePresentersPace) {
    StartPresenting(kRecording, machine.adapter);
    CallBios(0x0008);
    seen.clear();
    const uint32_t before = PresentedChanges();
    CallBios(0x0C05, 0, 1, 1);
    CallBios(0x1000, 0x0102);
    CallBios(0x0D00, 0, 1, 1);  // reading changes nothing
    CallBios(0x0F00);
    EXPECT_EQ(PresentedChanges(), before + 2);
    EXPECT_EQ(Moments(), (std::vector<FrameMoment>{FrameMoment::kChange, FrameMoment::kChange}));

    // A frame interval not yet over since the last frame: changes go on being counted, unshown.
    interval = 3600 * 1000;
    CallBios(0x0C07, 0, 2, 2);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(PresentedChanges(), before + 3);

    // A presenter that takes no frames between: the key wait shows the screen as it stands.
    interval = -1;
    CallBios(0x0B00, 0x0003);
    EXPECT_TRUE(seen.empty());
    int keyboardWaitMs = -1;
    EXPECT_EQ(PresentKeyWait(keyboardWaitMs), PresenterKey::kKey);
    EXPECT_EQ(keyboardWaitMs, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].moment, FrameMoment::kKeyWait);
    EXPECT_EQ(seen[0].border, 3);
    EXPECT_EQ(seen[0].changes, before + 4);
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
    uint32_t physX;  // the pixel's shape on a 4:3 screen, in pHYs: pixels per unit across and down
    uint32_t physY;
};

class PngPresenter : public Presenting, public ::testing::WithParamInterface<PngCase> {};

void PrintTo(const PngCase& c, std::ostream* out) {
    *out << "mode " << c.mode << ", colour " << int(c.colour) << " at " << c.x << " " << c.y;
}

TEST_P(PngPresenter, WritesPaletteIndicesAndRegisterColoursAtTheKeyWait) {
    const PngCase& c = GetParam();
    const std::string path = "/tmp/picvue-presenter-" + std::to_string(getpid()) + ".png";
    std::remove(path.c_str());
    ASSERT_NO_FATAL_FAILURE(Present("png:" + path));
    int keyboardWaitMs = 0;
    PresentKeyWait(keyboardWaitMs);  // text mode: nothing written
    EXPECT_NE(access(path.c_str(), F_OK), 0);

    CallBios(c.mode);
    CallBios(static_cast<uint16_t>(0x0C00 | c.colour), 0, c.x, c.y);
    CallBios(0x1000, 0x0C00);  // register 0 shows colour 12
    CallBios(0x1000, 0x0E03);  // register 3 shows colour 14
    EXPECT_EQ(PresentKeyWait(keyboardWaitMs), PresenterKey::kUseKeyboard);

    IndexedPng image;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(path, image, error)) << error;
    EXPECT_EQ(image.width, static_cast<uint32_t>(c.width));
    EXPECT_EQ(image.height, 200u);
    EXPECT_EQ(image.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(image.bitDepth, 8);
    EXPECT_TRUE(image.hasPhys);
    EXPECT_EQ(image.physX, c.physX);
    EXPECT_EQ(image.physY, c.physY);
    EXPECT_EQ(image.physUnit, 0);  // unit unknown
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
    PresentEnd();
    IndexedPng last;
    ASSERT_TRUE(ReadIndexedPng(path, last, error)) << error;
    EXPECT_EQ(last.indices[0], 1);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Modes, PngPresenter,
                         // Mode 8's pixel is 5 wide and 3 tall, mode 9's 5 and 6, mode 10's 5 and 12.
                         ::testing::Values(PngCase{8, 160, 159, 199, 9, 3, 5}, PngCase{9, 320, 200, 100, 15, 6, 5},
                                           PngCase{10, 640, 637, 3, 0x0E, 12, 5}),
                         picvue::test::PrintedAsPhrase());

// PICVUE_PNG_SHAPE=square: each display pixel becomes a whole block of square pixels, the screen
// exactly 4:3, in the same palette, with pHYs 1:1.
struct SquareCase {
    uint16_t mode;
    uint16_t x;
    uint16_t y;
    uint8_t colour;
    uint32_t width;  // the PNG's size
    uint32_t height;
};

class SquarePngPresenter : public Presenting, public ::testing::WithParamInterface<SquareCase> {
protected:
    void TearDown() override {
        Presenting::TearDown();
        UseHostSettings(HostSettings{});
    }
};

void PrintTo(const SquareCase& c, std::ostream* out) { *out << "mode " << c.mode << " at " << c.x << " " << c.y; }

TEST_P(SquarePngPresenter, EnlargesEachPixelToAWholeBlockAtFourByThree) {
    const SquareCase& c = GetParam();
    HostSettings settings;
    settings.squarePng = true;
    UseHostSettings(settings);
    const std::string path = "/tmp/picvue-square-" + std::to_string(getpid()) + ".png";
    std::remove(path.c_str());
    ASSERT_NO_FATAL_FAILURE(Present("png:" + path));
    CallBios(c.mode);
    CallBios(static_cast<uint16_t>(0x0C00 | c.colour), 0, c.x, c.y);
    CallBios(0x1000, 0x0C00);  // register 0 shows colour 12
    int keyboardWaitMs = 0;
    PresentKeyWait(keyboardWaitMs);

    IndexedPng image;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(path, image, error)) << error;
    std::remove(path.c_str());
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    EXPECT_EQ(image.width * 3, image.height * 4);
    EXPECT_TRUE(image.hasPhys);
    EXPECT_EQ(image.physX, image.physY);
    ASSERT_EQ(image.palette.size(), 16u);
    EXPECT_EQ(image.palette[0], 0xFF5555u);
    const uint32_t across = c.width / FindGraphicsMode(static_cast<uint8_t>(c.mode))->width;
    const uint32_t down = c.height / 200;
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            const bool plotted = x / across == c.x && y / down == c.y;
            ASSERT_EQ(image.at(x, y), plotted ? c.colour : 0) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SquarePngPresenter,
                         // Mode 8's pixel 5 x 3 square pixels, mode 9's 5 x 6, mode 10's 5 x 12.
                         ::testing::Values(SquareCase{8, 159, 199, 9, 800, 600}, SquareCase{8, 0, 1, 15, 800, 600},
                                           SquareCase{9, 200, 100, 15, 1600, 1200},
                                           SquareCase{10, 637, 3, 3, 3200, 2400}),
                         picvue::test::PrintedAsPhrase());

TEST_F(Presenting, PngPresenterRefusesAFileItCannotWriteAtStart) {
    const char* argument = nullptr;
    for (const std::string& setting : {std::string("png:/nonexistent-dir/x.png"), std::string("png:/tmp")}) {
        const Presenter* presenter = FindPresenter(setting.c_str(), &argument);
        ASSERT_NE(presenter, nullptr);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(presenter->start(argument)) << setting;
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(error.rfind("picvue: PICVUE_DISPLAY=png: cannot write " + setting.substr(4) + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    }
}

TEST_F(Presenting, PngPresenterReportsAFileItCannotWriteAndTheRunFails) {
    const std::string folder = "/tmp/picvue-png-gone-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_NO_FATAL_FAILURE(Present("png:" + folder + "/x.png"));
    rmdir(folder.c_str());  // gone before the screen is written
    CallBios(0x0008);
    testing::internal::CaptureStderr();
    int keyboardWaitMs = 0;
    PresentKeyWait(keyboardWaitMs);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error.rfind("picvue: PICVUE_DISPLAY=png: cannot write " + folder + "/x.png: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1);
    EXPECT_TRUE(HostFailureReported());
}

// The dump holds the graphics screen the program left: the one a text mode replaced, else the last.
struct DumpCase {
    bool textModeAfter;
    uint8_t reason;
};

class DumpPresenter : public Presenting, public ::testing::WithParamInterface<DumpCase> {};

void PrintTo(const DumpCase& c, std::ostream* out) {
    *out << (c.textModeAfter ? "a text mode set after the picture" : "the end in the graphics mode");
}

TEST_P(DumpPresenter, WritesTheGraphicsScreenTheProgramLeft) {
    const std::string path = "/tmp/picvue-dump-" + std::to_string(getpid()) + ".dump";
    ASSERT_NO_FATAL_FAILURE(Present("dump:" + path));
    CallBios(0x0008);
    CallBios(0x0C0B, 0, 3, 1);  // pixel (3, 1): line 0 of bank 1, low nibble of byte 1
    CallBios(0x1000, 0x0E02);   // register 2 shows colour 14
    CallBios(0x0B00, 0x0006);   // border 6
    if (GetParam().textModeAfter) {
        CallBios(0x0003);
        CallBios(0x0941, 0x0007, 1);  // text written after it is not in the dump
    }
    PresentEnd();
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::remove(path.c_str());
    ASSERT_EQ(bytes.size(), kDumpMemorySize + sizeof(DumpTrailer));
    EXPECT_EQ(bytes[0x2001], 0x0B);
    EXPECT_EQ(bytes[0], 0);
    DumpTrailer trailer;
    std::memcpy(&trailer, bytes.data() + kDumpMemorySize, sizeof trailer);
    EXPECT_EQ(std::memcmp(trailer.magic, "PVDUMP1", 8), 0);
    EXPECT_EQ(trailer.video.palette[2], 14);
    EXPECT_EQ(trailer.video.palette[3], 3);
    EXPECT_EQ(trailer.video.border, 6);
    EXPECT_EQ(trailer.video.mode, 8);
    EXPECT_EQ(trailer.video.reason, GetParam().reason);
    EXPECT_EQ(trailer.video.paletteSet[2], 0);  // what only the harness records stays 0
    EXPECT_EQ(trailer.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, DumpPresenter,
                         ::testing::Values(DumpCase{true, kDumpTakenAtTextMode}, DumpCase{false, kDumpTakenAtEnd}),
                         picvue::test::PrintedAsPhrase());

}  // namespace
