// standard_output_written.cpp — a flush of standard output that reports what was lost (a full disk, a closed pipe, a closed handle).
#include "platform/host/standard_output_written.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool StandardOutputWritten(const char* program) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && std::ferror(stdout) == 0) return true;
    // A write that failed before this flush left the error flag but no errno of its own.
    const char* reason = !flushed && error != 0 ? std::strerror(error) : "a write failed";
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, reason);
    return false;
}
