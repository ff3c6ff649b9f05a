// finish_viewing.cpp — the end of a shown picture: bell, key wait, the saved mode back, close, end.
#include "viewer/finish_viewing.h"

#include "graphics/graphics.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "runtime/exit_status.h"

void FinishViewing(int16_t& savedVideoMode, PictureFile& pictureFile) {
    const uint8_t bell = 7;
    ConsoleWrite(&bell, 1);
    while (!KeyboardTakeKey()) {
    }
    RestoreVideoMode(savedVideoMode);
    pictureFile.Close();
    EndProgram(kExitShown);
}
