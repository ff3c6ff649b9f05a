// terminal_kitty_test.cpp — base64 and the chunked kitty graphics escapes of a picture.
#include "platform/host/presenters/terminal/terminal_kitty.h"

#include <gtest/gtest.h>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/terminal_image_decoders.h"

namespace {

TEST(AppendBase64, MatchesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, encoded] : cases) {
        std::string out;
        AppendBase64(out, reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
        EXPECT_EQ(out, encoded) << plain;
    }
}

TEST(EncodeKittyImage, SendsOneSmallPictureInOneEscape) {
    std::string out;
    EncodeKittyImage({4, 15}, 2, 1, 7, out);  // red AA0000, white FFFFFF
    EXPECT_EQ(out, "\x1b_Ga=T,f=24,s=2,v=1,i=7,C=1,q=2,m=0;qgAA////\x1b\\");
}

TEST(EncodeKittyImage, SplitsALargePictureIntoChunksThatCarryItsPixels) {
    constexpr int kWidth = 100;
    constexpr int kHeight = 90;
    std::vector<uint8_t> colours(kWidth * kHeight);
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint8_t>(i * 7 % 16);
    std::string out;
    EncodeKittyImage(colours, kWidth, kHeight, 42, out);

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
            EXPECT_EQ(keys, "a=T,f=24,s=100,v=90,i=42,C=1,q=2,m=1");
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
    EXPECT_EQ(chunks, (kWidth * kHeight * 3 * 4 / 3 + 4095) / 4096);
    const std::vector<uint8_t> rgb = DecodeBase64(data);
    ASSERT_EQ(rgb.size(), colours.size() * 3);
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t value = rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
        ASSERT_EQ(value, TandyColourRgb(colours[i])) << i;
    }
}

}  // namespace
