// dos_files_dos.cpp — the DOS file services through INT 21h, returning DOS's own error codes.
#include "platform/dos_files.h"

#include "platform/dos/dos_call.h"

namespace {

uint16_t Offset(const void* pointer) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer)); }

// AX when the call failed, else 0.
uint16_t Result(bool failed, const DosRegisters& registers) { return failed ? registers.ax : 0; }

}  // namespace

uint16_t DosOpen(const char* fullPath, uint8_t accessMode, uint16_t& handle) {
    DosRegisters registers{static_cast<uint16_t>(0x3D00 | accessMode), 0, 0, Offset(fullPath), 0, 0};
    const bool failed = CallDos(registers);
    if (!failed) handle = registers.ax;
    return Result(failed, registers);
}

uint16_t DosCreate(const char* fullPath, uint16_t attributes, uint16_t& handle) {
    DosRegisters registers{0x3C00, 0, attributes, Offset(fullPath), 0, 0};
    const bool failed = CallDos(registers);
    if (!failed) handle = registers.ax;
    return Result(failed, registers);
}

uint16_t DosClose(uint16_t handle) {
    DosRegisters registers{0x3E00, handle, 0, 0, 0, 0};
    const bool failed = CallDos(registers);
    return Result(failed, registers);
}

uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    DosRegisters registers{0x3F00, handle, count, Offset(buffer), 0, 0};
    const bool failed = CallDos(registers);
    got = failed ? 0 : registers.ax;
    return Result(failed, registers);
}

uint16_t DosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    const uint32_t bits = static_cast<uint32_t>(offset);
    DosRegisters registers{static_cast<uint16_t>(0x4200 | origin), handle, static_cast<uint16_t>(bits >> 16),
                           static_cast<uint16_t>(bits & 0xFFFF),   0,      0};
    const bool failed = CallDos(registers);
    if (!failed) {
        position = static_cast<int32_t>((static_cast<uint32_t>(registers.dx) << 16) | registers.ax);
    }
    return Result(failed, registers);
}

uint16_t DosDeviceInformation(uint16_t handle, uint16_t& information) {
    DosRegisters registers{0x4400, handle, 0, 0, 0, 0};
    const bool failed = CallDos(registers);
    if (!failed) information = registers.dx;
    return Result(failed, registers);
}

uint8_t DosCurrentDrive() {
    DosRegisters registers{0x1900, 0, 0, 0, 0, 0};
    CallDos(registers);
    return static_cast<uint8_t>(registers.ax & 0xFF);
}

uint16_t DosCurrentDirectory(uint8_t drive, char* buffer) {
    DosRegisters registers{0x4700, 0, 0, drive, Offset(buffer), 0};
    const bool failed = CallDos(registers);
    if (failed) buffer[0] = '\0';
    return Result(failed, registers);
}

uint8_t DosMajorVersion() {
    DosRegisters registers{0x3000, 0, 0, 0, 0, 0};
    CallDos(registers);
    // DOS 1 leaves AL at 0.
    return static_cast<uint8_t>(registers.ax & 0xFF);
}

uint16_t DosExtendedError() {
    // Function 59h exists from DOS 3 on; older versions have no extended error to give.
    if (DosMajorVersion() < 3) return 0;
    DosRegisters registers{0x5900, 0, 0, 0, 0, 0};
    CallDos(registers);
    return registers.ax;
}
