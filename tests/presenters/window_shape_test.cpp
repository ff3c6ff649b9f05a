// window_shape_test.cpp — picvue's window under Xvfb: the whole-number scale, full screen at the screen's size, the browse's keys and title, the native look's pixels.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/presenters/window_fixture.h"
#include "tests/presenters/window_frames.h"
#include "tests/support/indexed_png.h"

#ifndef PICVUE_VIEWER
#error "PICVUE_VIEWER names the picvue binary"
#endif

namespace {

class WindowShapeTest : public WindowViewTest {
protected:
    // Starts the viewer with `environment` added; the id of its window, once it shows (and, with
    // `title`, once its title begins so).
    std::string StartViewer(const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
                            const std::string& title = "") {
        std::vector<std::string> all = {"DISPLAY=" + server_.display(), "PICVUE_DISPLAY=window",
                                        "LSAN_OPTIONS=suppressions=" + WriteLeakSuppressions()};
        all.insert(all.end(), environment.begin(), environment.end());
        std::vector<std::string> argv = {PICVUE_VIEWER};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        viewer_ = StartProgram(argv, all, directory_, directory_ + "/output.txt", &input_);
        // Found by its class (the program's name): a search by name reads only titles in ASCII.
        std::string window = Run({FindProgram("timeout"), "20", FindProgram("xdotool"), "search", "--sync",
                                  "--onlyvisible", "--class", "picvue"});
        window = window.substr(0, window.find('\n'));
        if (!window.empty() && !title.empty() && !TitleBegins(window, title)) return "";
        return window;
    }

    // Polls the window's title (_NET_WM_NAME, what a window manager shows, UTF-8) until it begins
    // with `text`, at most a few seconds; `seen` keeps the last title read.
    bool TitleBegins(const std::string& window, const std::string& text, std::string* seen = nullptr) {
        std::string title;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            title = Run({FindProgram("xdotool"), "getwindowname", window});
            if (title.rfind(text, 0) == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        if (seen != nullptr) *seen = title;
        return title.rfind(text, 0) == 0;
    }

    // A screenshot of the window as soon as `check` holds of it, at most a few seconds on.
    template <typename Check>
    bool ShotWhen(const std::string& window, Screenshot& shot, Check check) {
        const std::string path = directory_ + "/shot.ppm";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            Run({FindProgram("import"), "-window", window, "-depth", "8", "ppm:" + path});
            if (ReadPpm(path, shot) && check(shot)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    void EndWithAKey(const std::string& window) { EndWithKey(window, "q"); }

    // The folder pics of two pictures to browse: BANDS named `first`, the SUNSET sample `second`.
    void MakeTwoPictureFolder(const std::string& first, const std::string& second) {
        std::filesystem::create_directory(directory_ + "/pics");
        std::filesystem::copy_file(directory_ + "/BANDS.MGE", directory_ + "/pics/" + first);
        std::filesystem::copy_file(std::string(SAMPLES_DIRECTORY) + "/SUNSET.MGE", directory_ + "/pics/" + second);
    }
};

// In a window of 1000 x 700, the whole-number scale gives each mode 8 pixel 5 x 3 window pixels:
// the picture exactly 800 x 600 (4:3) from (100, 50), on the border colour.
// The whole-number scale in a 1000 x 700 window, `statusLine` rows of which the browse's caption
// takes along the bottom: mode 8 at 5 x 3 window pixels a pixel, centred in the rest.
bool ShowsWholeScale(const Screenshot& shot, int statusLine = 0) {
    if (shot.width != 1000 || shot.height != 700) return false;
    const int top = (700 - statusLine - 600) / 2;
    for (int py = 8; py < 200; py += 13) {
        for (int px = 0; px < 160; px += 7) {
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = 0; dx < 5; ++dx) {
                    if (shot.At(100 + 5 * px + dx, top + 3 * py + dy) != TandyColourRgb(BandColour(px, py)))
                        return false;
                }
            }
        }
    }
    return shot.At(99, 350) == 0 && shot.At(900, 350) == 0 && shot.At(500, top - 1) == 0 &&
           shot.At(500, top + 600) == 0;
}

TEST_F(WindowShapeTest, TheWholeScaleSettingGivesEveryPixelTheSameSize) {
    const std::string window = StartViewer({"PICVUE_SCALE=whole"}, {"BANDS"});
    ASSERT_FALSE(window.empty()) << "no picvue window appeared";
    Run({FindProgram("xdotool"), "windowmove", "--sync", window, "0", "0"});
    Run({FindProgram("xdotool"), "windowsize", "--sync", window, "1000", "700"});
    Screenshot shot;
    EXPECT_TRUE(ShotWhen(window, shot, [](const Screenshot& s) { return ShowsWholeScale(s); }))
        << "window " << shot.width << "x" << shot.height;
    EndWithAKey(window);
}

TEST_F(WindowShapeTest, FullScreenTakesTheWholeScreen) {
    // No window manager: the window is full screen only if it is made at the screen's size.
    const std::string window = StartViewer({"PICVUE_FULLSCREEN=1"}, {"BANDS"});
    ASSERT_FALSE(window.empty()) << "no picvue window appeared";
    Screenshot shot;
    EXPECT_TRUE(ShotWhen(window, shot, [](const Screenshot& s) { return s.width == 1024 && s.height == 768; }))
        << "window " << shot.width << "x" << shot.height;
    ExpectWindowShowsThePicture(window, "full screen");
    EndWithAKey(window);
}

TEST_F(WindowShapeTest, TheBrowseKeysWorkInTheWindowAndItsTitleTellsThePicture) {
    MakeTwoPictureFolder("a first picture.mge", "b second picture.mge");
    const std::string window = StartViewer({}, {"pics"}, "picvue: 1/2 [tandy] a first picture.mge \xE2\x80\x94 BANDS");
    ASSERT_FALSE(window.empty()) << "no window titled for the first picture";
    ExpectWindowShowsThePicture(window, "the first picture", true);
    for (const auto& [key, title] : {std::pair{"Right", "picvue: 2/2 [tandy] b second picture.mge \xE2\x80\x94 SUNSET"},
                                     std::pair{"Home", "picvue: 1/2 [tandy] a first picture.mge"},
                                     std::pair{"End", "picvue: 2/2 [tandy] b second"},
                                     std::pair{"Tab", "picvue: 2/2 [native] b second picture.mge"},
                                     std::pair{"Tab", "picvue: 2/2 [tandy] b second picture.mge"},
                                     std::pair{"Left", "picvue: 1/2 [tandy] a first"}}) {
        PressKey(window, key);
        std::string seen;
        EXPECT_TRUE(TitleBegins(window, title, &seen)) << "after " << key << " the title is " << seen;
    }
    ExpectWindowShowsThePicture(window, "the first picture again", true);
    // The scale key: the whole-number scale, and back to as large as fits.
    Run({FindProgram("xdotool"), "windowmove", "--sync", window, "0", "0"});
    Run({FindProgram("xdotool"), "windowsize", "--sync", window, "1000", "700"});
    ExpectWindowShowsThePicture(window, "as large as fits in 1000 x 700", true);
    PressKey(window, "i");
    Screenshot shot;
    EXPECT_TRUE(ShotWhen(window, shot, [](const Screenshot& s) { return ShowsWholeScale(s, 10); }))
        << "window " << shot.width << "x" << shot.height;
    Run({FindProgram("xdotool"), "key", "i"});
    ExpectWindowShowsThePicture(window, "as large as fits again", true);
    EndWithAKey(window);
}

// Stepping between two pictures, every frame the X server gives of the window is the one picture
// or the other: never the cleared black screen of the mode set before the next picture.
TEST_F(WindowShapeTest, NoBlackFrameBetweenPictures) {
    MakeTwoPictureFolder("a bands.mge", "b sunset.mge");
    const std::string window = StartViewer({}, {"pics"}, "picvue: 1/2 [tandy] a bands.mge");
    ASSERT_FALSE(window.empty()) << "no window titled for the first picture";
    ExpectWindowShowsThePicture(window, "the first picture", true);
    int x = 0, y = 0;
    Place(800, 590, 20, 50, x, y);  // in the first band, above the status line
    WindowFrames frames(server_.display(), std::stoul(window), x, y, TandyColourRgb(BandColour(20, 50)));
    Run({FindProgram("xdotool"), "mousemove", "--window", window, "20", "20"});
    for (int step = 0; step < 10; ++step) {
        for (const char* key : {"Right", "Left"}) {
            Run({FindProgram("xdotool"), "key", key});
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
        }
    }
    const FrameCount count = frames.Stop();
    RecordProperty("frames", std::to_string(count.frames));
    EXPECT_EQ(count.black, 0) << "of " << count.frames << " frames";
    // Both pictures were caught: the frames were taken while the pictures changed.
    EXPECT_GT(count.first, 0) << "of " << count.frames << " frames";
    EXPECT_GT(count.other, 0) << "of " << count.frames << " frames";
    EndWithAKey(window);
}

}  // namespace

namespace {

TEST_F(WindowShapeTest, TheNativeLookShowsTheConvertersPixels) {
    std::filesystem::copy_file(std::string(SAMPLES_DIRECTORY) + "/CARD320.MGE", directory_ + "/card of 320 pixels.mge");
    ProgramRun convert;
    convert.arguments = {"-q", "--look", "native", "-o", directory_, directory_ + "/card of 320 pixels.mge"};
    ASSERT_EQ(RunProgram(MGECONV_BINARY, convert).exitCode, 0);
    IndexedPng native;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(directory_ + "/card of 320 pixels.png", native, error)) << error;
    ASSERT_EQ(native.width, 320u);

    const std::string window = StartViewer({"PICVUE_LOOK=native", "PICVUE_SCALE=whole"}, {"card of 320 pixels.mge"},
                                           "picvue: 1/1 [native] card of 320 pixels.mge");
    ASSERT_FALSE(window.empty()) << "no window titled for the native look";
    Run({FindProgram("xdotool"), "windowmove", "--sync", window, "0", "0"});
    Run({FindProgram("xdotool"), "windowsize", "--sync", window, "800", "600"});
    // A whole-number scale of 320 x 200 that keeps 4:3 is 1600 x 1200 at the least: in 800 x 600
    // the screen is fitted, each pixel 2.5 x 3, and the title says so.
    std::string title;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const std::string note = " (whole scale does not fit: fitted)";
    do {
        title = Run({FindProgram("xdotool"), "getwindowname", window});
        title = title.substr(0, title.find('\n'));
        if (title.size() > note.size() && title.compare(title.size() - note.size(), note.size(), note) == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(title, "picvue: 1/1 [native] card of 320 pixels.mge \xE2\x80\x94 TEST CARD 320" + note);
    Screenshot shot;
    std::string problem;
    const bool shown = ShotWhen(window, shot, [&](const Screenshot& s) {
        if (s.width != 800 || s.height != 600) return false;
        // The screen fitted at 4:3 above the status line's 10 rows: 786 x 590 from column 7.
        const double height = 590, width = height * 4 / 3, left = (800 - width) / 2;
        for (uint32_t y = 0; y < 200; y += 3) {
            for (uint32_t x = 0; x < 320; x += 3) {
                const uint32_t expected = native.palette[native.at(x, y)];
                const uint32_t seen =
                    s.At(static_cast<int>(left + (x + 0.5) * width / 320), static_cast<int>((y + 0.5) * height / 200));
                if (seen != expected) {
                    problem = "pixel " + std::to_string(x) + "," + std::to_string(y);
                    return false;
                }
            }
        }
        return true;
    });
    EXPECT_TRUE(shown) << problem << " (window " << shot.width << "x" << shot.height << ")";
    EndWithAKey(window);
}

}  // namespace
