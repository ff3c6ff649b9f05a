// start_up_dos.cpp — what runs between the .COM entry and the core: the handler, the program, the end.
#include "platform/dos/critical_error.h"
#include "platform/program.h"

extern "C" [[noreturn]] void PicvueDosStart() {
    InstallCriticalErrorHandler();
    ProgramMain();
    EndProgram(0);
}
