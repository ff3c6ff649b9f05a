// block_array.h — the caller's array of 16-bit integers that the screen-block operations fill and read.
#pragma once

#include <stdint.h>

// Elements are addressed by subscript from 0; `size` is how many there are. The block
// operations never read or write an element at or past `size`.
struct BlockArray {
    int16_t* elements;
    int32_t size;
};
