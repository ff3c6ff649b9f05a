// window_view_test.cpp — picvue with PICVUE_DISPLAY=window under Xvfb: the window's picture, its 4:3 frame, and a key or the window's close that ends the run.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/presenter_fixture.h"
#include "tests/presenters/window_close_button.h"
#include "tests/support/run_program.h"
#include "tests/support/viewer_texts.h"

#ifndef PICVUE_VIEWER
#error "PICVUE_VIEWER names the picvue binary"
#endif

namespace {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        return rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2];
    }
};

bool ReadPpm(const std::string& path, Screenshot& shot) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    file >> magic >> shot.width >> shot.height >> maximum;
    if (!file || magic != "P6" || maximum != 255 || shot.width <= 0 || shot.height <= 0) return false;
    file.get();
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
    file.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
    return static_cast<size_t>(file.gcount()) == shot.rgb.size();
}

// An X server of our own on a display number it picks itself.
class XServer {
  public:
    bool Start() {
        int ends[2];
        if (pipe(ends) != 0) return false;
        const std::string xvfb = FindProgram("Xvfb");
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        std::string number;
        pollfd entry{ends[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&entry, 1, 20000) > 0) {
            char buffer[16];
            const ssize_t got = read(ends[0], buffer, sizeof buffer);
            if (got <= 0) break;
            number.append(buffer, static_cast<size_t>(got));
        }
        close(ends[0]);
        if (number.empty() || number.find('\n') == std::string::npos) return false;
        display_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    ~XServer() { StopProgram(pid_); }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Expectation {
    std::string what;
    int x, y;  // in the window
    uint32_t rgb;
};

// Where picture pixel (px, py) lands, its centre, in a window of width x height that shows the
// picture as a 4:3 frame as large as fits, centred.
void Place(int width, int height, double px, double py, int& x, int& y) {
    double frameWidth = width;
    double frameHeight = width * 3.0 / 4.0;
    if (frameHeight > height) {
        frameHeight = height;
        frameWidth = height * 4.0 / 3.0;
    }
    const double left = (width - frameWidth) / 2;
    const double top = (height - frameHeight) / 2;
    x = static_cast<int>(std::floor(left + (px + 0.5) * frameWidth / 160));
    y = static_cast<int>(std::floor(top + (py + 0.5) * frameHeight / 200));
}

// What a window of width x height shows at a few telling points: the bands, the title bar's
// rule, the picture's corners, and the border colour (black) outside the 4:3 frame.
std::vector<Expectation> Expectations(int width, int height) {
    std::vector<Expectation> expected;
    auto picture = [&](const std::string& what, int px, int py, uint32_t rgb) {
        int x, y;
        Place(width, height, px, py, x, y);
        expected.push_back({what, x, y, rgb});
    };
    for (int band = 0; band < 4; ++band) {
        for (const int py : {50, 150}) {
            picture("band " + std::to_string(band) + " row " + std::to_string(py), band * 40 + 20, py,
                    TandyColourRgb(BandColour(band * 40 + 20, py)));
        }
    }
    picture("title rule", 4, 3, TandyColourRgb(15));
    picture("title band", 4, 4, TandyColourRgb(0));
    picture("top left", 0, 8, TandyColourRgb(BandColour(0, 8)));
    picture("top right", 159, 8, TandyColourRgb(BandColour(159, 8)));
    picture("bottom left", 0, 199, TandyColourRgb(BandColour(0, 199)));
    picture("bottom right", 159, 199, TandyColourRgb(BandColour(159, 199)));
    int left, top, right, bottom;
    Place(width, height, -0.5, -0.5, left, top);
    Place(width, height, 159.5, 199.5, right, bottom);
    if (left >= 3) {
        expected.push_back({"border left", left - 3, height / 2, 0x000000});
        expected.push_back({"border right", right + 2, height / 2, 0x000000});
    }
    if (top >= 3) {
        expected.push_back({"border above", width / 2, top - 3, 0x000000});
        expected.push_back({"border below", width / 2, bottom + 2, 0x000000});
    }
    return expected;
}

class WindowViewTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            if (FindProgram(tool).empty()) {
                GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool, imagemagick)";
            }
        }
        directory_ = MakeTemporaryDirectory();
        ASSERT_FALSE(directory_.empty());
        WriteBandPicture(directory_);
        ASSERT_TRUE(server_.Start()) << "Xvfb did not start";
    }
    void TearDown() override {
        StopProgram(viewer_);
        if (input_ >= 0) close(input_);
        if (!directory_.empty()) std::filesystem::remove_all(directory_);
    }

    // The display libraries (SDL, X11, D-Bus) keep some memory to the end of the process; the
    // sanitizer's leak report on it is not this program's.
    std::string WriteLeakSuppressions() {
        const std::string path = directory_ + "/lsan.supp";
        std::ofstream(path) << "leak:libX11\nleak:libSDL2\nleak:libxcb\nleak:libdbus\nleak:libGLX\nleak:libEGL\n";
        return path;
    }

    // Runs a tool on the test's X server to its end; its standard output.
    std::string Run(const std::vector<std::string>& command) {
        ProgramRun run;
        run.arguments.assign(command.begin() + 1, command.end());
        run.environment = {{"DISPLAY", server_.display()}};
        return RunProgram(command.front(), run, 20).out;
    }

    // Takes screenshots of the window until it shows what a window of its size should, or a
    // few seconds have passed; reports the points that differ.
    void ExpectWindowShowsThePicture(const std::string& window, const std::string& what) {
        SCOPED_TRACE(what);
        const std::string shotPath = directory_ + "/shot.ppm";
        std::vector<std::string> problems;
        Screenshot shot;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            problems.clear();
            Run({FindProgram("import"), "-window", window, "-depth", "8", "ppm:" + shotPath});
            if (!ReadPpm(shotPath, shot)) {
                problems.push_back("no screenshot");
                continue;
            }
            for (const Expectation& point : Expectations(shot.width, shot.height)) {
                if (point.x < 0 || point.y < 0 || point.x >= shot.width || point.y >= shot.height) {
                    problems.push_back(point.what + ": outside the window");
                    continue;
                }
                const uint32_t seen = shot.At(point.x, point.y);
                if (seen != point.rgb) {
                    char line[160];
                    std::snprintf(line, sizeof line, "%s at (%d,%d): %06X, expected %06X", point.what.c_str(), point.x,
                                  point.y, seen, point.rgb);
                    problems.push_back(line);
                }
            }
            if (problems.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (std::chrono::steady_clock::now() < deadline);
        for (const std::string& problem : problems) ADD_FAILURE() << problem << " (window " << shot.width << "x" << shot.height << ")";
    }

    // What the viewer has written to standard output so far.
    std::string Output() const {
        std::ifstream output(directory_ + "/output.txt", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    }

    XServer server_;
    std::string directory_;
    pid_t viewer_ = -1;
    int input_ = -1;
};

TEST_F(WindowViewTest, ShowsThePictureIn43AndEndsOnAKey) {
    const std::string suppressions = WriteLeakSuppressions();
    // Standard input is a pipe that says nothing: the key has to come from the window.
    viewer_ = StartProgram({PICVUE_VIEWER, "BANDS"},
                           {"DISPLAY=" + server_.display(), "PICVUE_DISPLAY=window", "LSAN_OPTIONS=suppressions=" + suppressions},
                           directory_, directory_ + "/output.txt", &input_);
    ASSERT_GT(viewer_, 0);

    std::string window = Run({FindProgram("timeout"), "20", FindProgram("xdotool"), "search", "--sync", "--onlyvisible",
                              "--name", "^picvue$"});
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << "no picvue window appeared";

    ExpectWindowShowsThePicture(window, "as opened");
    // Resizable, and the picture keeps its 4:3 frame on the border colour. (A screenshot shows
    // only what lies on the screen: the window goes to the top left first.)
    Run({FindProgram("xdotool"), "windowmove", "--sync", window, "0", "0"});
    Run({FindProgram("xdotool"), "windowsize", "--sync", window, "1000", "500"});
    ExpectWindowShowsThePicture(window, "wide");
    Run({FindProgram("xdotool"), "windowsize", "--sync", window, "600", "700"});
    ExpectWindowShowsThePicture(window, "tall");

    // A key in the window ends the wait, and the program ends with exit code 0.
    int status = 0;
    bool ended = false;
    for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
        Run({FindProgram("xdotool"), "mousemove", "--window", window, "20", "20"});
        Run({FindProgram("xdotool"), "key", "space"});
        ended = WaitForExit(viewer_, 3, status);
    }
    ASSERT_TRUE(ended) << "picvue did not end after the key";
    viewer_ = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream output(directory_ + "/output.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "\a");  // the bell before the key wait, and nothing else
}

}  // namespace

namespace {

TEST_F(WindowViewTest, KeyboardInputRedirectedFromAFileStillEndsTheWait) {
    // Input from /dev/null is input at its end: the key wait ends the program at once, window or not.
    const std::string suppressions = WriteLeakSuppressions();
    viewer_ = StartProgram({PICVUE_VIEWER, "BANDS"},
                           {"DISPLAY=" + server_.display(), "PICVUE_DISPLAY=window", "LSAN_OPTIONS=suppressions=" + suppressions},
                           directory_, directory_ + "/output.txt");
    int status = 0;
    ASSERT_TRUE(WaitForExit(viewer_, 20, status)) << "picvue waited for a key from the window";
    viewer_ = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

namespace {

// Closing the window during the key wait, with the picture's close at the end working or failing
// on purpose: a failing close writes its line, which shows that the program went on past the wait
// as after a key (it restores the video mode, then closes the file).
struct CloseCase {
    const char* name;
    std::vector<std::string> environment;
    std::string output;  // standard output, the bell included
};

const CloseCase kCloseCases[] = {
    {"FileClosesWell", {}, kBell},
    // The first close is the existence test's; the second is the picture file's, at the end.
    {"FinalCloseFails", {"PICVUE_FAULT=close@2:5"}, std::string(kBell) + UnknownErrorLine(75)},
};

void PrintTo(const CloseCase& close, std::ostream* out) { *out << close.name; }

class WindowCloseTest : public WindowViewTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(WindowCloseTest, ClosingTheWindowDuringTheWaitIsTheKey) {
    const std::string suppressions = WriteLeakSuppressions();
    std::vector<std::string> environment = {"DISPLAY=" + server_.display(), "PICVUE_DISPLAY=window",
                                            "LSAN_OPTIONS=suppressions=" + suppressions};
    environment.insert(environment.end(), GetParam().environment.begin(), GetParam().environment.end());
    // Standard input is a pipe that says nothing: only the window can end the wait.
    viewer_ = StartProgram({PICVUE_VIEWER, "BANDS"}, environment, directory_, directory_ + "/output.txt", &input_);
    ASSERT_GT(viewer_, 0);
    // The bell goes out just before the key wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Output().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(Output(), kBell) << "picvue did not come to its key wait";

    ASSERT_TRUE(PressWindowCloseButton(server_.display(), viewer_, 20)) << "no picvue window to close";
    // The close is the key: the program ends by itself with exit code 0.
    int status = 0;
    ASSERT_TRUE(WaitForExit(viewer_, 20, status)) << "picvue did not end after its window was closed";
    viewer_ = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Output(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Closes, WindowCloseTest, testing::ValuesIn(kCloseCases),
                         [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class WindowShapeTest : public WindowViewTest {
  protected:
    // Starts the viewer on BANDS with `environment` added; the id of its window, once it shows.
    std::string StartViewer(const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
                            const std::string& title = "^picvue$") {
        std::vector<std::string> all = {"DISPLAY=" + server_.display(), "PICVUE_DISPLAY=window",
                                        "LSAN_OPTIONS=suppressions=" + WriteLeakSuppressions()};
        all.insert(all.end(), environment.begin(), environment.end());
        std::vector<std::string> argv = {PICVUE_VIEWER};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        viewer_ = StartProgram(argv, all, directory_, directory_ + "/output.txt", &input_);
        std::string window = Run({FindProgram("timeout"), "20", FindProgram("xdotool"), "search", "--sync",
                                  "--onlyvisible", "--name", title});
        return window.substr(0, window.find('\n'));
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

    void EndWithAKey(const std::string& window) {
        int status = 0;
        bool ended = false;
        for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
            Run({FindProgram("xdotool"), "mousemove", "--window", window, "20", "20"});
            Run({FindProgram("xdotool"), "key", "q"});
            ended = WaitForExit(viewer_, 3, status);
        }
        ASSERT_TRUE(ended) << "picvue did not end after the key";
        viewer_ = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
};

// In a window of 1000 x 500, the whole-number scale gives each mode 8 pixel 3 x 2 window pixels:
// the picture 480 x 400 from (260, 50), on the border colour.
bool ShowsWholeScale(const Screenshot& shot) {
    if (shot.width != 1000 || shot.height != 500) return false;
    for (int py = 8; py < 200; py += 13) {
        for (int px = 0; px < 160; px += 7) {
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    if (shot.At(260 + 3 * px + dx, 50 + 2 * py + dy) != TandyColourRgb(BandColour(px, py))) return false;
                }
            }
        }
    }
    return shot.At(259, 250) == 0 && shot.At(740, 250) == 0 && shot.At(500, 49) == 0 && shot.At(500, 450) == 0;
}

TEST_F(WindowShapeTest, TheWholeScaleSettingGivesEveryPixelTheSameSize) {
    const std::string window = StartViewer({"PICVUE_SCALE=whole"}, {"BANDS"});
    ASSERT_FALSE(window.empty()) << "no picvue window appeared";
    Run({FindProgram("xdotool"), "windowmove", "--sync", window, "0", "0"});
    Run({FindProgram("xdotool"), "windowsize", "--sync", window, "1000", "500"});
    Screenshot shot;
    EXPECT_TRUE(ShotWhen(window, shot, ShowsWholeScale)) << "window " << shot.width << "x" << shot.height;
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
    std::filesystem::create_directory(directory_ + "/pics");
    std::filesystem::copy_file(directory_ + "/BANDS.MGE", directory_ + "/pics/a first picture.mge");
    std::filesystem::copy_file(std::string(SAMPLES_DIRECTORY) + "/SUNSET.MGE", directory_ + "/pics/b second picture.mge");
    const std::string window = StartViewer({}, {"pics"}, "^picvue: 1/2 a first picture.mge");
    ASSERT_FALSE(window.empty()) << "no window titled for the first picture";
    ExpectWindowShowsThePicture(window, "the first picture");
    for (const auto& [key, title] : {std::pair{"Right", "^picvue: 2/2 b second picture.mge \\[tandy\\]"},
                                     std::pair{"Home", "^picvue: 1/2 a first picture.mge \\[tandy\\]"},
                                     std::pair{"End", "^picvue: 2/2 b second"}, std::pair{"Left", "^picvue: 1/2 a first"}}) {
        Run({FindProgram("xdotool"), "mousemove", "--window", window, "20", "20"});
        Run({FindProgram("xdotool"), "key", key});
        const std::string found = Run({FindProgram("timeout"), "10", FindProgram("xdotool"), "search", "--sync",
                                       "--onlyvisible", "--name", title});
        EXPECT_EQ(found.substr(0, found.find('\n')), window) << "after " << key << ": no window titled " << title;
    }
    ExpectWindowShowsThePicture(window, "the first picture again");
    // The scale key: the whole-number scale, and back to as large as fits.
    Run({FindProgram("xdotool"), "windowmove", "--sync", window, "0", "0"});
    Run({FindProgram("xdotool"), "windowsize", "--sync", window, "1000", "500"});
    ExpectWindowShowsThePicture(window, "as large as fits in 1000 x 500");
    Run({FindProgram("xdotool"), "mousemove", "--window", window, "20", "20"});
    Run({FindProgram("xdotool"), "key", "i"});
    Screenshot shot;
    EXPECT_TRUE(ShotWhen(window, shot, ShowsWholeScale)) << "window " << shot.width << "x" << shot.height;
    Run({FindProgram("xdotool"), "key", "i"});
    ExpectWindowShowsThePicture(window, "as large as fits again");
    EndWithAKey(window);
}

}  // namespace
