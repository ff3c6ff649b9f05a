// dump_layout.h — the layout of a display dump, as the dump:FILE presenter and the DOS cross-check harness both write it.
//
// Freestanding (the harness is a DOS program): fixed-width integers only. A dump is the 32 KB of
// display memory B800:0000-7FFF, then the 64-byte DumpTrailer.
#pragma once

#include <stddef.h>
#include <stdint.h>

constexpr uint16_t kDumpMemorySize = 0x8000;

// The video state the memory goes with, as the harness's INT 10h recorder keeps it.
struct DumpVideoRecord {
    uint8_t palette[16];         // palette register -> colour, power-on values i -> i after a mode set
    uint8_t paletteSet[16];      // harness: 1 where a 1000h call set the register since the last mode set
    uint8_t border;              // border colour 0..15
    uint8_t borderSet;           // harness: 1 when 1001h or 0Bh (BH = 0) came since the last mode set
    uint8_t backgroundCalls;     // harness: 0Bh calls since the start (stops at 255)
    uint8_t modeBitCorrections;  // harness: 0Fh results whose AL bit 7 the hook cleared (stops at 255)
    uint16_t lastBackgroundBx;   // harness: BX of the last 0Bh call
    uint8_t mode;                // the BIOS mode when the memory was taken
    uint8_t reason;              // kDumpTakenAtTextMode or kDumpTakenAtEnd
};

// Why the memory was taken when it was.
constexpr uint8_t kDumpTakenAtTextMode = 1;  // a text mode was set over a graphics mode
constexpr uint8_t kDumpTakenAtEnd = 2;       // the program ended

// What follows the memory.
struct DumpTrailer {
    uint8_t magic[8];  // "PVDUMP1" and a zero
    DumpVideoRecord video;
    uint8_t exitCode;         // harness: the program's exit code
    uint8_t terminationType;  // harness: how it ended (4Dh's AH)
    uint8_t ticks[4];         // harness: BIOS timer ticks the run took, low byte first
    uint8_t zeros[10];
};

constexpr uint8_t kDumpMagic[8] = {'P', 'V', 'D', 'U', 'M', 'P', '1', 0};

static_assert(sizeof(DumpVideoRecord) == 40 && offsetof(DumpVideoRecord, lastBackgroundBx) == 36 &&
                  offsetof(DumpVideoRecord, mode) == 38,
              "the video record as the recorder's hook addresses it");
static_assert(sizeof(DumpTrailer) == 64 && offsetof(DumpTrailer, video) == 8 && offsetof(DumpTrailer, exitCode) == 48 &&
                  offsetof(DumpTrailer, ticks) == 50,
              "the trailer as the cross-check reads it");
