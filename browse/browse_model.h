// browse_model.h — the browse as plain state: which picture, which look, and what each key does to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/host_settings.h"

// What a key asks of the browse.
enum class BrowseCommand : uint8_t {
    kNone,        // a key the browse has no use for
    kNext,        // Right, Down, Page Down, Space, Enter, n
    kPrevious,    // Left, Up, Page Up, Backspace, p
    kFirst,       // Home, g
    kLast,        // End, G
    kQuit,        // q, Esc
    kLook,        // Tab, l: the other look
    kSave,        // s: the view as a PNG
    kWholeScale,  // i: the window's whole-number scale on or off
    kFullscreen,  // f, F11: the window full screen or not
    kKeys,        // ?, F1: the keys over the picture, until the next key
    kSlideshow,   // a, F5: the slideshow on or off
    kAdvance,     // the slideshow's step: the next picture, the first after the last
};

// The look's name in captions and saved files, as PICVUE_LOOK names it: "tandy" or "native".
const char* LookName(PictureLook look);

// The command of one key as the terminal sends it (its whole byte sequence, an escape sequence
// for an arrow or a function key).
BrowseCommand CommandOfKey(const std::string& bytes);

struct BrowseState {
    size_t index = 0;  // the picture shown, 0 first
    size_t count = 1;  // pictures in the browse, at least 1
    PictureLook look = PictureLook::kTandy;
};

// Applies `command` to `state` and tells whether the browse ends. With one picture every key but
// the look, save, scale, full-screen, keys and slideshow keys ends it, as the viewer's key wait
// does; with several, only the quit key ends it, and moves stop at the first and the last picture
// (the slideshow's step goes round).
bool ApplyBrowseCommand(BrowseCommand command, BrowseState& state);
