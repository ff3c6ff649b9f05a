// fuzz_picture_file.cpp — the whole viewer run over any file: header, palette, decoder, title bar.
//
// Input: a fault plan of two bytes (which DOS file call fails, and how), then the file's bytes.
// The run must end through EndProgram every time, never crash, never plot off the screen.
#include <cstdlib>

#include "fuzz/picture/fuzz_platform.h"
#include "platform/program.h"
#include "showing/core_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz::Platform& platform = fuzz::Reset();
    platform.failingCall = data[0] & 0x3F;
    platform.failingCode = static_cast<uint16_t>(data[1] & 0x0F);
    platform.failingCritical = (data[1] & 0x80) != 0;
    platform.criticalCode = static_cast<uint8_t>((data[1] >> 4) & 0x07);
    platform.file = data + 2;
    platform.fileSize = size - 2;

    auto run = [] { ProgramMain(); };
    if (RunCoreBody(run, CoreTrap::kAsItStands) != kCoreEndedProgram) std::abort();  // the run always ends
    return 0;
}
