// rom_host.cpp — the host's ROM at segment FC00h: the bound machine's image, its built-in one or a file's bytes.
#include "platform/host/rom_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/host/machine_binding.h"
#include "platform/rom.h"

bool LoadRomFile(const std::string& path, std::string& error) {
    // O_NONBLOCK: a FIFO or a device opens at once, and is refused below.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        close(fd);
        return false;
    }
    // Only offsets 0 to FFFFh can be read, so the rest of a longer file is never needed.
    std::vector<uint8_t> bytes(0x10000);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    bytes.resize(got);
    BoundMachine().rom = std::move(bytes);
    return true;
}

uint8_t ReadRomByte(uint16_t offset) {
    if (MachineObserver* observer = BoundObserver()) observer->RomRead(offset);
    return ReadMachineRom(BoundMachine(), offset);
}
