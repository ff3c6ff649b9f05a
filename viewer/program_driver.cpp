// program_driver.cpp — the viewer's whole run, from the command line to the return to DOS.
#include "picture/picture_file.h"
#include "picture/picture_header.h"
#include "platform/console.h"
#include "platform/program.h"
#include "runtime/console_text.h"
#include "runtime/exit_status.h"
#include "runtime/failure.h"
#include "viewer/command_line.h"
#include "viewer/error_trap.h"
#include "viewer/finish_viewing.h"
#include "viewer/picture_name.h"
#include "viewer/show_picture.h"
#include "viewer/usage_screen.h"

void ProgramMain() {
    // The run's values live here for the whole run; every ending leaves through EndProgram.
    ByteString pictureName;
    PictureFile pictureFile;
    PictureHeader header;
    int16_t savedVideoMode = 0;

    ConsoleClear();
    InstallErrorTrap(ErrorTrap);

    ReadCommandLine(pictureName);
    if (WantsUsageScreen(pictureName)) {
        ShowUsageScreen();
        EndProgram(kExitShown);
    }

    FormPictureName(pictureName);
    TestFileExists(pictureName);
    pictureFile.Open(pictureName);  // takes the length once, after opening

    ReadPictureHeader(pictureFile, header);
    if (header.compression != 0) {
        WriteLine("NOT A STANDARD MGE COMPRESSED PICTURE. ABORTING");
        EndProgram(kExitFailed);
    }
    if (!header.titleTerminated) WriteLine("Error In Name Recognition");

    // The graphics phase: from here a failure leaves the display in mode 8.
    ShowPicture(pictureFile, header, savedVideoMode);
    FinishViewing(savedVideoMode, pictureFile);
}
