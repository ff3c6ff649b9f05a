// runner_screen_dos.cpp — the title row for print lines in a graphics mode, and the hold and the mode put back at RUNNER.COM's end.
#include "runner/dos/runner_screen_dos.h"

#include "graphics/graphics.h"
#include "graphics/mode_geometry.h"
#include "platform/console.h"
#include "platform/dos/standard_handles.h"
#include "platform/keyboard.h"
#include "runtime/byte_string.h"

namespace {

int16_t startingMode = 3;
bool givenBack = false;

// The line being printed on the title row, and the row's width in the mode in force (0: the console).
ByteString titleLine;
int16_t titleWidth = 0;

// The text width of the graphics mode in force (0 in a mode the toolkit does not know, or when
// standard output is no console).
int16_t TitleRowWidth() {
    const ModeGeometry geometry = CurrentModeGeometry();
    if (!geometry.known || !StandardOutputIsConsole()) return 0;
    return geometry.textColumns;
}

void Write(void*, const uint8_t* text, int16_t length) {
    if (titleLine.length == 0 && titleWidth == 0) titleWidth = TitleRowWidth();
    if (titleWidth == 0) {
        ConsoleWrite(text, length);
        return;
    }
    for (int16_t i = 0; i < length && titleLine.length < titleWidth; ++i) titleLine.chars[titleLine.length++] = text[i];
}

void EndLine(void*) {
    if (titleWidth == 0) titleWidth = TitleRowWidth();
    if (titleWidth == 0) {
        ConsoleLineEnd();
    } else {
        // Blanks to the row's end wipe what a longer line before left there.
        while (titleLine.length < titleWidth) titleLine.chars[titleLine.length++] = ' ';
        int16_t row = 0;
        int16_t column = 0;
        int16_t colour = 15;
        int16_t flag = 0;
        PrintAt(row, column, colour, titleLine, flag);
    }
    titleLine.length = 0;
    titleWidth = 0;
}

const PrintOutput kRunnerPrint{Write, EndLine, nullptr};

}  // namespace

void NoteStartingMode() { GetVideoMode(startingMode); }

const PrintOutput& RunnerPrintOutput() { return kRunnerPrint; }

void GiveScreenBack(bool hold) {
    if (givenBack) return;
    givenBack = true;
    int16_t mode = 0;
    GetVideoMode(mode);
    if (IsTextMode(mode)) return;
    if (hold && StandardInputIsConsole()) {
        while (!KeyboardTakeKey()) {
        }
    }
    RestoreVideoMode(startingMode);
}
