// fuzz_platform.cpp — the fuzz targets' machine: DOS over one in-memory file, the emulated Tandy
// watched for a pixel off the screen, a silent console and a key always waiting.
#include "fuzz/picture/fuzz_platform.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/host/machine_binding.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/real_math.h"
#include "platform/video_bios.h"
#include "showing/core_run.h"
#include "tandy/tandy_machine.h"

namespace fuzz {
namespace {

Platform platform;
int dosCalls = 0;
bool criticalPending = false;
bool handleOpen[2] = {};
int32_t positions[2] = {};

// A pixel the viewer writes off the screen of the graphics mode in force is a finding.
class PixelWatch : public MachineObserver {
public:
    void VideoBiosCalled(const RegisterBlock& in, RegisterBlock&) override {
        const GraphicsModeGeometry* geometry = FindGraphicsMode(machine.adapter.mode);
        if ((in.ax >> 8) != 0x0C || geometry == nullptr) return;
        const int16_t x = static_cast<int16_t>(in.cx), y = static_cast<int16_t>(in.dx);
        if (x < 0 || x >= geometry->width || y < 0 || y >= geometry->height) std::abort();
    }
    TandyMachine machine;
};

PixelWatch watch;

// Counts one DOS file call; returns the planned failure code for it, or 0.
uint16_t Planned() {
    ++dosCalls;
    if (platform.failingCall != dosCalls || platform.failingCode == 0) return 0;
    if (platform.failingCritical) criticalPending = true;
    return platform.failingCode;
}

bool Valid(uint16_t handle) { return handle >= 5 && handle <= 6 && handleOpen[handle - 5]; }

}  // namespace

Platform& Reset() {
    platform = Platform();
    dosCalls = 0;
    criticalPending = false;
    handleOpen[0] = handleOpen[1] = false;
    ResetTandyMachine(watch.machine);
    BindMachine(watch.machine, &watch);
    return platform;
}

}  // namespace fuzz

using fuzz::platform;

uint16_t DosOpen(const char* fullPath, uint8_t, uint16_t& handle) {
    if (std::strlen(fullPath) > 129) std::abort();
    if (uint16_t code = fuzz::Planned()) return code;
    for (uint16_t i = 0; i < 2; ++i) {
        if (!fuzz::handleOpen[i]) {
            fuzz::handleOpen[i] = true;
            fuzz::positions[i] = 0;
            handle = static_cast<uint16_t>(5 + i);
            return 0;
        }
    }
    return 4;
}

uint16_t DosCreate(const char* fullPath, uint16_t, uint16_t& handle) { return DosOpen(fullPath, 2, handle); }

uint16_t DosClose(uint16_t handle) {
    if (uint16_t code = fuzz::Planned()) return code;
    if (!fuzz::Valid(handle)) return 6;
    fuzz::handleOpen[handle - 5] = false;
    return 0;
}

uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    if (uint16_t code = fuzz::Planned()) return code;
    if (!fuzz::Valid(handle)) return 6;
    int32_t& position = fuzz::positions[handle - 5];
    got = 0;
    while (got < count && position >= 0 && static_cast<size_t>(position) < platform.fileSize) {
        buffer[got++] = platform.file[position++];
    }
    return 0;
}

uint16_t DosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    if (uint16_t code = fuzz::Planned()) return code;
    if (!fuzz::Valid(handle)) return 6;
    int64_t target = offset;
    if (origin == kDosFromEnd) target += static_cast<int64_t>(platform.fileSize);
    if (origin == kDosFromCurrent) target += fuzz::positions[handle - 5];
    if (target < 0 || target > INT32_MAX) return 1;
    fuzz::positions[handle - 5] = static_cast<int32_t>(target);
    position = static_cast<int32_t>(target);
    return 0;
}

uint16_t DosDeviceInformation(uint16_t handle, uint16_t& information) {
    if (uint16_t code = fuzz::Planned()) return code;
    if (!fuzz::Valid(handle)) return 6;
    information = 2;
    return 0;
}

uint8_t DosCurrentDrive() { return platform.currentDrive; }

uint16_t DosCurrentDirectory(uint8_t, char* buffer) {
    if (platform.directory == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    // Whatever the platform hands back, within its 64 bytes; the reader must cope with the rest.
    const size_t size = platform.directorySize < kDosDirectoryCapacity ? platform.directorySize : kDosDirectoryCapacity;
    std::memcpy(buffer, platform.directory, size);
    if (size < kDosDirectoryCapacity) buffer[size] = '\0';
    return 0;
}

uint8_t DosMajorVersion() { return 3; }
uint16_t DosExtendedError() { return platform.failingCode == 5 ? 0x20 : 0; }

bool DosTakeCriticalError(uint8_t& code, bool& onDisk) {
    if (!fuzz::criticalPending) return false;
    fuzz::criticalPending = false;
    code = platform.criticalCode;
    onDisk = true;
    return true;
}

void ConsoleClear() {}
void ConsoleWrite(const uint8_t*, int16_t length) {
    if (length < 0) std::abort();
}
void ConsoleLineEnd() {}
bool KeyboardTakeKey() { return true; }

int16_t ReadCommandTail(uint8_t* buffer, int16_t capacity) {
    const char tail[] = "PIC\r";
    if (capacity < 4) std::abort();
    std::memcpy(buffer, tail, 4);
    return 3;
}

void EndProgram(uint8_t) {
    LeaveCoreSteps(kCoreEndedProgram);
    std::abort();  // the run was not started by RunCoreSteps
}

long double ExtendedSine(long double radians) { return std::sin(radians); }
long double ExtendedCosine(long double radians) { return std::cos(radians); }
