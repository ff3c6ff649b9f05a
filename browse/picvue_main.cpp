// picvue_main.cpp — the picvue program on Linux: start the host machine, then the DOS viewer or the browse over Linux paths, end.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "browse/browse_run.h"
#include "browse/command_choice.h"
#include "platform/host/host_machine.h"
#include "platform/host/host_settings.h"
#include "platform/host/reserve_standard_handles.h"
#include "platform/host/standard_output_written.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    ReserveStandardHandles("picvue");
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "picvue shows MGE pictures in the Tandy 1000's 160x200 16-colour mode, on an emulated\n"
            "Tandy 1000 video adapter.\n"
            "Usage: picvue NAME       shows NAME.MGE (from the current directory, drive C:);\n"
            "                         any key ends it\n"
            "       picvue            or picvue ?   shows the usage screen\n"
            "       picvue PATH...    shows the MGE files and folders of MGE files at these Linux paths,\n"
            "                         when the command line read as DOS names finds no picture\n"
            "Keys with several pictures: Right/Space/n next, Left/p previous, Home/g first, End/G last,\n"
            "q/Esc quit; with any: Tab/l the other look, s saves the view as a PNG, i the window's\n"
            "whole-number scale.\n");
        PrintHostSettingsHelp();
        return StandardOutputWritten("picvue") ? 0 : 2;
    }
    if (const int status = StartHostMachine(argc, argv); status != 0) return status;
    std::vector<std::string> pictures;
    if (TakesLinuxPaths(argc, argv, CurrentHostSettings().fault.active, pictures)) {
        RunBrowse(BrowsedPictures(pictures), CurrentHostSettings().look);
    }
    ProgramMain();
    EndProgram(0);
}
