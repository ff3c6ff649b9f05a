// picvue_main.cpp — the picvue program on Linux: start the host machine, run the viewer, end.
#include <cstdio>
#include <cstring>

#include "platform/host/host_machine.h"
#include "platform/host/reserve_standard_handles.h"
#include "platform/host/standard_output_written.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    ReserveStandardHandles("picvue");
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "picvue shows an MGE picture in the Tandy 1000's 160x200 16-colour mode, on an emulated\n"
            "Tandy 1000 video adapter.\n"
            "Usage: picvue NAME     shows NAME.MGE (from the current directory, drive C:); a key ends\n"
            "       picvue          or picvue ?   shows the usage screen\n");
        PrintHostSettingsHelp();
        return StandardOutputWritten("picvue") ? 0 : 2;
    }
    if (const int status = StartHostMachine(argc, argv); status != 0) return status;
    ProgramMain();
    EndProgram(0);
}
