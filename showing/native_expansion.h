// native_expansion.h — the native look's one expansion: a picture's data bytes by the viewer's decoding rules, and their colours (freestanding).
//
// The host (mgeconv, the browse) and the page both show the native look through it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "showing/monitor_colours.h"

constexpr int kNativeWidth = 320;
constexpr int kNativeHeight = 200;
constexpr int kDataBytesPerRow = 160;
constexpr int kDataBytes = kDataBytesPerRow * kNativeHeight;  // 32000
// Bytes past the kDataBytes of a data buffer that the expansion may store into (and leaves 0).
constexpr int kDataSlack = 16;

// A picture's bytes as they are in memory: `span(context, offset, available)` gives the bytes from
// `offset` (0-based) on and how many follow (0 at the end of the file), or null when the read
// failed; the pointer holds until the next call.
struct NativeBytes {
    const uint8_t* (*span)(void* context, uint64_t offset, size_t& available);
    void* context;
    uint64_t size;
};

// Expands a compressed picture's (count, value) pairs from position 52 into `data` (kDataBytes +
// kDataSlack bytes): the viewer's decode loop with each run's value byte kept as a data byte
// instead of plotted, with the same end tests as FetchRun (a pair only while its position + 2 lies
// below the length, the pair (0, 0) ends), the same moves (AdvancePosition), the same cut at the
// last row. What the data does not reach is 0; `used[v]` is set for each value v the data holds.
// False when a read failed.
bool ExpandNativeRuns(const NativeBytes& bytes, uint8_t* data, bool* used);

// Copies an uncompressed picture's data bytes (position 52 on) into `data` (kDataBytes), 0 past
// the end of the file: how many the file held, or -1 when a read failed.
int32_t CopyNativeDataBytes(const NativeBytes& bytes, uint8_t* data);

// The 16 colours of a picture's palette bytes on `monitor`, as 0xRRGGBB.
void NativeColours(Monitor monitor, const uint8_t* paletteBytes, uint32_t* colours);
