// video_recorder.h — the harness's INT 10h hook: records palette, border and 0Bh calls and takes a
// copy of display memory when the program under test leaves a graphics mode for a text mode.
#pragma once

#include <stdint.h>

// What the recorder has seen since the last mode set, in the layout the dump trailer uses.
struct VideoRecord {
    uint8_t palette[16];     // palette register -> colour, power-on values i -> i after a mode set
    uint8_t paletteSet[16];  // 1 where a 1000h call set the register since the last mode set
    uint8_t border;          // last colour from 1001h (BH) or 0Bh with BH = 0 (BL & 0Fh)
    uint8_t borderSet;       // 1 when either call came since the last mode set
    uint8_t backgroundCalls; // 0Bh calls since the start (stops at 255)
    uint8_t modeBitCorrections;  // 0Fh results whose AL bit 7 the hook cleared (stops at 255)
    uint16_t lastBackgroundBx;  // BX of the last 0Bh call
    uint8_t mode;            // the BIOS mode (BDA 0449h) when the copy was taken
    uint8_t reason;          // 1: a text mode was set over a graphics mode; 2: the program ended
};

// The copy of display memory B800:0000-7FFF and the record that goes with it.
extern "C" uint8_t harnessDisplayCopy[0x8000];
extern "C" VideoRecord harnessCopyRecord;

// Hooks INT 10h (saving the old vector); every call is passed on to the old handler.
void InstallVideoRecorder();

// Puts the old INT 10h vector back.
void RemoveVideoRecorder();

// True when the hook already took its copy at a text-mode set.
bool VideoRecorderCopied();

// Takes the copy now (the program has ended without leaving its graphics mode).
void VideoRecorderCopyNow();
