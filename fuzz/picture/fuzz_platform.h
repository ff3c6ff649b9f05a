// fuzz_platform.h — a lean machine for the fuzz targets: one in-memory file over the emulated Tandy, its pixels checked.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

struct Platform {
    const uint8_t* file = nullptr;  // the one file's bytes; every name opens it
    size_t fileSize = 0;
    int failingCall = 0;  // the n-th DOS file call fails (0: none)
    uint16_t failingCode = 0;
    bool failingCritical = false;
    uint8_t criticalCode = 0;
    uint8_t currentDrive = 2;
    const uint8_t* directory = nullptr;  // the current directory's bytes, not 00h-terminated
    size_t directorySize = 0;
};

// Resets the machine for one input: the DOS side as above, the emulated Tandy just switched on.
Platform& Reset();

}  // namespace fuzz
