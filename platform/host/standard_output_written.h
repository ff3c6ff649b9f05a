// standard_output_written.h — whether everything a host program wrote to standard output got there.
#pragma once

// Flushes standard output. True when nothing written to it was lost; otherwise writes
// "PROGRAM: cannot write standard output: REASON" to standard error and returns false (the
// caller then ends with a nonzero status).
bool StandardOutputWritten(const char* program);
