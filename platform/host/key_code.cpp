// key_code.cpp — terminal key sequences turned into the PC keyboard's codes: characters, and 256 + scan code for the keys without one.
#include "platform/host/key_code.h"

namespace {

struct Sequence {
    const char* bytes;  // after the Esc
    int16_t scan;
};

const Sequence kSequences[] = {
    {"[A", 72},   {"[B", 80},   {"[C", 77},   {"[D", 75},   {"[H", 71},   {"[F", 79},   {"OA", 72},   {"OB", 80},
    {"OC", 77},   {"OD", 75},   {"OH", 71},   {"OF", 79},   {"[1~", 71},  {"[4~", 79},  {"[7~", 71},  {"[8~", 79},
    {"[2~", 82},  {"[3~", 83},  {"[5~", 73},  {"[6~", 81},  {"OP", 59},   {"OQ", 60},   {"OR", 61},   {"OS", 62},
    {"[11~", 59}, {"[12~", 60}, {"[13~", 61}, {"[14~", 62}, {"[15~", 63}, {"[17~", 64}, {"[18~", 65}, {"[19~", 66},
    {"[20~", 67}, {"[21~", 68}, {"[[A", 59},  {"[[B", 60},  {"[[C", 61},  {"[[D", 62},  {"[[E", 63},
};

}  // namespace

int16_t KeyCodeOfBytes(const std::string& bytes) {
    if (bytes.empty()) return 0;
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 1) return first;
    if (first == 0x1B) {
        const std::string rest = bytes.substr(1);
        for (const Sequence& sequence : kSequences) {
            if (rest == sequence.bytes) return static_cast<int16_t>(256 + sequence.scan);
        }
        return 0;
    }
    // A UTF-8 character: its code point when it fits in a byte.
    if (bytes.size() == 2 && (first & 0xE0) == 0xC0) {
        const int code = ((first & 0x1F) << 6) | (static_cast<unsigned char>(bytes[1]) & 0x3F);
        return static_cast<int16_t>(code <= 255 ? code : 0);
    }
    return 0;
}
