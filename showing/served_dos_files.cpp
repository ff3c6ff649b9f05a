// served_dos_files.cpp — the DOS file seam of a program that serves one picture (mgeconv, the page): the one-file drive, nothing else.
//
// The drive around the file is fixed: C: is current, its root is the current directory, DOS 5,
// and no failure leaves an extended error or a critical error behind. Freestanding.
#include "platform/dos_files.h"
#include "showing/served_file.h"

uint16_t DosOpen(const char* fullPath, uint8_t accessMode, uint16_t& handle) {
    return ServedDosOpen(fullPath, accessMode, handle);
}

uint16_t DosCreate(const char* fullPath, uint16_t attributes, uint16_t& handle) {
    return ServedDosCreate(fullPath, attributes, handle);
}

uint16_t DosClose(uint16_t handle) { return ServedDosClose(handle); }

uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    return ServedDosRead(handle, buffer, count, got);
}

uint16_t DosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    return ServedDosSetPosition(handle, origin, offset, position);
}

uint16_t DosDeviceInformation(uint16_t handle, uint16_t& information) {
    return ServedDosDeviceInformation(handle, information);
}

uint8_t DosCurrentDrive() { return 2; }  // C:

uint16_t DosCurrentDirectory(uint8_t /*drive*/, char* buffer) {
    buffer[0] = '\0';  // the root
    return 0;
}

uint8_t DosMajorVersion() { return 5; }

uint16_t DosExtendedError() { return 0; }

bool DosTakeCriticalError(uint8_t& /*code*/, bool& /*onDisk*/) { return false; }
