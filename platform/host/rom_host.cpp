// rom_host.cpp — the host's ROM at segment FC00h: a built-in image carrying the maker's name, or a file's bytes.
#include "platform/host/rom_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/rom.h"

namespace {

// The built-in image: a short jump over a text with the machine's name (Tandy) at offset 3,
// then zeros to the end of the 256 bytes.
std::vector<uint8_t> BuiltInImage() {
    static const char kText[] = "Tandy 1000 (emulated): picvue host machine ROM";
    std::vector<uint8_t> image(256, 0);
    image[0] = 0xEB;  // jmp short past the text
    image[1] = sizeof kText;
    image[2] = 0x90;
    std::memcpy(image.data() + 3, kText, sizeof kText - 1);
    return image;
}

std::vector<uint8_t>& Rom() {
    static std::vector<uint8_t> rom = BuiltInImage();
    return rom;
}

}  // namespace

bool LoadRomFile(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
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
    Rom() = std::move(bytes);
    return true;
}

void UseBuiltInRom() { Rom() = BuiltInImage(); }

uint8_t ReadRomByte(uint16_t offset) {
    const std::vector<uint8_t>& rom = Rom();
    return offset < rom.size() ? rom[offset] : 0;
}
