// command_line.cpp — the command-line string: the command tail after leading blanks, upper-cased.
#include "viewer/command_line.h"

#include <stdint.h>

#include "platform/program.h"

namespace {

constexpr uint8_t kBlank = 0x20;
constexpr uint8_t kCarriageReturn = 0x0D;

}  // namespace

void ReadCommandLine(ByteString& commandLine) {
    uint8_t tail[kCommandTailCapacity] = {};
    int16_t count = ReadCommandTail(tail, kCommandTailCapacity);
    if (count < 0) count = 0;
    if (count > kCommandTailCapacity) count = kCommandTailCapacity;

    commandLine = ByteString();
    int16_t i = 0;
    while (i < count && tail[i] == kBlank) ++i;  // only the blank is skipped, not a tab
    for (; i < count; ++i) {
        uint8_t character = tail[i];
        if (character == kCarriageReturn || character == 0x00) break;
        if (character >= 'a' && character <= 'z') character = static_cast<uint8_t>(character - 0x20);
        AppendChar(commandLine, character);
    }
}
