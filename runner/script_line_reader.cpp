// script_line_reader.cpp — a script's bytes cut into lines: LF or CR LF ends one, an overlong line is refused whole.
#include "runner/script_line_reader.h"

LineStatus ReadScriptLine(NextScriptByte next, void* context, uint8_t* buffer, int16_t& length) {
    length = 0;
    int16_t c = next(context);
    if (c < 0) return LineStatus::kEnd;
    bool tooLong = false;
    while (c >= 0 && c != '\n') {
        if (length < kScriptLineCapacity) {
            buffer[length++] = static_cast<uint8_t>(c);
        } else if (!(c == '\r' && length == kScriptLineCapacity)) {
            tooLong = true;
        } else {
            // A carriage return just past a full line may still be the line end's.
            const int16_t after = next(context);
            if (after != '\n' && after >= 0) tooLong = true;
            c = after;
            continue;
        }
        c = next(context);
    }
    if (tooLong) return LineStatus::kLineTooLong;
    if (length > 0 && buffer[length - 1] == '\r') --length;
    return LineStatus::kLine;
}
