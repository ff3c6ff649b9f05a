// critical_error_dos.cpp — interrupt 24h taken over: the failing call fails at once, the code is kept.
#include "platform/dos/critical_error.h"

#include "platform/dos/dos_call.h"
#include "platform/dos_files.h"

// What the handler keeps; it writes them through CS, which is this program's segment, since DOS
// calls it with DS pointing elsewhere.
extern "C" {
__attribute__((used)) volatile uint8_t picvueCriticalPending = 0;
__attribute__((used)) volatile uint8_t picvueCriticalCode = 0;
__attribute__((used)) volatile uint8_t picvueCriticalDeviceByte = 0;
void picvueCriticalErrorHandler();
}

// DOS enters with AH bit 7 clear for a disk error and the error code in the low byte of DI; AL = 3
// on return tells DOS to fail the call (it then returns error 83 to the program).
asm(".code16\n"
    "\t.section .text.picvueCriticalErrorHandler,\"ax\"\n"
    "\t.globl picvueCriticalErrorHandler\n"
    "picvueCriticalErrorHandler:\n"
    "\tmovb $1, %cs:picvueCriticalPending\n"
    "\tpushw %ax\n"
    "\tmovw %di, %ax\n"
    "\tmovb %al, %cs:picvueCriticalCode\n"
    "\tpopw %ax\n"
    "\tmovb %ah, %cs:picvueCriticalDeviceByte\n"
    "\tmovb $3, %al\n"
    "\tiretw\n"
    "\t.text\n"
    ".code16gcc\n");

namespace {

bool installed = false;
FarAddress saved{0, 0};

}  // namespace

void InstallCriticalErrorHandler() {
    if (installed) return;
    saved = GetInterruptVector(0x24);
    PointInterruptAt(0x24, &picvueCriticalErrorHandler);
    installed = true;
}

void RemoveCriticalErrorHandler() {
    if (!installed) return;
    SetInterruptVector(0x24, saved);
    installed = false;
}

bool DosTakeCriticalError(uint8_t& code, bool& onDisk) {
    if (picvueCriticalPending == 0) return false;
    code = picvueCriticalCode;
    onDisk = (picvueCriticalDeviceByte & 0x80) == 0;
    picvueCriticalPending = 0;
    return true;
}
