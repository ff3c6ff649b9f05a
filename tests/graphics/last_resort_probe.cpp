// last_resort_probe.cpp — a program that fails a toolkit operation with no trap installed (GetBlock in mode 4).
//
// Run by last_resort_test: the failure must give the last-resort report on standard output
// and end the program with exit code 0.
#include <cstdio>
#include <cstring>

#include "graphics/graphics.h"
#include "platform/host/machine_binding.h"
#include "tests/support/machine_recorder.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0) {
            std::puts("usage: graphics_last_resort_probe  (fails GetBlock in mode 4 with no error trap installed)");
            return 0;
        }
        std::fprintf(stderr, "graphics_last_resort_probe: takes no arguments (try --help)\n");
        return 2;
    }
    TandyMachine machine;
    picvue::test::EnterMode(machine, 4);
    BindMachine(machine);
    int16_t y1 = 0, x1 = 0, y2 = 0, x2 = 0;
    int16_t elements[8] = {};
    GetBlock(y1, x1, y2, x2, BlockArray{elements, 8});
    return 3;  // not reached
}
