// window_fixture.h — what the window tests share: an Xvfb of their own, screenshots of picvue's window, and the band picture's telling points in it.
#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/presenter_fixture.h"
#include "tests/support/run_program.h"

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        return rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2];
    }
};

inline bool ReadPpm(const std::string& path, Screenshot& shot) {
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
inline void Place(int width, int height, double px, double py, int& x, int& y) {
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
inline std::vector<Expectation> Expectations(int width, int height) {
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
    // few seconds have passed; reports the points that differ. With `statusLine` (the browse's
    // caption), the screen is fitted above a line of text cells along the bottom, 10 rows of
    // them at the scale of one window pixel a cell pixel for each 600 rows of the window, with
    // the caption's light grey ink in it.
    void ExpectWindowShowsThePicture(const std::string& window, const std::string& what, bool statusLine = false) {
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
            const int line = statusLine ? 10 * std::max(1, shot.height / 600) : 0;
            if (statusLine) {
                bool ink = false;
                for (int y = shot.height - line; y < shot.height && !ink; ++y) {
                    for (int x = 0; x < shot.width && !ink; ++x) ink = shot.At(x, y) == 0xC0C0C0;
                }
                if (!ink) problems.push_back("no caption in the status line");
            }
            for (const Expectation& point : Expectations(shot.width, shot.height - line)) {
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
        for (const std::string& problem : problems)
            ADD_FAILURE() << problem << " (window " << shot.width << "x" << shot.height << ")";
    }

    // Presses `key` in the window, the pointer put over it first (the keys go where it is).
    void PressKey(const std::string& window, const std::string& key) {
        Run({FindProgram("xdotool"), "mousemove", "--window", window, "20", "20"});
        Run({FindProgram("xdotool"), "key", key});
    }

    // Presses `key` in the window (a few times, in case the first is lost) until the viewer ends;
    // it must end with exit status 0.
    void EndWithKey(const std::string& window, const std::string& key) {
        int status = 0;
        bool ended = false;
        for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
            PressKey(window, key);
            ended = WaitForExit(viewer_, 3, status);
        }
        ASSERT_TRUE(ended) << "picvue did not end after the key";
        viewer_ = -1;
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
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
