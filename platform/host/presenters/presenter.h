// presenter.h — how the emulated screen is shown: one presenter, picked at start-up from a table.
//
// A presenter never drives the adapter; it is told what happened and reads the adapter's state
// (tandy_adapter.h) afterwards. Adding a presenter is one more file and one more row in the table
// (presenter_table.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tandy/adapter_announcements.h"
#include "tandy/tandy_adapter.h"

// What a presenter answers when the program waits for a key.
enum class PresenterKey : uint8_t {
    kUseKeyboard,  // the presenter supplies no keys: the key is read from standard input
    kKey,          // the presenter supplied a key (from its window, say; closing the window
                   // counts as one); the wait ends and the program goes on as after any key
    kNoKeyYet,     // the presenter takes keys but has none yet; standard input is polled too
                   // when it is a terminal, and the program polls again
    kEnd,          // the presenter's input has ended (its window is gone and its close was
                   // already taken as a key): no key can come, the program ends in the wait
};

// Why the presenter is finishing.
enum class PresenterEnding : uint8_t {
    kExit,    // EndProgram: files are closed, the process is about to exit
    kSignal,  // a terminating signal arrived; only async-signal-safe work is allowed
};

struct Presenter {
    const char* name;      // the PICVUE_DISPLAY value, or the part before its ':'
    const char* argument;  // what follows the ':' ("FILE"), or nullptr when it takes none
    const char* summary;   // one line for --help

    // Starts the presenter with the text after ':' (empty when none). On failure writes a
    // one-line error to standard error and returns false.
    bool (*start)(const char* argument);

    // The BIOS mode changed (also called once at start with the power-on state).
    void (*modeChanged)(const TandyAdapter& adapter);

    // Something on the screen changed: pixels, memory, palette or border. Called often (once
    // per BIOS call that changes the screen): keep it cheap and redraw at a bounded rate.
    void (*displayChanged)(const TandyAdapter& adapter);

    // The program waits for a key; called on every poll of the wait. A key that came before
    // the wait (while the picture was drawn) is waiting in the buffer and is answered at once.
    PresenterKey (*keyWait)(const TandyAdapter& adapter);

    // Console text the program writes. Returns true when the presenter took it (for instance to
    // show it after the graphics screen is given back); false lets it go to standard output.
    bool (*consoleWrite)(const uint8_t* text, size_t length);

    // True while the presenter shows graphics on the terminal, where a console clear would
    // only spoil its picture.
    bool (*ownsTerminal)();

    // The program ends; the presenter writes its last output and gives back what it took.
    void (*end)(const TandyAdapter& adapter, PresenterEnding ending);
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

// The presenter that start-up chose (the "none" presenter before start-up).
const Presenter& ActivePresenter();

// Makes `presenter` the active one (start-up and tests): from then on it is told of the
// adapter's changes (AnnounceModeChange, AnnounceDisplayChange).
void SetActivePresenter(const Presenter& presenter);

