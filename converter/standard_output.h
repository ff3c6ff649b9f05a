// standard_output.h — lost output is an error: the last flush of standard output, checked.
#pragma once

// Flushes standard output; when anything written to it was lost (a full disk, a closed pipe),
// prints one line on standard error and returns false.
bool FinishStandardOutput();
