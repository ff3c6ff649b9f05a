// window_view_test.cpp — picvue with PICVUE_DISPLAY=window under Xvfb: the window's picture, its 4:3 frame, and a key or the window's close that ends the run.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/presenters/window_close_button.h"
#include "tests/presenters/window_fixture.h"
#include "tests/support/viewer_texts.h"

#ifndef PICVUE_VIEWER
#error "PICVUE_VIEWER names the picvue binary"
#endif

namespace {

TEST_F(WindowViewTest, ShowsThePictureIn43AndEndsOnAKey) {
    const std::string suppressions = WriteLeakSuppressions();
    // Standard input is a pipe that says nothing: the key has to come from the window.
    viewer_ = StartProgram({PICVUE_VIEWER, "BANDS"},
                           {"DISPLAY=" + server_.display(), "PICVUE_DISPLAY=window",
                            "LSAN_OPTIONS=suppressions=" + suppressions},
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
    ASSERT_NO_FATAL_FAILURE(EndWithKey(window, "space"));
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
                           {"DISPLAY=" + server_.display(), "PICVUE_DISPLAY=window",
                            "LSAN_OPTIONS=suppressions=" + suppressions},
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
    int exitCode;        // 1 when the close failed
};

const CloseCase kCloseCases[] = {
    {"FileClosesWell", {}, kBell, 0},
    // The first close is the existence test's; the second is the picture file's, at the end.
    {"FinalCloseFails", {"PICVUE_FAULT=close@2:5"}, std::string(kBell) + UnknownErrorLine(75), 1},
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
    // The close is the key: the program ends by itself, with the close's exit code.
    int status = 0;
    ASSERT_TRUE(WaitForExit(viewer_, 20, status)) << "picvue did not end after its window was closed";
    viewer_ = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);
    EXPECT_EQ(Output(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Closes, WindowCloseTest, testing::ValuesIn(kCloseCases),
                         [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
