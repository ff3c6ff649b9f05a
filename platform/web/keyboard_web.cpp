// keyboard_web.cpp — the key wait in the page: the screen as it stands is kept for the page to
// show, and the key is there at once (the page lets the person move on by its own keys).
#include "platform/keyboard.h"
#include "platform/web/page_machine.h"

bool KeyboardTakeKey() {
    KeepShownScreen();
    return true;
}
