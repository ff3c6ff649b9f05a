// png_writer_test.cpp — the one PNG writer read back by libpng: every depth, every level, whole
// and streamed, the same pixels and palette; a sink that fails stops it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/png/png_writer.h"
#include "tests/support/indexed_png.h"
#include "tests/support/scratch_folder.h"

namespace {

// A width x height image of palette indices, packed at `depth` bits, row y differing from row y+1.
struct Pattern {
    uint32_t width;
    uint32_t height;
    int depth;
    // Rows from the top down, with the leftmost pixel in the highest bits of its byte, as PNG
    // packs depths below 8.
    std::vector<uint8_t> packed;
    size_t rowBytes;

    // Rounded up to whole bytes: 321 pixels of 1 bit take (321 + 7) / 8 = 41 bytes, the last
    // holding a single pixel.
    Pattern(uint32_t w, uint32_t h, int d) : width(w), height(h), depth(d), rowBytes((w * d + 7) / 8) {
        packed.assign(rowBytes * h, 0);
        for (uint32_t y = 0; y < h; ++y) {
            // The OR relies on the zeroed bytes. At depth 2, pixel 5 goes to byte 5 * 2 / 8 = 1,
            // shifted by 8 - 2 - 10 % 8 = 4.
            for (uint32_t x = 0; x < w; ++x) packed[y * rowBytes + x * d / 8] |= Index(x, y) << (8 - d - (x * d) % 8);
        }
    }
    // Worked out from x and y and not read from `packed`, so the checks can compare decoded pixels
    // with it directly. At depth 4, (10, 3) gives (3 + 21 + 0) % 16 = 8.
    uint8_t Index(uint32_t x, uint32_t y) const {
        const uint32_t value = (x / 3 + y * 7 + (x * y) % 5) % (1u << depth);
        return static_cast<uint8_t>(value);
    }
};

// `context` is the Pattern handed to WriteIndexedPng. The row returned points into its storage, so
// the pattern must outlive the writing.
const uint8_t* PatternRow(void* context, uint32_t y) {
    const Pattern& p = *static_cast<const Pattern*>(context);
    return p.packed.data() + y * p.rowBytes;
}

IndexedPng Decoded(const std::vector<uint8_t>& bytes) {
    ScratchFolder folder;
    const std::string path = folder / "out.png";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing flushes the buffered bytes, which must be in the file before it is read back.
    std::fclose(file);
    IndexedPng png;
    std::string error;
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(ReadIndexedPng(path, png, error)) << error;
    return png;
}

void ExpectSamePixels(const Pattern& pattern, const IndexedPng& png, const std::string& what) {
    // The sizes must agree before the loops, which index the decoded image by the pattern's size.
    ASSERT_EQ(png.width, pattern.width) << what;
    ASSERT_EQ(png.height, pattern.height) << what;
    EXPECT_EQ(png.bitDepth, pattern.depth) << what;
    // Counted and checked once, so a bad image gives one message and not one for each of its
    // pixels.
    size_t wrong = 0;
    for (uint32_t y = 0; y < pattern.height; ++y) {
        for (uint32_t x = 0; x < pattern.width; ++x) wrong += png.at(x, y) != pattern.Index(x, y);
    }
    EXPECT_EQ(wrong, 0u) << what;
}

TEST(PngWriter, EveryDepthAndLevelReadsBackAsWritten) {
    uint32_t palette[256];
    // The factor is odd, so its products stay distinct modulo 2^24, and its three channels differ:
    // misplaced entries and swapped channels both show.
    for (uint32_t e = 0; e < 256; ++e) palette[e] = e * 0x010203u & 0xFFFFFF;
    for (int depth : {1, 2, 4, 8}) {
        for (int level : {kLowestPngLevel, 1, kDefaultPngLevel, kHighestPngLevel}) {
            Pattern pattern(321, 37, depth);  // an odd width: the last byte of a row is part filled
            IndexedPngLayout layout;
            layout.width = pattern.width;
            layout.height = pattern.height;
            layout.bitDepth = depth;
            layout.palette = palette;
            layout.paletteSize = 1 << depth;
            // Two different densities, so that swapping across and down would be noticed.
            layout.densityX = 3;
            layout.densityY = 5;
            layout.compressionLevel = level;
            std::vector<uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(WriteIndexedPng(layout, PatternRow, &pattern, bytes, error)) << error;
            const std::string what = "depth " + std::to_string(depth) + " level " + std::to_string(level);
            const IndexedPng png = Decoded(bytes);
            ExpectSamePixels(pattern, png, what);
            EXPECT_EQ(png.palette, std::vector<uint32_t>(palette, palette + (1 << depth))) << what;
            EXPECT_TRUE(png.hasPhys && png.physX == 3 && png.physY == 5 && png.physUnit == 0) << what;
        }
    }
}

TEST(PngWriter, AnImageTooLargeToHoldIsStreamedToTheSameBytesOfPixels) {
    // 8200 rows of 8193 bytes with their filter bytes: just over what is compressed whole.
    Pattern pattern(8192, 8200, 8);
    // 8193 * 8200 = 67182600 bytes. If the limit is ever raised past this, the test stops here
    // instead of passing without streaming.
    ASSERT_GT((pattern.rowBytes + 1) * pattern.height, kLargestWholeImage);
    uint32_t palette[256];
    for (uint32_t e = 0; e < 256; ++e) palette[e] = e << 8;
    IndexedPngLayout layout;
    layout.width = pattern.width;
    layout.height = pattern.height;
    layout.bitDepth = 8;
    layout.palette = palette;
    layout.paletteSize = 256;
    layout.compressionLevel = 1;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteIndexedPng(layout, PatternRow, &pattern, bytes, error)) << error;
    ExpectSamePixels(pattern, Decoded(bytes), "streamed");
}

TEST(PngWriter, ASinkThatFailsStopsTheWritingWithItsReason) {
    Pattern pattern(64, 64, 4);
    uint32_t palette[16] = {};
    IndexedPngLayout layout;
    layout.width = 64;
    layout.height = 64;
    layout.bitDepth = 4;
    layout.palette = palette;
    layout.paletteSize = 16;
    int calls = 0;
    std::string error;
    // The context is the call counter: calls 1 and 2 succeed, the third is refused.
    const PngBytesSink fails = [](void* context, const uint8_t*, size_t) { return ++*static_cast<int*>(context) < 3; };
    EXPECT_FALSE(WriteIndexedPng(layout, PatternRow, &pattern, fails, &calls, error));
    // Exactly three: the writer must not call the sink again after a refusal.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(error, "the PNG's bytes could not be written");
}

}  // namespace
