// presenter_terminal.cpp — the terminal presenter: the graphics screen on this terminal, in kitty or sixel pixels or in half blocks.
//
// While a graphics mode is on, the terminal shows the alternate screen with the cursor hidden,
// the picture fitted in the display's 4:3 shape and redrawn when it changed, at most about 30
// times a second (the present point paces the frames), and anew when the terminal is resized
// (terminal_view.h). Console text written then waits until the terminal is given back (the bell
// goes out at once). Every ending gives the terminal back, a terminating signal included.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/host/presenters/presenter_rows.h"
#include "platform/host/presenters/terminal/terminal_view.h"

namespace {

// How long one poll of the key wait waits for a key before it looks at the terminal's size again.
constexpr int kKeyWaitSliceMs = 50;
// The least time between two frames while the picture changes: about 30 a second.
constexpr int kFrameIntervalMs = 33;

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
    ConfigureTerminalView(STDIN_FILENO, STDOUT_FILENO, ReadTerminalEnvironment());
    return true;
}

int FrameInterval() { return TerminalViewActive() ? kFrameIntervalMs : -1; }

void Show(const AdapterFrame& frame, FrameMoment moment) {
    if (moment == FrameMoment::kModeComing) return;
    if (moment == FrameMoment::kModeSet) {
        if (!frame.graphics) {
            GiveBack();
            return;
        }
        std::fflush(stdout);  // what stdio holds goes out before the alternate screen
        // A mode set that keeps display memory shows what the last mode left there until the
        // program clears it: the first frame is drawn a frame interval later, or at the key wait.
        TerminalViewEnter();
        return;
    }
    if (!TerminalViewActive()) return;
    TerminalViewShow(frame);
}

void Caption(const std::string& text) { TerminalViewCaption(text); }

PresenterKey KeyWait() {
    // From a keyboard, the key is waited for a little (the row's keyboardWaitMs) and the wait
    // comes back, so that a resized terminal is redrawn while the program waits.
    if (!TerminalViewActive() || isatty(STDIN_FILENO) == 0) return PresenterKey::kUseKeyboard;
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

void End(const AdapterFrame&) { GiveBack(); }

void EndFromSignal() { TerminalViewLeaveFromSignal(); }

}  // namespace

const Presenter kTerminalPresenter = {
    "terminal",
    nullptr,
    "draws the graphics screen on this terminal (PICVUE_TERMINAL=kitty|sixel|truecolor|ansi256|ansi16 to choose how)",
    kKeyWaitSliceMs,
    Start,
    FrameInterval,
    Show,
    KeyWait,
    ConsoleWrite,
    OwnsTerminal,
    End,
    EndFromSignal,
    Caption,
};
