// terminal_view.cpp — draws the fitted screen with the chosen encoder and keeps the terminal restorable.
#include "platform/host/presenters/terminal/terminal_view.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/host/presenters/display_fit.h"
#include "platform/host/presenters/terminal/terminal_colour.h"
#include "platform/host/presenters/terminal/terminal_halfblock.h"
#include "platform/host/presenters/terminal/terminal_kitty.h"
#include "platform/host/presenters/terminal/terminal_probe.h"
#include "platform/host/presenters/terminal/terminal_sixel.h"
#include "platform/host/terminal_mode.h"
#include "platform/host/write_all.h"

namespace {

constexpr int kProbeTimeoutMs = 100;

// The view never draws on more than this, however large the terminal: half blocks on 640 x 240
// cells show every pixel of every mode, and pixel images of 1280 x 960 every pixel at least twice
// over. Beyond it the border colour fills the screen and the picture stays in the middle, so
// memory and output stay bounded on a terminal of any size.
constexpr int kMaxViewColumns = 640;
constexpr int kMaxViewRows = 240;
constexpr int kMaxImageWidth = 1280;
constexpr int kMaxImageHeight = 960;
constexpr uint32_t kImageId = 0x50564;  // the one image the view shows with the kitty protocol

// What taking the terminal writes (again after a suspend): the alternate screen, the cursor hidden.
constexpr char kEnterText[] = "\x1b[?1049h\x1b[?25l";

// What a terminating signal writes; filled before the view takes the terminal.
// Each begins with ST, which ends an image escape that a signal may have cut short.
constexpr char kLeaveText[] = "\x1b\\\x1b[?2026l\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char kKittyLeaveText[] = "\x1b\\\x1b_Ga=d,d=A,q=2\x1b\\\x1b[?2026l\x1b[0m\x1b[?25h\x1b[?1049l";

struct ViewState {
    int inputFd = 0;
    int outputFd = 1;
    TerminalGraphics graphics = TerminalGraphics::kAnsi16;
    volatile sig_atomic_t active = 0;
    bool drawn = false;         // something is on the alternate screen
    uint32_t drawnChanges = 0;  // the change number of the frame drawn
    int columns = 0;            // the terminal size the drawing is for
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    uint8_t border = 0xFF;
    std::vector<HalfBlockCell> cells;  // the half-block cells on the screen
    std::string caption;               // shown on the last row, when not empty
    bool captionChanged = false;       // the caption is not yet shown as it stands
    struct sigaction previousResize {};
    struct sigaction previousSuspend {};
    struct sigaction previousContinue {};
    TerminalMode input;  // the keyboard's settings as they were found, while echo and line editing are off
};

ViewState state;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t redrawAll = 0;  // the screen was given away meanwhile (a suspend): draw it all anew

void NoteResize(int) { resized = 1; }

// Gives the terminal back as it was found: the main screen, the cursor, the keyboard's settings.
// Async-signal-safe (WriteAll and the restore are, and the texts are constants).
void GiveTerminalBack() {
    const bool kitty = state.graphics == TerminalGraphics::kKitty;
    WriteAll(state.outputFd, kitty ? kKittyLeaveText : kLeaveText,
             kitty ? sizeof kKittyLeaveText - 1 : sizeof kLeaveText - 1);
    RestoreTerminalMode(state.input);
}

// Ctrl-Z (SIGTSTP): the terminal is given back as it was found, then the process stops as it
// would have; on `fg` (SIGCONT) it takes the terminal again, with the settings the shell left,
// and the next poll draws everything anew. Async-signal-safe work only.
void OnSuspend(int) {
    const int savedErrno = errno;
    if (state.active != 0) {
        GiveTerminalBack();
    }
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);  // the process stops here until SIGCONT
    sigprocmask(SIG_BLOCK, &suspend, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    if (state.active != 0) {
        EnterQuietInput(state.input, state.inputFd, 1);
        WriteAll(state.outputFd, kEnterText, sizeof kEnterText - 1);
        redrawAll = 1;
        resized = 1;
    }
    errno = savedErrno;
}

// A SIGCONT without a suspend of ours before it (the process was stopped by SIGSTOP): the
// terminal may have been written on meanwhile, so everything is drawn anew.
void OnContinue(int) {
    redrawAll = 1;
    resized = 1;
}

void Write(const std::string& text) { WriteAll(state.outputFd, text.data(), text.size()); }

// The colours half blocks are drawn in by `graphics`.
TerminalColours HalfBlockColours(TerminalGraphics graphics) {
    if (graphics == TerminalGraphics::kTruecolor) return TerminalColours::kTruecolor;
    if (graphics == TerminalGraphics::kAnsi256) return TerminalColours::kXterm256;
    return TerminalColours::kAnsi16;
}

bool IsPixelProtocol(TerminalGraphics graphics) {
    return graphics == TerminalGraphics::kKitty || graphics == TerminalGraphics::kSixel;
}

// The terminal's size in cells and the size of one cell in pixels (1:2 guessed when the
// terminal does not say).
void ReadTerminalSize(int& columns, int& rows, int& cellWidth, int& cellHeight) {
    winsize size{};
    if (ioctl(state.outputFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        size.ws_col = 80;
        size.ws_row = 24;
        size.ws_xpixel = 0;
        size.ws_ypixel = 0;
    }
    columns = size.ws_col;
    rows = size.ws_row;
    if (size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
        cellWidth = size.ws_xpixel / size.ws_col;
        cellHeight = size.ws_ypixel / size.ws_row;
    } else {
        cellWidth = 8;
        cellHeight = 16;
    }
}

// Catches `signal` with `handler` while the view is up (interrupted calls restarted), keeping the
// action it had in `previous`.
void Catch(int signal, void (*handler)(int), struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous);
}

void Enter() {
    Catch(SIGWINCH, NoteResize, state.previousResize);
    Catch(SIGTSTP, OnSuspend, state.previousSuspend);
    Catch(SIGCONT, OnContinue, state.previousContinue);
    // Keys typed over the picture are neither echoed onto it nor held back for a line end.
    EnterQuietInput(state.input, state.inputFd, 1);
    state.active = 1;
    state.drawn = false;
    Write(kEnterText);
}

// Draws the picture with exact pixels: the border colour over the whole screen (when
// `everything`), then the image at the cell where the fitted frame begins.
void DrawPixels(const AdapterFrame& frame, bool everything, std::string& out) {
    if (everything) {
        out += "\x1b[0;48;2;";
        AppendRgbParameters(out, frame.Rgb(frame.border));
        out += "m\x1b[2J\x1b[0m";
    }
    // Sixel images scroll the screen when they reach its last row: keep them above it (where the
    // caption goes when there is one).
    const int rows = state.graphics == TerminalGraphics::kSixel || !state.caption.empty() ? state.rows - 1 : state.rows;
    // Every row of the screen the same number of device pixels tall, within the image size cap.
    FitRect fit = FitFourByThreeWholeRows(state.columns * state.cellWidth, rows * state.cellHeight, frame.height);
    if (fit.width > kMaxImageWidth || fit.height > kMaxImageHeight) {
        const FitRect capped = FitFourByThreeWholeRows(kMaxImageWidth, kMaxImageHeight, frame.height);
        fit.x += (fit.width - capped.width) / 2;
        fit.y += (fit.height - capped.height) / 2;
        fit.width = capped.width;
        fit.height = capped.height;
    }
    if (fit.width == 0 || fit.height == 0) return;
    std::vector<uint8_t> scaled;
    ScaleFrame(frame, fit.width, fit.height, scaled);
    out += "\x1b[" + std::to_string(fit.y / state.cellHeight + 1) + ';' + std::to_string(fit.x / state.cellWidth + 1) +
           'H';
    if (state.graphics == TerminalGraphics::kKitty) {
        EncodeKittyImage(scaled, fit.width, fit.height, kImageId, frame.monitor, out);
    } else {
        EncodeSixelImage(scaled, fit.width, fit.height, frame.monitor, out);
    }
}

// The caption on the last row, in the terminal's own colours, cut to the row's width (counted in
// characters, a UTF-8 sequence being one).
void DrawCaption(std::string& out) {
    if (state.caption.empty()) return;
    out += "\x1b[" + std::to_string(state.rows) + ";1H\x1b[0m\x1b[2K";
    int shown = 0;
    for (size_t i = 0; i < state.caption.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(state.caption[i]);
        if ((c & 0xC0) != 0x80 && ++shown > state.columns) break;
        out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
}

void Draw(const AdapterFrame& frame) {
    int columns, rows, cellWidth, cellHeight;
    resized = 0;
    const bool anew = redrawAll != 0;
    redrawAll = 0;
    ReadTerminalSize(columns, rows, cellWidth, cellHeight);
    const bool everything = anew || !state.drawn || columns != state.columns || rows != state.rows ||
                            cellWidth != state.cellWidth || cellHeight != state.cellHeight ||
                            frame.border != state.border || state.captionChanged;
    state.columns = columns;
    state.rows = rows;
    state.cellWidth = cellWidth;
    state.cellHeight = cellHeight;
    state.border = frame.border;
    std::string out = "\x1b[?2026h";
    if (IsPixelProtocol(state.graphics)) {
        DrawPixels(frame, everything, out);
    } else {
        // Past the cap the half blocks cover the middle of the screen and the border colour the rest;
        // a caption takes the last row.
        const int pictureRows = state.caption.empty() ? rows : rows - 1;
        const int viewColumns = columns < kMaxViewColumns ? columns : kMaxViewColumns;
        const int viewRows = pictureRows < kMaxViewRows ? pictureRows : kMaxViewRows;
        const TerminalColours colours = HalfBlockColours(state.graphics);
        if (everything && (viewColumns < columns || viewRows < rows)) {
            out += "\x1b[0;";
            AppendColourParameters(out, frame.Rgb(frame.border), true, colours);
            out += "m\x1b[2J\x1b[0m";
        }
        RgbPicture picture;
        picture.width = frame.width;
        picture.height = frame.height;
        picture.rgb.resize(frame.colours.size());
        for (size_t i = 0; i < frame.colours.size(); ++i) picture.rgb[i] = frame.Rgb(frame.colours[i]);
        std::vector<HalfBlockCell> cells;
        LayHalfBlocks(picture, frame.Rgb(frame.border), viewColumns, viewRows, cellWidth, cellHeight, cells);
        EncodeHalfBlocks(cells, everything ? nullptr : &state.cells, viewColumns, viewRows, colours, out,
                         (pictureRows - viewRows) / 2, (columns - viewColumns) / 2);
        state.cells.swap(cells);
    }
    if (everything) DrawCaption(out);
    state.captionChanged = false;
    out += "\x1b[?2026l";
    Write(out);
    state.drawn = true;
    state.drawnChanges = frame.changes;
}

}  // namespace

void ConfigureTerminalView(int inputFd, int outputFd, const TerminalEnvironment& environment) {
    state.inputFd = inputFd;
    state.outputFd = outputFd;
    TerminalAnswers answers;
    if (ShouldProbeTerminal(environment)) {
        answers = ProbeTerminal(inputFd, outputFd, kProbeTimeoutMs, ShouldAskForImages(environment));
    }
    state.graphics = ChooseTerminalGraphics(environment, answers);
}

TerminalGraphics TerminalViewGraphics() { return state.graphics; }

void TerminalViewShow(const AdapterFrame& frame) {
    if (!frame.graphics) {
        TerminalViewLeave();
        return;
    }
    if (state.active == 0) Enter();
    if (state.drawn && frame.changes == state.drawnChanges && resized == 0 && !state.captionChanged) return;
    Draw(frame);
}

void TerminalViewEnter() {
    if (state.active == 0) Enter();
}

void TerminalViewCaption(const std::string& caption) {
    if (caption == state.caption) return;
    state.caption = caption;
    state.captionChanged = true;
}

bool TerminalViewActive() { return state.active != 0; }

void TerminalViewLeave() {
    if (state.active == 0) return;
    GiveTerminalBack();
    state.active = 0;
    state.drawn = false;
    state.cells.clear();
    sigaction(SIGWINCH, &state.previousResize, nullptr);
    sigaction(SIGTSTP, &state.previousSuspend, nullptr);
    sigaction(SIGCONT, &state.previousContinue, nullptr);
}

void TerminalViewLeaveFromSignal() {
    if (state.active == 0) return;
    state.active = 0;
    const int savedErrno = errno;
    GiveTerminalBack();
    errno = savedErrno;
}
