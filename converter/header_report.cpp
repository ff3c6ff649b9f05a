// header_report.cpp — formatting the header fields as text and as JSON.
#include "converter/header_report.h"

#include <cstdio>

#include "platform/host/shown_text.h"

namespace {

std::string Hex2(unsigned value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// The title for people: printable ASCII as it stands, everything else as \xNN.
std::string ReadableTitle(const std::string& title) {
    std::string out = "\"";
    for (char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x" + Hex2(byte);
        }
    }
    return out + "\"";
}

}  // namespace

std::string JsonString(const std::string& text, bool utf8) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"') {
            out += "\\\"";
        } else if (byte == '\\') {
            out += "\\\\";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00" + Hex2(byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if (size_t length = utf8 ? Utf8SequenceLength(text, i) : 0; length != 0) {
            const unsigned codePoint = Utf8CodePoint(text, i, length);
            if (IsControlCharacter(codePoint)) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", codePoint);
                out += escaped;
            } else {
                out.append(text, i, length);
            }
            i += length - 1;
        } else {
            out += "\\u00" + Hex2(byte);
        }
    }
    return out + "\"";
}

std::string HeaderText(const std::string& file, const PictureFacts& facts) {
    std::string out = ShownText(file) + ":\n";
    out += "  title:        " + ReadableTitle(facts.title);
    if (!facts.titleTerminated) out += " (32 bytes, no 00h end)";
    out += "\n";
    out += "  palette type: " + std::to_string(facts.paletteType) +
           (facts.paletteType == 0 ? " (RGB monitor)\n" : " (composite)\n");
    out += "  compression:  " + std::to_string(facts.compression) +
           (facts.compression == 0 ? " (run-length compressed)\n" : " (uncompressed)\n");
    out += "  palette:     ";
    for (uint8_t byte : facts.palette) out += " " + Hex2(byte);
    out += "\n  file size:    " + std::to_string(facts.fileSize) + " bytes\n";
    return out;
}

std::string HeaderJson(const std::string& file, const PictureFacts& facts) {
    std::string out = "{\"file\":" + JsonString(file, true);
    out += ",\"size\":" + std::to_string(facts.fileSize);
    out += ",\"title\":" + JsonString(facts.title, false);
    out += ",\"titleBytes\":[";
    for (size_t i = 0; i < facts.title.size(); ++i) {
        if (i != 0) out += ',';
        out += std::to_string(static_cast<unsigned char>(facts.title[i]));
    }
    out += "],\"titleTerminated\":";
    out += facts.titleTerminated ? "true" : "false";
    out += ",\"paletteType\":" + std::to_string(facts.paletteType);
    out += ",\"compression\":" + std::to_string(facts.compression);
    out += ",\"palette\":[";
    for (size_t i = 0; i < facts.palette.size(); ++i) {
        if (i != 0) out += ',';
        out += std::to_string(facts.palette[i]);
    }
    return out + "]}\n";
}
