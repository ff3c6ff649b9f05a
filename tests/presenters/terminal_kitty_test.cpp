// terminal_kitty_test.cpp — base64 and the chunked kitty graphics escapes of a picture.
#include "platform/host/presenters/terminal/terminal_kitty.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/terminal_image_decoders.h"

namespace {


std::vector<uint8_t> Inflate(const std::vector<uint8_t>& packed, size_t size) {
    std::vector<uint8_t> plain(size + 1);
    uLongf got = static_cast<uLongf>(plain.size());
    EXPECT_EQ(uncompress(plain.data(), &got, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
    plain.resize(got);
    return plain;
}

TEST(AppendBase64, MatchesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, encoded] : cases) {
        std::string out;
        AppendBase64(out, reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
        EXPECT_EQ(out, encoded) << plain;
    }
}

TEST(EncodeKittyImage, SendsOneSmallPictureInOneEscape) {
    std::string out;
    EncodeKittyImage({4, 15}, 2, 1, 7, TandyColours(), out);  // red AA0000, white FFFFFF
    const std::string head = "\x1b_Ga=T,f=24,o=z,s=2,v=1,i=7,C=1,q=2,m=0;";
    ASSERT_EQ(out.compare(0, head.size(), head), 0) << out;
    ASSERT_EQ(out.compare(out.size() - 2, 2, "\x1b\\"), 0);
    const std::vector<uint8_t> rgb = Inflate(DecodeBase64(out.substr(head.size(), out.size() - 2 - head.size())), 6);
    EXPECT_EQ(rgb, (std::vector<uint8_t>{0xAA, 0, 0, 0xFF, 0xFF, 0xFF}));
}

TEST(EncodeKittyImage, ShowsColourNumbersAsTheMonitorSays) {
    std::array<uint32_t, 16> monitor{};
    monitor[3] = 0x123456;
    std::string out;
    EncodeKittyImage({3}, 1, 1, 7, monitor, out);
    const size_t semicolon = out.find(';');
    EXPECT_EQ(Inflate(DecodeBase64(out.substr(semicolon + 1, out.size() - 3 - semicolon)), 3),
              (std::vector<uint8_t>{0x12, 0x34, 0x56}));
}

TEST(EncodeKittyImage, SplitsALargePictureIntoChunksThatCarryItsPixels) {
    constexpr int kWidth = 100;
    constexpr int kHeight = 90;
    std::vector<uint8_t> colours(kWidth * kHeight);
    // Noise that zlib cannot shrink much, so that it takes several chunks.
    uint32_t seed = 1;
    for (uint8_t& colour : colours) {
        seed = seed * 1103515245 + 12345;
        colour = static_cast<uint8_t>(seed >> 16 & 15);
    }
    std::string out;
    EncodeKittyImage(colours, kWidth, kHeight, 42, TandyColours(), out);

    std::string data;
    int chunks = 0;
    size_t at = 0;
    while (at < out.size()) {
        ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0) << at;
        const size_t end = out.find("\x1b\\", at);
        ASSERT_NE(end, std::string::npos);
        const std::string body = out.substr(at + 3, end - at - 3);
        const size_t semicolon = body.find(';');
        ASSERT_NE(semicolon, std::string::npos);
        const std::string keys = body.substr(0, semicolon);
        const std::string payload = body.substr(semicolon + 1);
        if (chunks == 0) {
            EXPECT_EQ(keys, "a=T,f=24,o=z,s=100,v=90,i=42,C=1,q=2,m=1");
        }
        const bool last = end + 2 == out.size();
        if (chunks > 0) {
            EXPECT_EQ(keys, last ? "m=0" : "m=1");
        }
        EXPECT_LE(payload.size(), 4096u);
        if (!last) {
            EXPECT_EQ(payload.size() % 4, 0u);
        }
        data += payload;
        ++chunks;
        at = end + 2;
    }
    EXPECT_GT(chunks, 1);
    EXPECT_EQ(static_cast<size_t>(chunks), (data.size() + 4095) / 4096);
    const std::vector<uint8_t> rgb = Inflate(DecodeBase64(data), colours.size() * 3);
    ASSERT_EQ(rgb.size(), colours.size() * 3);
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t value = rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
        ASSERT_EQ(value, TandyColourRgb(colours[i])) << i;
    }
}

}  // namespace
