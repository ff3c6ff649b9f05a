// script_warnings.cpp — the checks behind the warnings: the mode in force, the colour ranges, the text width, what a call wrote back.
#include "runner/script_warnings.h"

#include "graphics/graphics.h"
#include "graphics/mode_geometry.h"
#include "runner/message_text.h"
#include "runner/operation_watch.h"

namespace {

// Each value but the last indexes its own flag in `warned`. kWarningKinds gives the array its
// size, so a new kind belongs before it.
enum Warning : uint8_t { kTextMode, kColour, kClearColour, kPastEdge, kRefusedMode, kStringStopped, kWarningKinds };

// Only the address is kept, so the ErrorOutput given to WarnAboutSilentCalls must live as long as
// operations are being watched.
const ErrorOutput* output = nullptr;
bool warned[kWarningKinds];
// The mode SetVideoMode was called with. The call overwrites its argument, so Before saves it here
// for After to compare and to name in the message.
int16_t requestedMode = 0;

// Exact match, case included. A shorter operation name differs at its terminator, so the loop
// never reads beyond it; the last test refuses a longer one that merely begins with `name`.
bool Is(const OperationEntry& operation, const char* name) {
    int16_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (operation.name[i] != name[i]) return false;
    }
    return operation.name[i] == '\0';
}

// The parameter that holds the colour of a drawing operation, or -1 for the others.
int16_t ColourParameter(const OperationEntry& operation) {
    // The positions count from 0 and index arguments.integers directly, so they have to follow the
    // parameter order of each operation.
    if (Is(operation, "PlotPixel") || Is(operation, "PrintAt")) return 2;
    if (Is(operation, "DrawLine") || Is(operation, "DrawBox") || Is(operation, "TurtleStep")) return 4;
    if (Is(operation, "DrawEllipse") || Is(operation, "FillEllipse")) return 5;
    if (Is(operation, "TurtleDraw")) return 3;
    return -1;
}

// Starts "line N: warning: " when this kind has not warned yet this run.
bool Start(Warning kind, int32_t line, MessageText& message) {
    // Sets the flag and begins the text in one go, so callers put it last in their conditions: a
    // call that fails an earlier test must neither use up the one warning nor leave half a
    // message.
    if (warned[kind]) return false;
    warned[kind] = true;
    AppendText(message, "line ");
    AppendDecimal(message, line);
    AppendText(message, ": warning: ");
    return true;
}

void Finish(const MessageText& message) { output->writeLine(output->context, message.chars, message.length); }

// Runs ahead of the operation, while the arguments still hold what the script passed and the mode
// is the one the drawing will meet.
void Before(const OperationEntry& operation, const OperationArguments& arguments, int32_t line) {
    MessageText message;
    if (Is(operation, "SetVideoMode")) requestedMode = *arguments.integers[0];
    if (Is(operation, "ClearScreen") || Is(operation, "ClearWindow")) {
        const int16_t colour = *arguments.integers[0];
        // A colour from 1 to 255 has an empty high byte. For 4 the message offers 4 * 256 = 1024
        // instead. Plain 0 stays silent, since colour 0 is then what was asked for.
        if ((colour & 0xFF00) == 0 && colour != 0 && Start(kClearColour, line, message)) {
            AppendText(message, operation.name);
            AppendText(message, " ");
            AppendDecimal(message, colour);
            AppendText(message, " blanks to colour 0: the blanking takes its colour from the high byte (");
            AppendText(message, operation.name);
            AppendText(message, " ");
            AppendDecimal(message, (colour & 0xFF) * 256);
            AppendText(message, " blanks to colour ");
            AppendDecimal(message, colour & 0xFF);
            AppendText(message, ")");
            Finish(message);
        }
        return;
    }
    const int16_t colourAt = ColourParameter(operation);
    // Operations without a colour parameter have nothing further to check; -1 must not reach the
    // subscript below.
    if (colourAt < 0) return;
    int16_t mode = 0;
    GetVideoMode(mode);
    if (IsTextMode(mode)) {
        if (Start(kTextMode, line, message)) {
            AppendText(message, operation.name);
            AppendText(message, " in text mode ");
            AppendDecimal(message, mode);
            AppendText(message, " draws no picture: the toolkit draws in modes 8, 9 and 10");
            Finish(message);
        }
        return;
    }
    // The colour ranges below are known for modes 8 to 10 only, so any other mode passes without a
    // warning.
    if (mode < 8 || mode > 10) return;
    const int16_t highest = mode == 10 ? 3 : 15;
    const int16_t colour = *arguments.integers[colourAt];
    const bool exclusiveOr = !Is(operation, "PrintAt");
    // In mode 10 this accepts 0 to 3 and 128 to 131, in modes 8 and 9 it accepts 0 to 15 and 128
    // to 143. PrintAt gets the first range only, so 129 passes for DrawLine and is reported for
    // PrintAt.
    const bool inRange = (colour >= 0 && colour <= highest) ||
                         (exclusiveOr && colour >= 128 && colour <= 128 + highest);
    if (!inRange && Start(kColour, line, message)) {
        AppendText(message, operation.name);
        AppendText(message, " colour ");
        AppendDecimal(message, colour);
        AppendText(message, " is none of mode ");
        AppendDecimal(message, mode);
        AppendText(message, "'s colours 0 to ");
        AppendDecimal(message, highest);
        if (exclusiveOr) {
            AppendText(message, " (128 to ");
            AppendDecimal(message, 128 + highest);
            AppendText(message, " by exclusive-or)");
        }
        Finish(message);
    }
    if (Is(operation, "PrintAt")) {
        const int16_t width = GeometryOfMode(mode).textColumns;
        const int16_t column = *arguments.integers[1];
        // The text may end exactly at the edge: with a width of 80, 5 characters from column 75
        // make 80 and fit, while from column 76 they make 81 and warn.
        if (column + arguments.text->length > width && Start(kPastEdge, line, message)) {
            AppendText(message, "PrintAt draws nothing (two bells instead): ");
            AppendDecimal(message, arguments.text->length);
            AppendText(message, " characters from column ");
            AppendDecimal(message, column);
            AppendText(message, " run past the ");
            AppendDecimal(message, width);
            AppendText(message, " columns of mode ");
            AppendDecimal(message, mode);
            Finish(message);
        }
    }
}

void After(const OperationEntry& operation, const OperationArguments& arguments, int32_t line) {
    MessageText message;
    // A -1 after the call means refusal only if the script did not pass -1 itself, hence the look
    // at requestedMode. Start comes last so that a mode that was accepted leaves the flag alone.
    if (Is(operation, "SetVideoMode") && *arguments.integers[0] == -1 && requestedMode != -1 &&
        Start(kRefusedMode, line, message)) {
        AppendText(message, "SetVideoMode refuses mode ");
        AppendDecimal(message, requestedMode);
        AppendText(message, " (it enters modes 8, 9 and 10 only) and writes -1 back: the mode stays as it was");
        Finish(message);
    }
    // Characters left in the text after the call are taken as the part that was not drawn, and
    // they are quoted so that the script's writer sees where it stopped.
    if (Is(operation, "TurtleDraw") && arguments.text->length > 0 && Start(kStringStopped, line, message)) {
        AppendText(message, "TurtleDraw stopped at ");
        AppendQuoted(message, arguments.text->chars, arguments.text->length);
        AppendText(message,
                   ": a direction string is capitals S to Z, each with its distance; a blank, a small letter "
                   "or any other character ends it");
        Finish(message);
    }
}

void Watch(const OperationEntry& operation, const OperationArguments& arguments, bool after, int32_t line) {
    if (after) {
        After(operation, arguments, line);
    } else {
        Before(operation, arguments, line);
    }
}

}  // namespace

void WarnAboutSilentCalls(const ErrorOutput& out) {
    output = &out;
    // The flags are cleared before the watch is set, so the first call watched already finds every
    // kind ready to warn.
    for (bool& kind : warned) kind = false;
    SetOperationWatch(Watch);
}
