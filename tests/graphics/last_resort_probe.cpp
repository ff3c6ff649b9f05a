// last_resort_probe.cpp — a program that fails a toolkit operation with no trap installed (GetBlock in mode 4).
//
// Run by last_resort_test: the failure must give the last-resort report on standard output
// and end the program with exit code 0.
#include "graphics/graphics.h"

int main() {
    int16_t y1 = 0, x1 = 0, y2 = 0, x2 = 0;
    int16_t elements[8] = {};
    GetBlock(y1, x1, y2, x2, BlockArray{elements, 8});
    return 3;  // not reached
}
