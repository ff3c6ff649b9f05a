// host_probe.cpp — a small program on the host machine, for tests of start-up, keys, ROM and endings.
//
// The command tail picks what it does:
//   tail    writes the command tail, its carriage return shown as <CR>
//   rom     writes ROM bytes 0 to 31 as two hex digits each
//   clear   clears the console, then writes "cleared"
//   key     enters mode 8, plots a pixel, writes "waiting", tells standard error "ready", waits
//           for a key, writes "got key", restores mode 3
//   keys N  takes N keys, writing "key" after each
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/host/host_machine.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/rom.h"
#include "platform/video_bios.h"

namespace {

void Write(const char* text) {
    ConsoleWrite(reinterpret_cast<const uint8_t*>(text), static_cast<int16_t>(std::strlen(text)));
}

void Bios(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    RegisterBlock block = {ax, bx, cx, dx, 0, 0, 0, 0};
    CallVideoBios(block, block);
}

void WaitForKey() {
    while (!KeyboardTakeKey()) {
    }
}

}  // namespace

void ProgramMain() {
    uint8_t tail[kCommandTailCapacity];
    const int16_t length = ReadCommandTail(tail, kCommandTailCapacity);
    const char* command = reinterpret_cast<const char*>(tail);
    if (std::strncmp(command, "tail", 4) == 0) {
        ConsoleWrite(tail, length);
        if (tail[length] == 0x0D) Write("<CR>");
    } else if (std::strncmp(command, "rom", 3) == 0) {
        for (uint16_t offset = 0; offset < 32; ++offset) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", ReadRomByte(offset));
            Write(hex);
        }
    } else if (std::strncmp(command, "clear", 5) == 0) {
        ConsoleClear();
        Write("cleared");
    } else if (std::strncmp(command, "keys ", 5) == 0) {
        tail[length] = 0;
        for (int n = std::atoi(command + 5); n > 0; --n) {
            WaitForKey();
            Write("key");
            ConsoleLineEnd();
        }
    } else if (std::strncmp(command, "key", 3) == 0) {
        Bios(0x0008);
        Bios(0x0C09, 0, 3, 4);
        Write("waiting");
        ConsoleLineEnd();
        std::fputs("ready\n", stderr);
        std::fflush(stderr);
        WaitForKey();
        Write("got key");
        ConsoleLineEnd();
        Bios(0x0003);
    }
    ConsoleLineEnd();
}

int main(int argc, char** argv) {
    if (const int status = StartHostMachine(argc, argv); status != 0) return status;
    ProgramMain();
    EndProgram(0);
}
