// video_recorder.h — the harness's INT 10h hook: records palette, border and 0Bh calls and takes a
// copy of display memory when the program under test leaves a graphics mode for a text mode.
#pragma once

#include <stdint.h>

#include "platform/host/presenters/dump_layout.h"

// What the recorder has seen since the last mode set, in the layout the dump trailer uses.
using VideoRecord = DumpVideoRecord;

// The copy of display memory B800:0000-7FFF and the record that goes with it.
extern "C" uint8_t harnessDisplayCopy[kDumpMemorySize];
extern "C" VideoRecord harnessCopyRecord;

// Hooks INT 10h (saving the old vector); every call is passed on to the old handler.
void InstallVideoRecorder();

// Puts the old INT 10h vector back.
void RemoveVideoRecorder();

// True when the hook already took its copy at a text-mode set.
bool VideoRecorderCopied();

// Takes the copy now (the program has ended without leaving its graphics mode).
void VideoRecorderCopyNow();
