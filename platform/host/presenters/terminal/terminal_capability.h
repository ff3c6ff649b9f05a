// terminal_capability.h — which way the terminal view draws: kitty or sixel pixels, or half blocks in 24-bit, 256 or 16 colours.
#pragma once

#include <cstddef>
#include <string>

enum class TerminalGraphics : unsigned char {
    kKitty,      // the kitty graphics protocol: exact pixels
    kSixel,      // sixel graphics: exact pixels
    kTruecolor,  // half blocks in 24-bit colour
    kAnsi16,     // half blocks in the 16 standard colours
    kAnsi256,    // half blocks in the 256-colour palette's cube and greys
};

// The environment variables the choice looks at; nullptr where one is not set.
struct TerminalEnvironment {
    const char* picvueTerminal = nullptr;  // PICVUE_TERMINAL: kitty, sixel, truecolor, ansi256 or ansi16
    const char* term = nullptr;            // TERM
    const char* termProgram = nullptr;     // TERM_PROGRAM
    const char* colorTerm = nullptr;       // COLORTERM
    const char* kittyWindowId = nullptr;   // KITTY_WINDOW_ID
    const char* tmux = nullptr;            // TMUX: inside tmux, whose panes pass no images
};

// The environment as start-up read it (CurrentHostSettings, host_settings.h).
TerminalEnvironment ReadTerminalEnvironment();

// What the terminal said to the queries (the kitty graphics query, the terminal's name and
// version, XTVERSION, and the primary device attributes, DA1).
struct TerminalAnswers {
    bool kitty = false;     // answered the kitty graphics query with OK
    bool sixel = false;     // DA1 named attribute 4 (sixel graphics)
    std::string version;    // the XTVERSION answer's text ("tmux 3.3a"); empty when none came
    bool complete = false;  // the DA1 answer came, so every answer that will come is in
};

// The name's TerminalGraphics ("kitty", "sixel", "truecolor", "ansi256", "ansi16"); false for
// any other.
bool ParseTerminalGraphics(const char* name, TerminalGraphics& graphics);

// The one-word name of `graphics`.
const char* TerminalGraphicsName(TerminalGraphics graphics);

// True when the environment alone does not settle the choice and the terminal is to be asked:
// no PICVUE_TERMINAL, no known kitty-protocol terminal, not the Linux console (TERM linux) nor a
// dumb terminal, and, inside tmux (whose panes pass no images), COLORTERM not saying 24-bit.
bool ShouldProbeTerminal(const TerminalEnvironment& environment);

// True when the probe is to ask for images too (the kitty query, sixel in DA1): not inside tmux.
bool ShouldAskForImages(const TerminalEnvironment& environment);

// The choice, best first: PICVUE_TERMINAL (when it names one; a bad name is the caller's error),
// a known kitty-protocol terminal (KITTY_WINDOW_ID, TERM xterm-kitty, TERM_PROGRAM WezTerm or
// ghostty) outside tmux, the answers to the queries (kitty, then sixel), 24-bit colour when
// COLORTERM says truecolor or 24bit or the XTVERSION answer names a terminal that takes 24-bit
// colour (tmux, which passes it on or turns it into what its own terminal has, kitty, foot,
// WezTerm, iTerm2), the 256 colours when TERM ends in "256color", the 16 ANSI colours otherwise.
TerminalGraphics ChooseTerminalGraphics(const TerminalEnvironment& environment, const TerminalAnswers& answers);

// Reads the answers out of the bytes the terminal sent back after the queries, in any order and
// with other bytes among them.
TerminalAnswers ParseTerminalAnswers(const char* bytes, size_t length);
