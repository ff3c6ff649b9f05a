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
#include "runtime/exit_status.h"

// Runs one of three things: the help text, the browse over Linux paths, or the DOS viewer. Help is
// answered before the host machine starts. After that ChooseCommand decides, using the settings,
// and its listing supplies both the notes printed and the pictures browsed. The browse never comes
// back, so ProgramMain is reached only when the command line is the DOS program's.
int main(int argc, char** argv) {
    ReserveStandardHandles("picvue");
    // Only a sole --help counts; with further arguments it is handled like any other word.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "picvue shows MGE pictures in the Tandy 1000's 160x200 16-colour mode, on an emulated\n"
            "Tandy 1000 video adapter.\n"
            "Usage: picvue NAME       shows NAME.MGE (from the current directory, drive C:);\n"
            "                         any key ends it\n"
            "       picvue            or picvue ?   shows the usage screen\n"
            "       picvue [-r] PATH...  shows the MGE files and folders of MGE files at these Linux\n"
            "                         paths (absolute, ., .., or holding a / where the DOS reading finds\n"
            "                         no picture); -r takes the folders' subfolders too; a Color\n"
            "                         Computer disk image (.dsk .jvc .vdk .dmk) or an archive (.zip\n"
            "                         .tar .tar.gz .gz .7z ...) stands for the MGE pictures in it\n"
            "Keys with several pictures: Right/Space/n next, Left/p previous, Home/g first, End/G last,\n"
            "q/Esc quit, a/F5 the slideshow; with any: Tab/l the other look, s saves the view as a PNG,\n"
            "i the window's whole-number scale, f/F11 full screen, ?/F1 the keys over the picture.\n");
        PrintHostSettingsHelp();
        // Help that could not be written out ends with status 2, so a script can tell that the
        // text was lost.
        return StandardOutputWritten("picvue") ? 0 : 2;
    }
    // A status other than 0 ends the program here, before any choice is made.
    if (const int status = StartHostMachine(argc, argv); status != 0) return status;
    const CommandChoice choice = ChooseCommand(argc, argv, CurrentHostSettings().fault.active);
    if (choice.linuxPaths) {
        // Before the view takes the terminal: these lines stay on the shell's screen.
        for (const std::string& note : choice.listing.notes) std::fprintf(stderr, "picvue: %s\n", note.c_str());
        // RunBrowse needs at least one picture, so an empty list has to end here, after its notes
        // are printed.
        if (choice.listing.pictures.empty()) EndProgram(kExitFailed);
        // A partial failure still browses what was found but shows in the exit code: with one good
        // path and one missing, the good one is shown and the program ends with kExitFailed.
        RunBrowse(BrowsedPictures(choice.listing.pictures), CurrentHostSettings().look,
                  choice.listing.failed ? kExitFailed : kExitShown);
    }
    ProgramMain();
    // Reached when ProgramMain returns instead of ending the program itself.
    EndProgram(0);
}
