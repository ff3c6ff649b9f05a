// window_key_wait_test.cpp — the window presenter's key wait: closing the window is one key, taken once, whether it comes while the picture is drawn or during the wait.
#include <SDL.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "platform/host/presenters/present.h"
#include "platform/host/presenters/presenter_window.h"
#include "tandy/adapter_announcements.h"
#include "tandy/tandy_adapter.h"
#include "tandy/tandy_machine.h"

// How a failed expectation names a presenter's answer.
static void PrintTo(PresenterKey key, std::ostream* out) {
    static const char* const kNames[] = {"kUseKeyboard", "kKey", "kNoKeyYet", "kEnd"};
    *out << kNames[static_cast<int>(key)];
}

namespace {

// Standard input as a pipe that stays silent, as a keyboard nobody types on: the key can only come
// from the window.
class SilentStandardInput {
public:
    SilentStandardInput() {
        saved_ = dup(STDIN_FILENO);
        if (saved_ < 0 || pipe(ends_) != 0 || dup2(ends_[0], STDIN_FILENO) < 0) ok_ = false;
    }
    ~SilentStandardInput() {
        if (saved_ >= 0) {
            dup2(saved_, STDIN_FILENO);
            close(saved_);
        }
        for (const int end : ends_) {
            if (end >= 0) close(end);
        }
    }
    bool ok() const { return ok_; }

private:
    int saved_ = -1;
    int ends_[2] = {-1, -1};
    bool ok_ = true;
};

// What the window system sends when the window's close button is pressed.
void PressCloseButton() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

class WindowKeyWaitTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL's dummy video: windows and renderers with no display server.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(input_.ok());
        if (!kWindowPresenter.start("")) GTEST_SKIP() << "SDL's dummy video does not start";
        StartPresenting(kWindowPresenter, machine_.adapter);
        // The viewer's mode 8: the window opens.
        ASSERT_TRUE(EnterAdapterMode(machine_.adapter, 8, false));
        AnnounceModeChange(machine_.adapter);
    }
    void TearDown() override {
        EnterAdapterMode(machine_.adapter, 3, false);
        AnnounceModeChange(machine_.adapter);
        kWindowPresenter.end(AdapterFrame{});
        const char* argument = nullptr;
        StartPresenting(*FindPresenter("none", &argument), machine_.adapter);
        unsetenv("SDL_VIDEODRIVER");
    }

    SilentStandardInput input_;
    TandyMachine machine_;  // powered on: text mode 3
};

TEST_F(WindowKeyWaitTest, ACloseWhileThePictureIsDrawnWaitsInTheBufferAsOneKey) {
    TandyAdapter& adapter = machine_.adapter;
    const GraphicsModeGeometry& geometry = *FindGraphicsMode(8);
    PressCloseButton();
    // Drawing goes on; the window takes its events between frames (at most one a refresh).
    for (int y = 0; y < 4; ++y) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        WriteAdapterPixel(adapter, geometry, 0, y, 15);
        AnnounceDisplayChange(adapter);
    }
    // The key wait after the bell: the close is the key, so the program goes on to restore the mode.
    // (Asked of the presenter itself: the keyboard's poll would end this test's process at an end.)
    EXPECT_EQ(kWindowPresenter.keyWait(), PresenterKey::kKey);
    // It was one key: a later wait finds the window gone and its input ended.
    EXPECT_EQ(kWindowPresenter.keyWait(), PresenterKey::kEnd);
}

TEST_F(WindowKeyWaitTest, ACloseDuringTheWaitEndsItAsOneKey) {
    EXPECT_EQ(kWindowPresenter.keyWait(), PresenterKey::kNoKeyYet);
    PressCloseButton();
    EXPECT_EQ(kWindowPresenter.keyWait(), PresenterKey::kKey);
    EXPECT_EQ(kWindowPresenter.keyWait(), PresenterKey::kEnd);
}

TEST_F(WindowKeyWaitTest, AKeyWhileThePictureIsDrawnIsTakenOnceAndTheWindowStays) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&event);
    EXPECT_EQ(kWindowPresenter.keyWait(), PresenterKey::kKey);
    EXPECT_EQ(kWindowPresenter.keyWait(), PresenterKey::kNoKeyYet);
}

}  // namespace
