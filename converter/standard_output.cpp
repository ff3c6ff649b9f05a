// standard_output.cpp — flushing standard output and reporting a write that failed.
#include "converter/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool FinishStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
    const int code = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "mgeconv: cannot write standard output: %s\n", std::strerror(code));
    return false;
}
