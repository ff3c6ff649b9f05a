// is_tandy.cpp — IsTandy: looks for the maker's name in the first 201 ROM bytes at FC00h, in any case.
#include "graphics/graphics.h"
#include "platform/rom.h"

namespace {

constexpr int16_t kRomBytesRead = 201;
constexpr uint8_t kSignature[] = {'T', 'A', 'N', 'D', 'Y'};
constexpr int16_t kSignatureLength = 5;

}  // namespace

void IsTandy(int16_t& result) {
    // The text of the ROM bytes, with a to z turned into capitals and every other code kept.
    uint8_t text[kRomBytesRead];
    for (int16_t offset = 0; offset < kRomBytesRead; ++offset) {
        const uint8_t byte = ReadRomByte(static_cast<uint16_t>(offset));
        text[offset] = (byte >= 'a' && byte <= 'z') ? static_cast<uint8_t>(byte - 32) : byte;
    }
    int16_t position = 0;
    for (int16_t start = 0; position == 0 && start + kSignatureLength <= kRomBytesRead; ++start) {
        int16_t matched = 0;
        while (matched < kSignatureLength && text[start + matched] == kSignature[matched]) ++matched;
        if (matched == kSignatureLength) position = static_cast<int16_t>(start + 1);
    }
    result = position == 0 ? 0 : 1;
}
