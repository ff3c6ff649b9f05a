// picture_name.cpp — the picture file name formed from the command-line string.
#include "viewer/picture_name.h"

#include <stdint.h>

namespace {

constexpr uint8_t kExtension[] = {'.', 'M', 'G', 'E'};
constexpr int16_t kExtensionLength = 4;

bool HoldsExtension(const ByteString& name) {
    for (int16_t start = 0; start + kExtensionLength <= name.length; ++start) {
        int16_t matched = 0;
        while (matched < kExtensionLength && name.chars[start + matched] == kExtension[matched]) ++matched;
        if (matched == kExtensionLength) return true;
    }
    return false;
}

}  // namespace

void FormPictureName(ByteString& pictureName) {
    // Found anywhere, the last four characters go, whatever they are ("A.MGEX" becomes "A.").
    if (HoldsExtension(pictureName)) pictureName.length = static_cast<int16_t>(pictureName.length - kExtensionLength);
    for (int16_t i = 0; i < pictureName.length; ++i) {
        const uint8_t character = pictureName.chars[i];
        if (character >= 'a' && character <= 'z') pictureName.chars[i] = static_cast<uint8_t>(character - 0x20);
    }
    for (uint8_t character : kExtension) AppendChar(pictureName, character);
}
