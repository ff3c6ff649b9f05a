// presenter_terminal.cpp — the terminal presenter: the graphics screen in 24-bit colour half blocks.
//
// While a graphics mode is on, the terminal shows the alternate screen with the cursor hidden,
// redrawn when the screen changed, at most about 30 times a second. Console text written then
// waits until the terminal is given back (the bell goes out at once). Every ending gives the
// terminal back, a terminating signal included.
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/host/presenter_rows.h"

namespace {

constexpr long kFrameNanoseconds = 1000000000L / 30;
constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l";
constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char kUpperHalfBlock[] = "\xE2\x96\x80";

volatile sig_atomic_t showing = 0;
bool dirty = false;
timespec lastFrame = {0, 0};

std::string& PendingText() {
    static std::string text;
    return text;
}

void WriteAll(const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
}

void AppendColour(std::string& out, const char* which, uint32_t rgb) {
    char escape[32];
    const int n = std::snprintf(escape, sizeof escape, "\x1b[%s;2;%u;%u;%um", which, (rgb >> 16) & 0xFF,
                                (rgb >> 8) & 0xFF, rgb & 0xFF);
    out.append(escape, static_cast<size_t>(n));
}

// Draws the whole screen, scaled to the terminal with the display's 4:3 shape; a half-block
// character shows two pixel rows, and the border colour fills the rest of the terminal.
void DrawFrame(const TandyAdapter& adapter) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    if (geometry == nullptr) return;
    winsize size{};
    int columns = 80;
    int rows = 24;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    }
    int width = columns;
    int height = width * 3 / 4;
    if (height > rows * 2) {
        height = rows * 2;
        width = height * 4 / 3;
    }
    const int cellRows = height / 2;
    if (width <= 0 || cellRows <= 0) return;
    const int left = (columns - width) / 2;
    const int top = (rows - cellRows) / 2;
    const uint32_t border = TandyColourRgb(adapter.border);

    std::string out;
    out.reserve(static_cast<size_t>(columns) * rows * 24);
    for (int row = 0; row < rows; ++row) {
        char position[16];
        out.append(position, static_cast<size_t>(std::snprintf(position, sizeof position, "\x1b[%d;1H", row + 1)));
        uint32_t foreground = 0xFFFFFFFF;
        uint32_t background = 0xFFFFFFFF;
        const bool pictureRow = row >= top && row < top + cellRows;
        for (int column = 0; column < columns; ++column) {
            const bool inside = pictureRow && column >= left && column < left + width;
            uint32_t upper = border;
            uint32_t lower = border;
            if (inside) {
                const int x = (column - left) * geometry->width / width;
                const int yUpper = (row - top) * 2 * geometry->height / (cellRows * 2);
                const int yLower = ((row - top) * 2 + 1) * geometry->height / (cellRows * 2);
                upper = TandyColourRgb(adapter.palette[ReadAdapterPixel(adapter, *geometry, x, yUpper)]);
                lower = TandyColourRgb(adapter.palette[ReadAdapterPixel(adapter, *geometry, x, yLower)]);
            }
            if (upper != foreground) AppendColour(out, "38", foreground = upper);
            if (lower != background) AppendColour(out, "48", background = lower);
            out += kUpperHalfBlock;
        }
    }
    out += "\x1b[0m";
    WriteAll(out.data(), out.size());
    dirty = false;
    clock_gettime(CLOCK_MONOTONIC, &lastFrame);
}

bool FrameDue() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long elapsed = (now.tv_sec - lastFrame.tv_sec) * 1000000000LL + (now.tv_nsec - lastFrame.tv_nsec);
    return elapsed >= kFrameNanoseconds;
}

// Gives the terminal back and writes the console text that waited.
void GiveBack() {
    if (showing == 0) return;
    showing = 0;
    WriteAll(kLeaveScreen, sizeof kLeaveScreen - 1);
    std::string& text = PendingText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    text.clear();
}

bool Start(const char*) { return true; }

void ModeChanged(const TandyAdapter& adapter) {
    const bool graphics = FindGraphicsMode(adapter.mode) != nullptr;
    if (graphics && showing == 0) {
        std::fflush(stdout);
        WriteAll(kEnterScreen, sizeof kEnterScreen - 1);
        showing = 1;
        dirty = true;
    } else if (!graphics) {
        GiveBack();
    }
}

void DisplayChanged(const TandyAdapter& adapter) {
    if (showing == 0) return;
    dirty = true;
    if (FrameDue()) DrawFrame(adapter);
}

PresenterKey KeyWait(const TandyAdapter& adapter) {
    if (showing != 0 && dirty) DrawFrame(adapter);
    return PresenterKey::kUseKeyboard;
}

bool ConsoleWrite(const uint8_t* text, size_t length) {
    if (showing == 0) return false;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == 0x07) {
            WriteAll("\a", 1);
        } else {
            PendingText() += static_cast<char>(text[i]);
        }
    }
    return true;
}

bool OwnsTerminal() { return showing != 0; }

void End(const TandyAdapter&, PresenterEnding ending) {
    if (ending == PresenterEnding::kSignal) {
        if (showing != 0) WriteAll(kLeaveScreen, sizeof kLeaveScreen - 1);
        showing = 0;
        return;
    }
    GiveBack();
}

}  // namespace

const Presenter kTerminalPresenter = {
    "terminal", nullptr, "draws the graphics screen on this terminal in 24-bit colour",
    Start, ModeChanged, DisplayChanged, KeyWait, ConsoleWrite, OwnsTerminal, End,
};
