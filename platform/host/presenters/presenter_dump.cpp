// presenter_dump.cpp — the "dump:FILE" presenter: shows nothing and writes display memory, the
// palette and the border to FILE (dump_layout.h), as the DOS cross-check harness does, for a
// byte-by-byte comparison.
//
// The state written is the one the program left in its graphics mode: taken when it first sets a
// text mode over a graphics mode (4 to 6, 8 to 10; before that mode set changed anything), or else at the end. The
// trailer's fields that only the harness fills stay 0.
#include <string>

#include "platform/host/host_failure.h"
#include "platform/host/output_file.h"
#include "platform/host/presenters/dump_layout.h"
#include "platform/host/presenters/presenter_rows.h"
#include "platform/host/shown_text.h"

static_assert(kDumpMemorySize == kAdapterMemorySize);

namespace {

struct DumpState {
    std::string file;
    AdapterFrame leaving;  // the screen the last mode set replaced
    AdapterFrame kept;     // the graphics screen a text mode replaced, once one did
    bool frozen = false;   // `kept` is final
};

// Constant-initialised: its two frames (display memory each) are zero pages no run touches
// unless it dumps.
constinit DumpState state;

bool Start(const char* argument) {
    state = DumpState{};
    state.file = argument;
    return true;
}

int FrameInterval() { return -1; }

void Show(const AdapterFrame& frame, FrameMoment moment) {
    if (state.frozen) return;
    if (moment == FrameMoment::kModeComing) {
        state.leaving = frame;
    } else if (moment == FrameMoment::kModeSet && !frame.graphics && state.leaving.graphics) {
        state.kept = state.leaving;
        state.frozen = true;
    }
}

PresenterKey KeyWait() { return PresenterKey::kUseKeyboard; }
bool ConsoleWrite(const uint8_t*, size_t) { return false; }
bool OwnsTerminal() { return false; }

void End(const AdapterFrame& last) {
    const AdapterFrame& frame = state.frozen ? state.kept : last;
    DumpTrailer trailer{};
    for (int i = 0; i < 8; ++i) trailer.magic[i] = kDumpMagic[i];
    for (int i = 0; i < 16; ++i) trailer.video.palette[i] = frame.palette[i];
    trailer.video.border = frame.border;
    trailer.video.mode = frame.mode;
    trailer.video.reason = state.frozen ? kDumpTakenAtTextMode : kDumpTakenAtEnd;
    OutputFile out;
    std::string error;
    const bool written = out.Open(state.file, Placing::kReplace, error) &&
                         out.Write(frame.memory.data(), kDumpMemorySize, error) &&
                         out.Write(&trailer, sizeof trailer, error) && out.Commit(error);
    if (!written) ReportHostFailure("PICVUE_DISPLAY=dump: cannot write " + ShownText(state.file));
}

void EndFromSignal() {}

}  // namespace

const Presenter kDumpPresenter = {
    "dump",
    "FILE",
    "shows nothing; writes display memory, palette and border to FILE at the end",
    0,
    Start,
    FrameInterval,
    Show,
    KeyWait,
    ConsoleWrite,
    OwnsTerminal,
    End,
    EndFromSignal,
};
