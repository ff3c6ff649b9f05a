// reserve_standard_handles.h — keeps descriptors 0, 1 and 2 from being taken by a file the program opens.
#pragma once

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed, opened for the opposite
// direction (0 for writing, 1 and 2 for reading), so that the handle still fails as the closed one
// did (EBADF) but no file the program opens later can become its standard input, output or error.
// Every host program calls it first in main(). When even that cannot be done, writes one line
// naming `program` to standard error (if it can) and ends with exit status 2.
void ReserveStandardHandles(const char* program);
