// file_line_source.h — the script's lines from a C stdio stream (a file or standard input), and errors to standard error.
#pragma once

#include <cstdio>

#include "runner/error_output.h"
#include "runner/line_source.h"

// A stdio stream of script lines, and the errno of the read that failed (0 while none has).
struct ScriptStream {
    std::FILE* stream = nullptr;
    int readError = 0;
};

// Lines of `script.stream`, which must stay open while the source is used. A failing read ends
// the lines as the end of the stream does, with its errno kept in `script.readError`.
LineSource FileLineSource(ScriptStream& script);

// Error lines to standard error (standard output is flushed first, so the two keep their order).
ErrorOutput StandardErrorOutput();
