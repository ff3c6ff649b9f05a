// terminal_kitty.cpp — base64 and the chunked kitty graphics escapes of one RGB picture.
#include "platform/host/presenters/terminal/terminal_kitty.h"

#include <algorithm>

#include "platform/host/png/zlib_stream.h"


void AppendBase64(std::string& out, const uint8_t* bytes, size_t length) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t at = 0;
    for (; at + 3 <= length; at += 3) {
        const uint32_t group = bytes[at] << 16 | bytes[at + 1] << 8 | bytes[at + 2];
        out.push_back(kAlphabet[group >> 18 & 63]);
        out.push_back(kAlphabet[group >> 12 & 63]);
        out.push_back(kAlphabet[group >> 6 & 63]);
        out.push_back(kAlphabet[group & 63]);
    }
    if (at < length) {
        const bool two = at + 1 < length;
        const uint32_t group = bytes[at] << 16 | (two ? bytes[at + 1] << 8 : 0);
        out.push_back(kAlphabet[group >> 18 & 63]);
        out.push_back(kAlphabet[group >> 12 & 63]);
        out.push_back(two ? kAlphabet[group >> 6 & 63] : '=');
        out.push_back('=');
    }
}

void EncodeKittyImage(const std::vector<uint8_t>& colours, int width, int height, uint32_t imageId,
                      const std::array<uint32_t, 16>& monitor, std::string& out) {
    std::vector<uint8_t> rgb;
    rgb.reserve(colours.size() * 3);
    for (const uint8_t colour : colours) {
        const uint32_t value = monitor[colour & 0x0F];
        rgb.push_back(static_cast<uint8_t>(value >> 16));
        rgb.push_back(static_cast<uint8_t>(value >> 8));
        rgb.push_back(static_cast<uint8_t>(value));
    }
    std::vector<uint8_t> packed;
    if (!PackZlibStream(rgb.data(), rgb.size(), 1, packed)) return;
    std::string data;
    AppendBase64(data, packed.data(), packed.size());
    constexpr size_t kChunk = 4096;
    size_t at = 0;
    bool first = true;
    do {
        const size_t length = std::min(kChunk, data.size() - at);
        const bool more = at + length < data.size();
        out += "\x1b_G";
        if (first) {
            out += "a=T,f=24,o=z,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
                   ",i=" + std::to_string(imageId) + ",C=1,q=2,";
        }
        out += more ? "m=1;" : "m=0;";
        out.append(data, at, length);
        out += "\x1b\\";
        at += length;
        first = false;
    } while (at < data.size());
}

void EncodeKittyDelete(uint32_t imageId, std::string& out) {
    out += "\x1b_Ga=d,d=I,i=" + std::to_string(imageId) + ",q=2\x1b\\";
}
