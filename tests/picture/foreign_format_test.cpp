// foreign_format_test.cpp — files that are plainly no MGE picture are named; pictures, however odd, are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/foreign_format.h"

namespace {

struct Case {
    const char* name;
    std::vector<uint8_t> head;
    uint64_t fileSize;  // 0: the head's own length
    const char* what;   // nullptr: may be a picture
};

std::vector<uint8_t> Bytes(const std::string& text, size_t size = 0) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (bytes.size() < size) bytes.resize(size, 0);
    return bytes;
}

// A picture's header: first byte, palette bytes 0 to 63, palette type, compression, a text title.
std::vector<uint8_t> Picture(uint8_t compression, const std::string& title) {
    std::vector<uint8_t> bytes = {0};
    for (int k = 0; k < 16; ++k) bytes.push_back(static_cast<uint8_t>(k * 4));
    bytes.push_back(0);
    bytes.push_back(compression);
    bytes.insert(bytes.end(), title.begin(), title.end());
    bytes.resize(51 + 40, 0x11);
    return bytes;
}

TEST(ForeignFormat, NamesWhatAFileIsWhenItIsPlainlyNoPicture) {
    const Case cases[] = {
        {"png", Bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 64), 0, "a PNG picture"},
        {"gif87", Bytes("GIF87a", 40), 0, "a GIF picture"},
        {"gif89", Bytes("GIF89a", 40), 0, "a GIF picture"},
        {"jpeg", Bytes("\xFF\xD8\xFF\xE0", 40), 0, "a JPEG picture"},
        {"zip", Bytes("PK\x03\x04", 40), 0, "a ZIP archive"},
        {"gzip", Bytes("\x1F\x8B\x08", 40), 0, "a gzip file"},
        {"pdf", Bytes("%PDF-1.4\n", 40), 0, "a PDF document"},
        {"elf",
         Bytes("\x7F"
               "ELF\x02\x01",
               64),
         0, "an ELF program"},
        {"bmp of its own length", Bytes("BM\x40\0\0\0", 64), 64, "a BMP picture"},
        {"text", Bytes("# picvue\n\nshows MGE pictures, as the viewer does.\tTabs too.\n"), 0, "text"},
        {"short text", Bytes("hi\r\n"), 0, "text"},
        {"text with an escape", Bytes("\x1b[1mbold\x1b[0m and plain text after it, long enough"), 0, "text"},
        // Not named: what could be a picture.
        {"BM of another length", Bytes("BM\x40\0\0\0", 64), 1000, nullptr},
        {"standard picture", Picture(0, "SUNSET"), 0, nullptr},
        {"uncompressed picture", Picture(1, "DRAGON"), 0, nullptr},
        {"text after a zero byte", Bytes(std::string("\0", 1) + "all text from here on, to the end", 60), 0, nullptr},
    };
    for (const Case& c : cases) {
        const uint64_t size = c.fileSize != 0 ? c.fileSize : c.head.size();
        const char* what = ForeignFormat(c.head.data(), c.head.size(), size);
        if (c.what == nullptr) {
            EXPECT_EQ(what, nullptr) << c.name << " was named " << what;
        } else {
            ASSERT_NE(what, nullptr) << c.name;
            EXPECT_STREQ(what, c.what) << c.name;
        }
    }
}

}  // namespace
