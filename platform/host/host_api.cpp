// host_api.cpp — the host API over the host platform's own start-up, keyboard, clock and end.
#include "platform/host/host_api.h"

#include "platform/clock.h"
#include "platform/host/host_machine.h"
#include "platform/host/keyboard_host.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace picvue {

int OpenScreen(int argc, char** argv) { return StartHostMachine(argc, argv); }

bool PollKey(int& code) {
    if (!KeyboardPollKey()) return false;
    code = KeyboardKeyCode();
    return true;
}

int WaitKey() {
    while (!KeyboardTakeKey()) {
    }
    return KeyboardKeyCode();
}

void WaitMilliseconds(int milliseconds) {
    ClockWait(static_cast<uint16_t>(milliseconds < 0 ? 0 : milliseconds > 65535 ? 65535 : milliseconds));
}

void CloseScreen(int status) { EndProgram(static_cast<uint8_t>(status)); }

}  // namespace picvue
