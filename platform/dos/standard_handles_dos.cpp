// standard_handles_dos.cpp — the console test for handles 0 and 1 by their device information.
#include "platform/dos/standard_handles.h"

#include "platform/dos_files.h"

namespace {

// Device information bits 0 and 1: the device is the console's input or output.
constexpr uint16_t kConsoleInput = 0x0001;
constexpr uint16_t kConsoleOutput = 0x0002;

bool HandleIs(uint16_t handle, uint16_t consoleBit) {
    uint16_t information = 0;
    if (DosDeviceInformation(handle, information) != 0) return false;
    return (information & kDosDeviceIsCharacter) != 0 && (information & consoleBit) != 0;
}

}  // namespace

bool StandardInputIsConsole() { return HandleIs(0, kConsoleInput); }

bool StandardOutputIsConsole() { return HandleIs(1, kConsoleOutput); }
