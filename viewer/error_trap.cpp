// error_trap.cpp — the program's one error handler: one line for the failure, then the end.
#include "viewer/error_trap.h"

#include "platform/console.h"
#include "platform/program.h"
#include "runtime/console_text.h"
#include "runtime/error_numbers.h"
#include "runtime/exit_status.h"
#include "viewer/integer_form.h"

void ErrorTrap(int16_t errorNumber) {
    if (errorNumber == kFileNotFound) {
        WriteLine("FILE NOT FOUND! - Please check filename or path");
    } else {
        WriteText("UNKNOWN SYSTEM ERROR- Error Number:");
        WriteIntegerForm(errorNumber);
        ConsoleLineEnd();
    }
    // The display is left as it is: in mode 8 when the failure came after the switch.
    EndProgram(kExitFailed);
}
