// reserve_standard_handles.cpp — /dev/null on every closed standard descriptor, so that no file takes its number.
#include "platform/host/reserve_standard_handles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void ReserveStandardHandles(const char* program) {
    for (int handle = 0; handle <= 2; ++handle) {
        if (fcntl(handle, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lowest free number is the one that is closed, as the lower ones are open by now.
        const int fd = open("/dev/null", handle == 0 ? O_WRONLY : O_RDONLY);
        if (fd == handle) continue;
        const int error = fd < 0 ? errno : EBADF;
        std::fprintf(stderr, "%s: cannot reserve standard descriptor %d: %s\n", program, handle, std::strerror(error));
        std::exit(2);
    }
}
