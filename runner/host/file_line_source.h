// file_line_source.h — the script's lines from a C stdio stream (a file or standard input), and errors to standard error.
#pragma once

#include <cstdio>

#include "runner/error_output.h"
#include "runner/line_source.h"

// Lines of `stream`, which must stay open while the source is used.
LineSource FileLineSource(std::FILE* stream);

// Error lines to standard error (standard output is flushed first, so the two keep their order).
ErrorOutput StandardErrorOutput();
