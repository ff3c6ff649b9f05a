// host_settings.h — the host program's settings and the environment facts its presenters look at, as start-up read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/dos_files/dos_files_host.h"

// An environment variable as start-up found it: not set, or its text (which may be empty).
using EnvironmentValue = std::optional<std::string>;

// The two ways the browse shows a picture.
enum class PictureLook : uint8_t {
    kTandy,   // the Tandy 1000's mode 8 screen, as the DOS viewer shows it
    kNative,  // the picture as made: 320 x 200, both pixels of each byte, in the CoCo 3's monitor colours
};

struct HostSettings {
    // The program's own settings, each checked when it was read.
    std::string display;      // PICVUE_DISPLAY: a row of the presenter table ("none", "png:out.png"); empty: auto
    bool fullscreen = false;  // PICVUE_FULLSCREEN=1: the window starts full screen
    std::string terminal;  // PICVUE_TERMINAL: kitty, sixel, truecolor, ansi256 or ansi16; empty: what the terminal has
    std::string romPath;   // PICVUE_ROM: a file whose bytes stand for the ROM; empty: the built-in ROM
    uint8_t dosVersion = 5;                  // PICVUE_DOS_VERSION: the DOS major version reported
    DosFault fault;                          // PICVUE_FAULT: a DOS file service made to fail (inactive: none)
    PictureLook look = PictureLook::kTandy;  // PICVUE_LOOK=tandy|native: the browse's first look
    bool wholeScale = false;  // PICVUE_SCALE=whole: the window at its whole-number scale (fit: as large as fits)
    bool squarePng = false;   // PICVUE_PNG_SHAPE=square: png: writes square pixels at 4:3 (pixels: one a display pixel)
    int slideshowSeconds =
        0;  // PICVUE_SLIDESHOW=N: the browse goes on to the next picture every N seconds (0: it does not)

    // What the presenters look at besides, taken as it stands.
    EnvironmentValue x11Display;      // DISPLAY
    EnvironmentValue waylandDisplay;  // WAYLAND_DISPLAY
    EnvironmentValue sdlVideoDriver;  // SDL_VIDEODRIVER
    EnvironmentValue term;            // TERM
    EnvironmentValue termProgram;     // TERM_PROGRAM
    EnvironmentValue colorTerm;       // COLORTERM
    EnvironmentValue kittyWindowId;   // KITTY_WINDOW_ID
    EnvironmentValue tmux;            // TMUX
};

// The settings the program runs with: those start-up read (ReadHostSettings, host_settings_reader.h),
// the defaults with no environment facts until then.
const HostSettings& CurrentHostSettings();

// Makes `settings` the ones the program runs with (start-up, and tests of a presenter).
void UseHostSettings(const HostSettings& settings);

// The text of `value`, or nullptr when it is not set.
const char* EnvironmentText(const EnvironmentValue& value);

// True when `value` is set and not empty.
bool EnvironmentNamed(const EnvironmentValue& value);
