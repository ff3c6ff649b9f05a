// program_host.cpp — the command tail from the program's arguments, and the program's end on the host.
#include "platform/host/program_host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/dos_files/dos_files_host.h"
#include "platform/host/host_failure.h"
#include "platform/host/keyboard_host.h"
#include "platform/host/presenters/present.h"
#include "platform/program.h"

namespace {

std::string& CommandTail() {
    static std::string tail;
    return tail;
}

}  // namespace

void SetCommandArguments(int argc, char** argv) {
    std::string& tail = CommandTail();
    tail.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
}

int16_t ReadCommandTail(uint8_t* buffer, int16_t capacity) {
    if (capacity <= 0) return 0;
    const std::string& tail = CommandTail();
    const size_t room = static_cast<size_t>(capacity - 1);
    const size_t count = tail.size() < room ? tail.size() : room;
    for (size_t i = 0; i < count; ++i) buffer[i] = static_cast<uint8_t>(tail[i]);
    buffer[count] = 0x0D;
    return static_cast<int16_t>(count);
}

void EndProgram(uint8_t exitCode) {
    static bool ending = false;
    if (ending) {  // a failure while ending: leave at once
        std::fflush(stdout);
        _exit(exitCode);
    }
    ending = true;
    CloseAllDosFiles();
    PresentEnd();
    RestoreKeyboardTerminal();
    // A failure of the host's own (the screen's file not written) outweighs the DOS ending.
    if (HostFailureReported()) exitCode = kHostFailureStatus;
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(exitCode);
}
