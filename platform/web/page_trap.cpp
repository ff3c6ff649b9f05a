// page_trap.cpp — the page's error trap: keeps the number and ends the run.
#include "platform/web/page_trap.h"

#include "platform/program.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"

namespace {

int16_t failure = 0;

[[noreturn]] void KeepFailure(int16_t errorNumber) {
    failure = errorNumber;
    EndProgram(0);
}

}  // namespace

void InstallPageTrap() {
    failure = 0;
    InstallErrorTrap(KeepFailure);
}

int16_t PageFailure() { return failure; }

// The failure's number and its text in the error-number table, for the page.
extern "C" __attribute__((export_name("picvue_failure_number"))) int picvue_failure_number() { return failure; }
extern "C" __attribute__((export_name("picvue_failure_text"))) const char* picvue_failure_text() {
    return ErrorText(failure);
}
