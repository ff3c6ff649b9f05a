// batch_test.cpp — many pictures at once: every worker count gives the same PNGs, names from the pictures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/converter/converter_test_support.h"

namespace {

TEST(Batch, WorkerCountsGiveIdenticalPngs) {
    ScratchFolder folder;
    std::vector<std::string> pictures;
    for (int i = 0; i < 40; ++i) {
        MgeFixture fixture;
        for (int k = 0; k < 16; ++k) fixture.palette[k] = static_cast<uint8_t>((k * 5 + i) & 0x3F);
        fixture.paletteType = static_cast<uint8_t>(i % 3 == 0 ? 1 : 0);
        for (int r = 0; r < 100 + i; ++r) fixture.Runs({{static_cast<uint8_t>(r * 3 + i), static_cast<uint8_t>(r * 11 + i)}});
        const std::string name = "pic" + std::to_string(i) + ".mge";
        WriteFile(folder / name, fixture.Bytes());
        pictures.push_back(folder / name);
    }
    std::vector<std::vector<uint8_t>> reference;
    for (const char* jobs : {"1", "4", "64"}) {
        for (const char* look : {"native", "viewer"}) {
            const std::string out = folder / (std::string("out-") + jobs + "-" + look);
            mkdir(out.c_str(), 0755);
            std::vector<std::string> arguments = {"-j", jobs, "--look", look, "-o", out};
            arguments.insert(arguments.end(), pictures.begin(), pictures.end());
            const RunResult run = RunConverter(arguments);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "mgeconv: 40 converted, 0 skipped, 0 failed\n");
            for (int i = 0; i < 40; ++i) {
                const std::vector<uint8_t> png = ReadFileBytes(out + "/pic" + std::to_string(i) + ".png");
                ASSERT_FALSE(png.empty());
                const size_t slot = static_cast<size_t>(i) * 2 + (look[0] == 'v' ? 1 : 0);
                if (reference.size() <= slot) reference.resize(slot + 1);
                if (reference[slot].empty()) {
                    reference[slot] = png;
                } else {
                    EXPECT_EQ(png, reference[slot]) << "pic" << i << " with -j " << jobs;
                }
            }
        }
    }
}

TEST(Batch, PngNamesReplaceTheExtension) {
    ScratchFolder folder;
    MgeFixture fixture;
    fixture.Runs({{1, 1}, {0, 0}});
    mkdir((folder / "sub").c_str(), 0755);
    mkdir((folder / "sub.d").c_str(), 0755);
    for (const char* name : {"PIC.MGE", "lower.mge", "noext", "two.dots.mge", ".hidden", "sub.d/inner"}) {
        WriteFile(folder / name, fixture.Bytes());
    }
    const RunResult run = RunConverter({"PIC.MGE", "lower.mge", "noext", "two.dots.mge", ".hidden", "sub.d/inner"},
                                       folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* png : {"PIC.png", "lower.png", "noext.png", "two.dots.png", ".hidden.png", "sub.d/inner.png"}) {
        EXPECT_TRUE(FileExists(folder / png)) << png;
    }
}

}  // namespace
