// presenter.h — how the emulated screen is shown: one presenter, picked at start-up from a table.
//
// A presenter never reaches into the machine: the present point (present.h) takes the frames out
// of the adapter, counts the changes, paces them and hands them over. Adding a presenter is one
// more file and one more row in the table (presenter_table.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tandy/adapter_frame.h"

// What a presenter answers when the program waits for a key.
enum class PresenterKey : uint8_t {
    kUseKeyboard,  // the presenter supplies no keys: the key is read from standard input
    kKey,          // the presenter supplied a key (from its window, say; closing the window
                   // counts as one); the wait ends and the program goes on as after any key
    kNoKeyYet,     // the presenter takes keys but has none yet; standard input is looked at too
                   // (for up to the row's keyboardWaitMs), and the program polls again
    kEnd,          // the presenter's input has ended (its window is gone and its close was
                   // already taken as a key): no key can come, the program ends in the wait
};

// When a frame is handed over.
enum class FrameMoment : uint8_t {
    kModeSet,     // a mode set has just put this screen up (also once at start, the power-on state)
    kChange,      // the screen changed; at most once a frameInterval while it keeps changing
    kKeyWait,     // the program waits for a key: on every poll of the wait, the screen as it stands
    kModeComing,  // a mode set is about to replace this screen
};

struct Presenter {
    const char* name;      // the PICVUE_DISPLAY value, or the part before its ':'
    const char* argument;  // what follows the ':' ("FILE"), or nullptr when it takes none
    const char* summary;   // one line for --help
    int keyboardWaitMs;    // how long standard input is waited on after kNoKeyYet (0: only looked at)

    // Starts the presenter with the text after ':' (empty when none). On failure writes a
    // one-line error to standard error and returns false.
    bool (*start)(const char* argument);

    // The least time in milliseconds between two kChange frames, or -1 for none: the presenter
    // then sees the screen only at mode sets, at the key wait and at the end.
    int (*frameInterval)();

    // A frame of the screen. `frame.changes` tells frames of one screen state apart: the same
    // number, the same screen. nullptr for a presenter that takes no frames (its end is handed an
    // empty one): none is taken out of the adapter for it.
    void (*show)(const AdapterFrame& frame, FrameMoment moment);

    // The program waits for a key; called on every poll of the wait, after show. A key that came
    // before the wait (while the picture was drawn) is waiting in the buffer and is answered at once.
    PresenterKey (*keyWait)();

    // Console text the program writes. Returns true when the presenter took it (for instance to
    // show it after the graphics screen is given back); false lets it go to standard output.
    bool (*consoleWrite)(const uint8_t* text, size_t length);

    // True while the presenter shows graphics on the terminal, where a console clear would
    // only spoil its picture.
    bool (*ownsTerminal)();

    // The program ends (files are closed, the process is about to exit) with `frame` on the
    // screen: the presenter writes its last output and gives back what it took.
    void (*end)(const AdapterFrame& frame);

    // A terminating signal arrived: the presenter gives back what it took, with async-signal-safe
    // work only.
    void (*endFromSignal)();

    // A line about what is shown, to show outside the emulated screen (PresentCaption); nullptr
    // for a presenter that shows none.
    void (*caption)(const std::string& text) = nullptr;
};

// All presenters, ended by nullptr.
extern const Presenter* const kPresenters[];

// The presenter for a PICVUE_DISPLAY value ("none", "png:out.png", "terminal", ...), with
// `argument` pointing at the text after ':' (or at the end). nullptr when no row matches, or when
// a row needs an argument and none was given (or was given one it does not take).
const Presenter* FindPresenter(const char* setting, const char** argument);

// What PICVUE_DISPLAY=auto (and no setting) stands for: "window" when a display server is named
// (DISPLAY or WAYLAND_DISPLAY) and the window's video starts on it, else "terminal" when standard
// output is a terminal, else "none".
const char* AutoPresenterName();
