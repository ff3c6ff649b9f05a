// presenter_terminal.cpp — the terminal presenter: the graphics screen on this terminal, in kitty or sixel pixels or in half blocks.
//
// While a graphics mode is on, the terminal shows the alternate screen with the cursor hidden,
// the picture fitted in the display's 4:3 shape and redrawn when it changed, at most about 30
// times a second, and anew when the terminal is resized (terminal_view.h). Console text written
// then waits until the terminal is given back (the bell goes out at once). Every ending gives the
// terminal back, a terminating signal included.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/host/presenters/presenter_rows.h"
#include "platform/host/presenters/terminal/terminal_view.h"

namespace {

// How long one poll of the key wait waits for a key before it looks at the terminal's size again.
constexpr int kKeyWaitSliceMs = 50;

std::string& PendingText() {
    static std::string text;
    return text;
}

// Gives the terminal back and writes the console text that waited.
void GiveBack() {
    if (!TerminalViewActive()) return;
    TerminalViewLeave();
    std::string& text = PendingText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    text.clear();
}

bool Start(const char*) {
    std::string error;
    if (!ConfigureTerminalView(STDIN_FILENO, STDOUT_FILENO, ReadTerminalEnvironment(), error)) {
        std::fprintf(stderr, "picvue: %s\n", error.c_str());
        return false;
    }
    return true;
}

void ModeChanged(const TandyAdapter& adapter) {
    if (FindGraphicsMode(adapter.mode) == nullptr) {
        GiveBack();
        return;
    }
    std::fflush(stdout);  // what stdio holds goes out before the alternate screen
    TerminalViewUpdate(adapter, true);
}

void DisplayChanged(const TandyAdapter& adapter) {
    if (TerminalViewActive()) TerminalViewUpdate(adapter, false);
}

PresenterKey KeyWait(const TandyAdapter& adapter) {
    if (!TerminalViewActive()) return PresenterKey::kUseKeyboard;
    TerminalViewUpdate(adapter, true);
    // From a keyboard, wait a little for the key and come back, so that a resized terminal is
    // redrawn while the program waits; the key itself is read by the keyboard's poll.
    if (isatty(STDIN_FILENO) == 0) return PresenterKey::kUseKeyboard;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, kKeyWaitSliceMs) < 0 && errno == EINTR) TerminalViewUpdate(adapter, true);
    return PresenterKey::kNoKeyYet;
}

bool ConsoleWrite(const uint8_t* text, size_t length) {
    if (!TerminalViewActive()) return false;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == 0x07) {
            (void)!write(STDOUT_FILENO, "\a", 1);
        } else {
            PendingText() += static_cast<char>(text[i]);
        }
    }
    return true;
}

bool OwnsTerminal() { return TerminalViewActive(); }

void End(const TandyAdapter&, PresenterEnding ending) {
    if (ending == PresenterEnding::kSignal) {
        TerminalViewLeaveFromSignal();
        return;
    }
    GiveBack();
}

}  // namespace

const Presenter kTerminalPresenter = {
    "terminal", nullptr,
    "draws the graphics screen on this terminal (PICVUE_TERMINAL=kitty|sixel|truecolor|ansi16 to choose how)",
    Start, ModeChanged, DisplayChanged, KeyWait, ConsoleWrite, OwnsTerminal, End,
};
