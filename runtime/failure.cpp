// failure.cpp — the installed error trap and the last-resort report.
#include "runtime/failure.h"

#include "platform/console.h"
#include "platform/program.h"
#include "runtime/decimal_digits.h"
#include "runtime/error_numbers.h"
#include "runtime/exit_status.h"

namespace {

ErrorTrapHandler installedTrap = nullptr;
bool trapRunning = false;

void WriteText(const char* text) {
    int16_t length = 0;
    while (text[length] != '\0') ++length;
    ConsoleWrite(reinterpret_cast<const uint8_t*>(text), length);
}

void WriteDecimal(int16_t number) {
    uint8_t digits[kDecimalDigitsCapacity];
    const int16_t count = FormatDecimalDigits(number, digits);
    for (int16_t i = 0; i < count; ++i) ConsoleWrite(&digits[i], 1);
}

[[noreturn]] void LastResortReport(int16_t errorNumber) {
    ConsoleLineEnd();
    WriteText(ErrorText(errorNumber));
    WriteText(" (error number ");
    WriteDecimal(errorNumber);
    WriteText(")");
    ConsoleLineEnd();
    EndProgram(kExitFailed);
}

}  // namespace

void InstallErrorTrap(ErrorTrapHandler handler) {
    installedTrap = handler;
    trapRunning = false;
}

void RaiseError(int16_t errorNumber) {
    if (installedTrap != nullptr && !trapRunning) {
        trapRunning = true;
        installedTrap(errorNumber);
    }
    LastResortReport(errorNumber);
}
