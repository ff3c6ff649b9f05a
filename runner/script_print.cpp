// script_print.cpp — formatting variables for print, and the console seam as the usual print output.
#include "runner/script_print.h"

#include "platform/console.h"
#include "runner/script_variables.h"
#include "runner/string_escapes.h"
#include "runtime/decimal_digits.h"

namespace {

// Collects bytes and hands them to the print output in pieces.
struct ConsoleLine {
    const PrintOutput& output;
    uint8_t chars[128];
    int16_t length = 0;

    void Flush() {
        if (length > 0) output.write(output.context, chars, length);
        length = 0;
    }
    void Put(uint8_t c) {
        if (length == static_cast<int16_t>(sizeof chars)) Flush();
        chars[length++] = c;
    }
    void PutBytes(const uint8_t* bytes, int16_t count) {
        for (int16_t i = 0; i < count; ++i) Put(bytes[i]);
    }
    void PutDecimal(int16_t number) {
        uint8_t digits[kDecimalDigitsCapacity];
        PutBytes(digits, FormatDecimalDigits(number, digits));
    }
    void PutString(const ByteString& text) {
        Put('"');
        for (int16_t i = 0; i < text.length; ++i) {
            uint8_t written[kLongestEscape];
            PutBytes(written, EscapeCharacter(text.chars[i], written));
        }
        Put('"');
    }
};

void WriteToConsole(void*, const uint8_t* text, int16_t length) { ConsoleWrite(text, length); }
void EndConsoleLine(void*) { ConsoleLineEnd(); }

const PrintOutput kConsolePrint{WriteToConsole, EndConsoleLine, nullptr};

}  // namespace

const PrintOutput& ConsolePrintOutput() { return kConsolePrint; }

void PrintVariables(const uint8_t* line, const Statement& statement, const PrintOutput& output) {
    ConsoleLine out{output, {}, 0};
    for (int16_t i = 0; i < statement.argumentCount; ++i) {
        const Argument& name = statement.arguments[i];
        if (i > 0) out.Put(' ');
        out.PutBytes(line + name.start, name.length);
        out.Put('=');
        const Variable* variable = FindVariable(line + name.start, name.length);
        if (variable == nullptr) {
            out.PutDecimal(0);
        } else if (variable->kind == VariableKind::kInteger) {
            out.PutDecimal(variable->integer);
        } else if (variable->kind == VariableKind::kText) {
            out.PutString(*variable->text);
        } else {
            const BlockArray elements = ArrayOf(*variable);
            out.Put('[');
            for (int32_t k = 0; k < elements.size; ++k) {
                if (k > 0) out.Put(',');
                out.PutDecimal(elements.elements[k]);
            }
            out.Put(']');
        }
    }
    out.Flush();
    output.endLine(output.context);
}
