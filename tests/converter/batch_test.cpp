// batch_test.cpp — many pictures at once: every worker count gives the same PNGs, names from the pictures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/converter/converter_test_support.h"

namespace {

// Batches of generated pictures are converted under different worker counts and looks, and the
// tests compare the PNGs, their names and the summary line. The first test keeps the single-worker
// output as the reference for the others. The later ones depend on what already lies in the
// folder, since a PNG that is there is kept unless --force is given.
TEST(Batch, WorkerCountsGiveIdenticalPngs) {
    ScratchFolder folder;
    std::vector<std::string> pictures;
    for (int i = 0; i < 40; ++i) {
        MgeFixture fixture;
        // The mask keeps each colour within six bits, and i shifts the palette so that the
        // pictures differ: for i = 39 and k = 15, 114 becomes 50.
        for (int k = 0; k < 16; ++k) fixture.palette[k] = static_cast<uint8_t>((k * 5 + i) & 0x3F);
        fixture.paletteType = static_cast<uint8_t>(i % 3 == 0 ? 1 : 0);
        // From 100 pairs in the first picture to 139 in the last, so the workers get unequal jobs.
        // Counts and values wrap at 256.
        for (int r = 0; r < 100 + i; ++r)
            fixture.Runs({{static_cast<uint8_t>(r * 3 + i), static_cast<uint8_t>(r * 11 + i)}});
        const std::string name = "pic" + std::to_string(i) + ".mge";
        WriteFile(folder / name, fixture.Bytes());
        pictures.push_back(folder / name);
    }
    // Two slots for each picture, one per look. An empty slot means that no run has filled it yet.
    std::vector<std::vector<uint8_t>> reference;
    // 64 is more workers than there are pictures.
    for (const char* jobs : {"1", "4", "64"}) {
        for (const char* look : {"native", "viewer"}) {
            // Each run has a folder of its own; in a shared one, later runs would find the PNGs
            // already there and compare nothing new.
            const std::string out = folder / (std::string("out-") + jobs + "-" + look);
            mkdir(out.c_str(), 0755);
            std::vector<std::string> arguments = {"-j", jobs, "--look", look, "-o", out};
            arguments.insert(arguments.end(), pictures.begin(), pictures.end());
            const RunResult run = RunConverter(arguments);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "mgeconv: 40 converted, 0 skipped, 0 failed\n");
            for (int i = 0; i < 40; ++i) {
                const std::vector<uint8_t> png =
                    ReadFileBytes(out + "/" + PngNameInLook("pic" + std::to_string(i), look));
                // Needed for the reference too: an empty result would leave its slot looking
                // unfilled.
                ASSERT_FALSE(png.empty());
                // Native is even and viewer odd: picture 3 uses slots 6 and 7.
                const size_t slot = static_cast<size_t>(i) * 2 + (look[0] == 'v' ? 1 : 0);
                if (reference.size() <= slot) reference.resize(slot + 1);
                // The runs with -j 1 come first and fill the slots; those with 4 and 64 are
                // compared with them.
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
    // Only the last extension is replaced. The dot that begins .hidden starts a name and not an
    // extension, and the dot in sub.d belongs to the folder, so these two get .png added. Files
    // named outright are taken even without .mge, unlike those found in a folder.
    for (const char* name : {"PIC.MGE", "lower.mge", "noext", "two.dots.mge", ".hidden", "sub.d/inner"}) {
        WriteFile(folder / name, fixture.Bytes());
    }
    const RunResult run =
        RunConverter({"PIC.MGE", "lower.mge", "noext", "two.dots.mge", ".hidden", "sub.d/inner"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* png : {"PIC.png", "lower.png", "noext.png", "two.dots.png", ".hidden.png", "sub.d/inner.png"}) {
        EXPECT_TRUE(FileExists(folder / png)) << png;
    }
}

TEST(Batch, ARunAgainLeavesWhatIsThereAndTheOtherLookGoesBesideIt) {
    ScratchFolder folder;
    MgeFixture fixture;
    fixture.palette[1] = 0x3F;
    // 200 rows of 160 bytes fill the picture, so no end pair is needed.
    for (int row = 0; row < 200; ++row) fixture.Runs({{160, 0x11}});
    for (const char* name : {"a.mge", "b.mge"}) WriteFile(folder / name, fixture.Bytes());
    struct Step {
        std::vector<std::string> options;
        const char* summary;
        int status;
        // In sorted order, where a-tandy.png comes before a.mge because the minus sign sorts
        // before the dot.
        std::vector<std::string> names;  // the folder afterwards
    };
    const std::vector<std::string> mge = {"a.mge", "b.mge"};
    // The steps share one folder and build on each other, so their order matters. The second finds
    // the PNGs of the first. The last finds those of the third, because viewer and tandy are two
    // names for one look and give the same file names.
    const Step steps[] = {
        {{}, "2 converted, 0 skipped, 0 failed", 0, {"a.mge", "a.png", "b.mge", "b.png"}},
        {{}, "0 converted, 2 already there, 0 skipped, 0 failed", 0, {"a.mge", "a.png", "b.mge", "b.png"}},
        {{"--look", "tandy"},
         "2 converted, 0 skipped, 0 failed",
         0,
         {"a-tandy.png", "a.mge", "a.png", "b-tandy.png", "b.mge", "b.png"}},
        {{"--look", "viewer"},
         "0 converted, 2 already there, 0 skipped, 0 failed",
         0,
         {"a-tandy.png", "a.mge", "a.png", "b-tandy.png", "b.mge", "b.png"}},
    };
    std::vector<uint8_t> firstA;
    for (const Step& step : steps) {
        std::vector<std::string> arguments = step.options;
        arguments.push_back(folder.path());
        const RunResult run = RunConverter(arguments);
        EXPECT_EQ(run.status, step.status) << run.err;
        EXPECT_EQ(run.err, "mgeconv: " + std::string(step.summary) + "\n");
        EXPECT_EQ(folder.Names(), step.names);
        // Taken after the first step and then kept, so the checks below compare against the PNG as
        // first made.
        if (firstA.empty()) firstA = ReadFileBytes(folder / "a.png");
    }
    // What was there is left as it was; the Tandy look's PNG is its own, 160 wide.
    EXPECT_EQ(ReadFileBytes(folder / "a.png"), firstA);
    PngPicture tandy;
    ASSERT_TRUE(ReadPng(folder / "a-tandy.png", tandy));
    EXPECT_EQ(tandy.width, 160u);
    // One PNG gone and a file that is no PNG in another's place: the one made again, the other a
    // real failure, exit status 1.
    ASSERT_EQ(::unlink((folder / "a.png").c_str()), 0);
    // What lies at b.png is no PNG, so it is not counted as already there, and without --force it
    // is not replaced either.
    WriteFile(folder / "b.png", {'n', 'o', 't'});
    const RunResult run = RunConverter({folder.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("b.png already exists (--force replaces it)"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("mgeconv: 1 converted, 0 skipped, 1 failed\n"), std::string::npos) << run.err;
    // Made again from the same picture, a.png has the same bytes as before.
    EXPECT_EQ(ReadFileBytes(folder / "a.png"), firstA);
}

TEST(Batch, TheTandyLookIsNamedSoAndAnUnknownLookIsRefused) {
    const RunResult run = RunConverter({"--look", "vga", "x.mge"});
    // x.mge does not exist, which would give status 1; 2 shows that the look is refused before any
    // picture is tried.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unknown look 'vga' (native or tandy)"), std::string::npos) << run.err;
    EXPECT_NE(RunConverter({"--help"}).out.find("--look tandy"), std::string::npos);
}

}  // namespace
