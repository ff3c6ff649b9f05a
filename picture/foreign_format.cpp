// foreign_format.cpp — the header checks that name text and other formats' files.
#include "picture/foreign_format.h"

namespace {

constexpr size_t kHeaderBytes = 51;

struct Signature {
    const char* bytes;
    size_t length;
    const char* what;
};

constexpr Signature kSignatures[] = {
    {"\x89PNG\r\n\x1a\n", 8, "a PNG picture"},
    {"GIF87a", 6, "a GIF picture"},
    {"GIF89a", 6, "a GIF picture"},
    {"\xFF\xD8\xFF", 3, "a JPEG picture"},
    {"PK\x03\x04", 4, "a ZIP archive"},
    {"\x1F\x8B\x08", 3, "a gzip file"},
    {"%PDF-", 5, "a PDF document"},
    {"\x7F"
     "ELF",
     4, "an ELF program"},
};

bool IsTextByte(uint8_t byte) {
    return byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r' || byte == 0x1B;
}

bool StartsWith(const uint8_t* head, size_t headLength, const Signature& signature) {
    if (headLength < signature.length) return false;
    for (size_t i = 0; i < signature.length; ++i) {
        if (head[i] != static_cast<uint8_t>(signature.bytes[i])) return false;
    }
    return true;
}

}  // namespace

const char* ForeignFormat(const uint8_t* head, size_t headLength, uint64_t fileSize) {
    for (const Signature& signature : kSignatures) {
        if (StartsWith(head, headLength, signature)) return signature.what;
    }
    // A BMP: "BM" and the file's own length in the next four bytes, least significant first.
    if (headLength >= 6 && head[0] == 'B' && head[1] == 'M') {
        const uint64_t length = head[2] | static_cast<uint64_t>(head[3]) << 8 | static_cast<uint64_t>(head[4]) << 16 |
                                static_cast<uint64_t>(head[5]) << 24;
        if (length == fileSize) return "a BMP picture";
    }
    const size_t examined = headLength < kHeaderBytes ? headLength : kHeaderBytes;
    for (size_t i = 0; i < examined; ++i) {
        if (!IsTextByte(head[i])) return nullptr;
    }
    return "text";
}
