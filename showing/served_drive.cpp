// served_drive.cpp — the drive facts of a platform that serves its pictures from memory on drive C: alone.
//
// The converter and the web page hand the core one picture's bytes; the drive around it is fixed:
// C: is current, its root is the current directory, DOS 5, and no failure leaves an extended error
// or a critical error behind. Freestanding: both the host converter and the wasm32 page compile it.
#include "platform/dos_files.h"

uint8_t DosCurrentDrive() { return 2; }  // C:

uint16_t DosCurrentDirectory(uint8_t /*drive*/, char* buffer) {
    buffer[0] = '\0';  // the root
    return 0;
}

uint8_t DosMajorVersion() { return 5; }

uint16_t DosExtendedError() { return 0; }

bool DosTakeCriticalError(uint8_t& /*code*/, bool& /*onDisk*/) { return false; }
