// index_image.cpp — reads a 160 x 200 value-byte picture: raw 32000 bytes, PGM, or the MGEI hex text form.
#include "tools/mgewrite/index_image.h"

#include <cctype>
#include <vector>

#include "platform/host/shown_text.h"
#include "tools/mgewrite/byte_lists.h"
#include "tools/mgewrite/input_file.h"

namespace {

// An image file of more bytes than this is no 160 x 200 image in any of the forms read.
constexpr size_t kMostImageBytes = size_t{16} << 20;

// Puts the path in front of the reason, which ReadInputFile gives without it. The right-hand side
// is built from the old `error` before the assignment replaces it.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    if (ReadInputFile(path, kMostImageBytes, bytes, error)) return true;
    error = "cannot read image file " + ShownText(path) + ": " + error;
    return false;
}

// A file shorter than the word does not match, so after true the word's bytes can be indexed
// without a size test, as ReadPgm does with bytes[1].
bool StartsWith(const std::vector<uint8_t>& bytes, const char* word) {
    size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= bytes.size() || bytes[i] != static_cast<uint8_t>(word[i])) return false;
    }
    return true;
}

// Skips blanks and '#' comments of a PGM or MGEI header.
void SkipSpaceAndComments(const std::vector<uint8_t>& bytes, size_t& at) {
    while (at < bytes.size()) {
        if (bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n') ++at;
        } else if (std::isspace(bytes[at])) {
            ++at;
        } else {
            return;
        }
    }
}

// Leaves `at` on the first byte after the digits. The binary PGM form depends on that to find
// where its pixels begin.
bool ReadDecimal(const std::vector<uint8_t>& bytes, size_t& at, long& value) {
    SkipSpaceAndComments(bytes, at);
    if (at >= bytes.size() || !std::isdigit(bytes[at])) return false;
    value = 0;
    while (at < bytes.size() && std::isdigit(bytes[at])) {
        value = value * 10 + (bytes[at] - '0');
        // Stops long before `value` could overflow, however many digits follow; no number wanted
        // here comes near a million.
        if (value > 1000000) return false;
        ++at;
    }
    return true;
}

bool ReadPgm(const std::vector<uint8_t>& bytes, IndexImage& image, std::string& error) {
    const bool binary = bytes[1] == '5';
    size_t at = 2;
    long width = 0, height = 0, maxval = 0;
    if (!ReadDecimal(bytes, at, width) || !ReadDecimal(bytes, at, height) || !ReadDecimal(bytes, at, maxval)) {
        error = "PGM image: malformed header";
        return false;
    }
    // The size must match exactly, since the loops below fill the fixed array of 32000 values
    // without looking at width or height again.
    if (width != kImageWidth || height != kImageHeight) {
        error = "PGM image must be 160 x 200, not " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    if (maxval < 1 || maxval > 255) {
        error = "PGM image: maxval must be 1 to 255";
        return false;
    }
    if (binary) {
        // Just one byte is skipped, not all blanks: a first pixel of value 10 or 32 would look
        // like a newline or a space and be lost.
        ++at;  // the one blank after maxval
        if (bytes.size() < at + kImagePixels) {
            error = "PGM image: pixel data is cut short";
            return false;
        }
        // Samples are copied unscaled whatever maxval is, because they are value bytes and not
        // shades of grey. Bytes after the last pixel are ignored.
        for (int i = 0; i < kImagePixels; ++i) image.values[i] = bytes[at + i];
        return true;
    }
    for (int i = 0; i < kImagePixels; ++i) {
        long sample = 0;
        if (!ReadDecimal(bytes, at, sample) || sample > maxval) {
            error = "PGM image: bad or missing sample " + std::to_string(i + 1);
            return false;
        }
        image.values[i] = static_cast<uint8_t>(sample);
    }
    return true;
}

// Fills the picture digit by digit with one running count, `pixel`; rows are not stored apart but
// checked at each line end.
bool ReadMgei(const std::vector<uint8_t>& bytes, IndexImage& image, std::string& error) {
    size_t at = 4;
    int pixel = 0;
    int line = 1;
    for (size_t i = 0; i < at; ++i) line += bytes[i] == '\n';
    while (at < bytes.size()) {
        const uint8_t c = bytes[at++];
        if (c == '\n') {
            // The count must be a multiple of 160 at a line end. Blank lines, comment lines and
            // the line of the word MGEI itself leave it unchanged and so pass.
            if (pixel % kImageWidth != 0) {
                error = "MGEI image: line " + std::to_string(line) + " does not hold 160 pixels";
                return false;
            }
            ++line;
        } else if (c == '#') {
            while (at < bytes.size() && bytes[at] != '\n') ++at;
        } else if (c == ' ' || c == '\t' || c == '\r') {
        } else if (HexDigitValue(static_cast<char>(c)) >= 0) {
            // Tested before the store, because a digit too many would be written past the end of
            // the array.
            if (pixel >= kImagePixels) {
                error = "MGEI image: more than 200 rows of 160 pixels";
                return false;
            }
            image.values[pixel++] = static_cast<uint8_t>(HexDigitValue(static_cast<char>(c)));
        } else {
            error = "MGEI image: line " + std::to_string(line) + ": '" +
                    ShownText(std::string(1, static_cast<char>(c))) + "' is not a hex digit";
            return false;
        }
    }
    // Catches missing rows and a short last row without a newline: 199 full rows give 31840
    // pixels, not 32000.
    if (pixel != kImagePixels) {
        error = "MGEI image: " + std::to_string(pixel) + " pixels, expected 200 rows of 160";
        return false;
    }
    return true;
}

}  // namespace

bool ReadIndexImage(const std::string& path, IndexImage& image, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    if (StartsWith(bytes, "MGEI")) return ReadMgei(bytes, image, error);
    // A file of exactly 32000 bytes that begins with P2 or P5 is taken as raw values. It cannot be
    // a PGM of this size, whose header and samples together always need more bytes than that.
    if ((StartsWith(bytes, "P2") || StartsWith(bytes, "P5")) && bytes.size() != kImagePixels) {
        return ReadPgm(bytes, image, error);
    }
    if (bytes.size() == kImagePixels) {
        for (int i = 0; i < kImagePixels; ++i) image.values[i] = bytes[i];
        return true;
    }
    error = "image file " + ShownText(path) + " is neither 32000 value bytes, a 160 x 200 PGM, nor MGEI text";
    return false;
}
