// bad_images_test.cpp — mgewrite --from refuses what is no whole still picture with one line, and
// leaves the output as it was; and its options as --help, the man page and a usage error give them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "tests/mgewrite/picture_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pty_run.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Chunk(const std::string& type, const std::string& body) {
    std::string chunk;
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(body.size() >> shift);
    const std::string typed = type + body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    chunk += typed;
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(crc >> shift);
    return chunk;
}

// A PNG that claims `width` x `height` pixels (its chunks whole, their CRCs right) and holds none.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string header;
    for (uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(v >> shift);
    }
    header += std::string("\x08\x02\x00\x00\x00", 5);
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + Chunk("IDAT", "") + Chunk("IEND", "");
}

TestPicture Gradient(int width, int height) {
    TestPicture p{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.at(x, y) = static_cast<uint32_t>((x * 4) << 16 | (y * 4) << 8 | ((x + y) & 0xC0));
    return p;
}

std::string Base64(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = bits << 6 | static_cast<uint32_t>(digits.find(c));
        if ((count += 6) >= 8) bytes += static_cast<char>(bits >> (count -= 8));
    }
    return bytes;
}

std::string Half(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

TEST(BadImages, AreRefusedWithOneLineAndTheOutputLeftAsItWas) {
    ScratchFolder made;
    ASSERT_TRUE(WriteTestPng(made / "whole.png", Gradient(64, 64)));
    ASSERT_TRUE(WriteTestGif(made / "whole.gif", Gradient(16, 16)));
    ASSERT_TRUE(WriteTestGif(made / "moving.gif", Gradient(16, 16), 2));
    const std::string png = Text(ReadFileBytes(made / "whole.png"));
    const std::string gif = Text(ReadFileBytes(made / "whole.gif"));
    const std::string jpeg = Text(ReadFileBytes(std::string(TEST_DATA) + "/chelsea.jpg"));
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // a part of the one line
    };
    const Case cases[] = {
        {"empty.png", "", "empty"},
        {"notes.png", "just some text\n", "not a PNG, JPEG or GIF"},
        {"cut.png", Half(png), "truncated"},
        {"cut.jpg", Half(jpeg), "truncated"},
        {"cut.gif", gif.substr(0, gif.size() * 2 / 3), "truncated"},
        {"huge.png", PngHeader(30000, 30000), "too large"},
        {"wide.png", PngHeader(20001, 1), "too large"},
        {"nothing.png", PngHeader(0, 10), "PNG"},
        {"nothing.gif", std::string("GIF89a\x00\x00\x0a\x00\x00\x00\x00;", 14), "no pixels"},
        {"moving.gif", Text(ReadFileBytes(made / "moving.gif")), "animated"},
        // A second header inside an extension: giflib fails a record without naming an error.
        {"inner.gif",
         Base64("R0lGODlhCAAIAPAAAP8AAAAAACH5BEdJRjgtOWEIAAgA8AAA/wAAAAAAIfkEAAAAAAAh/wtORVRTQ0FQRTIuMAMBAAD/"
                "AAD5BAAAAAAALAAAAAAIAAgAgMvtXQAAOw=="),
         "damaged"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        std::ofstream(folder / c.name, std::ios::binary) << c.bytes;
        std::ofstream(folder / "OUT.MGE") << "kept";
        const ProgramResult run = RunMgewrite({"--from", folder / c.name, "-o", folder / "OUT.MGE"});
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << Describe(run);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
        EXPECT_EQ(run.err.rfind("mgewrite: " + folder / c.name + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(Text(ReadFileBytes(folder / "OUT.MGE")), "kept") << c.name;
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"OUT.MGE", c.name})) << c.name << ": a temporary left";
    }
}

TEST(BadImages, AMissingFileAFolderAndAnUnwritableOutputEachGetOneLine) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteTestPng(folder / "p.png", Gradient(8, 8)));
    folder.MakeFolder("sub");
    const std::vector<std::vector<std::string>> lines = {
        {"--from", folder / "missing.png", "-o", folder / "OUT.MGE"},
        {"--from", folder / "sub", "-o", folder / "OUT.MGE"},
        {"--from", folder / "p.png", "-o", folder / "no/such/OUT.MGE"},
        {"--from", "/dev/zero", "-o", folder / "OUT.MGE"},  // never ends
    };
    for (const auto& line : lines) {
        const ProgramResult run = RunMgewrite(line);
        EXPECT_EQ(run.exitCode, 1) << Describe(run);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"p.png", "sub"}));
}

TEST(BadImages, AnOutputThatNamesTheFileReadIsRefusedAndTheFileKept) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteTestPng(folder / "p.png", Gradient(8, 8)));
    const std::vector<uint8_t> png = ReadFileBytes(folder / "p.png");
    ASSERT_EQ(::link((folder / "p.png").c_str(), (folder / "linked.png").c_str()), 0);
    std::ofstream(folder / "values.bin", std::ios::binary) << std::string(32000, '\x05');
    const struct {
        std::vector<std::string> line;
        int status;
    } cases[] = {
        {{"--from", folder / "p.png", "-o", folder / "p.png"}, 1},
        {{"--from", folder / "p.png", "-o", folder.path() + "/./p.png"}, 1},
        {{"--from", folder / "p.png", "-o", folder / "linked.png"}, 1},
        {{"--image", folder / "values.bin", "-o", folder / "values.bin"}, 2},
    };
    for (const auto& c : cases) {
        const ProgramResult run = RunMgewrite(c.line);
        EXPECT_EQ(run.exitCode, c.status) << c.line[3] << ": " << Describe(run);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("being read"), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadFileBytes(folder / "p.png"), png);
    EXPECT_EQ(ReadFileBytes(folder / "values.bin"), std::vector<uint8_t>(32000, 5));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"linked.png", "p.png", "values.bin"}));
}

// A picture's bytes (its title may hold escape sequences) never go to a terminal: one line says so.
TEST(BadImages, APictureIsNotWrittenToATerminal) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteTestPng(folder / "p.png", Gradient(8, 8)));
    for (const std::vector<std::string>& line :
         std::vector<std::vector<std::string>>{{"--from", folder / "p.png", "-o", "-"},
                                               {"-o", "-", "--title-raw", "1B5B324A"}}) {
        PtyProgramRun run;
        run.program = MGEWRITE_BINARY;
        run.arguments = line;
        run.directory = folder.path();
        run.seconds = 10;
        const PtyProgramResult result = RunOnPseudoTerminal(run);
        ASSERT_TRUE(WIFEXITED(result.status)) << line[0] << ": wait status " << result.status;
        EXPECT_NE(WEXITSTATUS(result.status), 0) << line[0];
        EXPECT_EQ(result.output, "mgewrite: standard output is a terminal; send the picture to a file or a pipe\r\n")
            << line[0];
    }
}

TEST(FromImageOptions, AWrongValueIsAUsageErrorOfOneLine) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteTestPng(folder / "p.png", Gradient(8, 8)));
    const std::vector<std::vector<std::string>> lines = {
        {"--fit", "squeeze"}, {"--dither", "random"}, {"--monitor", "mono"}, {"--for", "amiga"},
        {"--colours", "0"},   {"--colours", "17"},    {"--colours", "4x"},   {"--pattern", "sunset"},
    };
    for (const auto& extra : lines) {
        std::vector<std::string> line = {"--from", folder / "p.png", "-o", folder / "OUT.MGE"};
        line.insert(line.end(), extra.begin(), extra.end());
        const ProgramResult run = RunMgewrite(line);
        EXPECT_EQ(run.exitCode, 2) << extra[0] << " " << extra[1] << ": " << Describe(run);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(RunMgewrite({"--from", folder / "p.png"}).exitCode, 2) << "no -o";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"p.png"}));
}

TEST(FromImageOptions, ALastWordWithoutItsValueIsNamedEscaped) {
    // With --from and without it: an option left last needs its value, any other word is stray.
    const struct {
        std::vector<std::string> line;
        std::string err;
    } cases[] = {
        {{"--from", "x.png", "-o", "OUT.MGE", "--fit"}, "mgewrite: --fit needs a value (see --help)\n"},
        {{"--from", "x.png", "-o", "OUT.MGE", "st\x1b[2Jray"},
         "mgewrite: unexpected argument 'st\\x1B[2Jray' (see --help)\n"},
        {{"--title"}, "mgewrite: --title needs a value (see --help)\n"},
        {{"-o", "OUT.MGE", "a\ab"}, "mgewrite: unexpected argument 'a\\x07b' (see --help)\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult run = RunMgewrite(c.line);
        EXPECT_EQ(run.exitCode, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(FromImageOptions, StandInTheHelpAndTheManPage) {
    const ProgramResult help = RunMgewrite({"--from", "x.png", "--help"});
    ASSERT_EQ(help.exitCode, 0);
    std::ifstream in(std::string(SOURCE_DIRECTORY) + "/man/mgewrite.1");
    const std::string man((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* option : {"--from", "--fit", "--monitor", "--colours", "--dither", "--for"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
        std::string escaped;
        for (const char* c = option; *c; ++c) escaped += *c == '-' ? "\\-" : std::string(1, *c);
        EXPECT_NE(man.find(escaped), std::string::npos) << option;
    }
    for (const char* values : {"none|ordered|diffusion", "coco|tandy", "rgb|composite"}) {
        EXPECT_NE(help.out.find(values), std::string::npos) << values;
    }
}

}  // namespace
