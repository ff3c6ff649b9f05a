// cga_modes_view_test.cpp — picvue-script's screen in modes 4, 5 and 6 as the PNG presenter shows it: the mode's size, the CGA's colours, each pixel where it was drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tandy/tandy_adapter.h"
#include "tests/support/indexed_png.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

struct CgaCase {
    const char* name;
    int mode;
    uint32_t width;
    std::vector<uint8_t> colours;  // the Tandy colour that pixel values 0, 1, ... show after the mode set
};

void PrintTo(const CgaCase& c, std::ostream* out) { *out << c.name; }

class CgaModeView : public ::testing::TestWithParam<CgaCase> {};

// Draws a box of each pixel value down the left edge and one pixel at the far corner, and reads
// the screen back from the PNG.
TEST_P(CgaModeView, ShowsEachPixelInTheModesColours) {
    const CgaCase& c = GetParam();
    const ScratchFolder folder;  // removed however the test ends
    const std::string& work = folder.path();
    std::ofstream script(work + "/CGA.PVS");
    script << "let m " << c.mode << "\nRestoreVideoMode m\n";
    for (size_t value = 0; value < c.colours.size(); ++value) {
        script << "DrawBox 0 " << value * 20 << " 9 " << value * 20 + 9 << " " << value << " 1\n";
    }
    script << "PlotPixel " << c.width - 1 << " 199 1\n";
    script.close();

    ProgramRun run;
    run.arguments = {work + "/CGA.PVS"};
    run.environment = {{"PICVUE_DISPLAY", "png:" + work + "/screen.png"}};
    const ProgramResult result = RunProgram(RUNNER_BINARY, run);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0) << Describe(result);
    IndexedPng png;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(work + "/screen.png", png, error)) << error;

    EXPECT_EQ(png.width, c.width);
    EXPECT_EQ(png.height, 200u);
    for (size_t value = 0; value < c.colours.size(); ++value) {
        const uint32_t y = static_cast<uint32_t>(value * 20 + 5);
        EXPECT_EQ(png.palette.at(png.at(5, y)), TandyColourRgb(c.colours[value])) << "pixel value " << value;
        EXPECT_EQ(png.palette.at(png.at(15, y)), TandyColourRgb(c.colours[0])) << "beside the box of " << value;
    }
    EXPECT_EQ(png.palette.at(png.at(c.width - 1, 199)), TandyColourRgb(c.colours[1]));
    EXPECT_EQ(png.palette.at(png.at(c.width - 2, 199)), TandyColourRgb(c.colours[0]));
}

INSTANTIATE_TEST_SUITE_P(Modes, CgaModeView,
                         ::testing::Values(CgaCase{"mode4", 4, 320, {0, 11, 13, 15}},
                                           CgaCase{"mode5", 5, 320, {0, 11, 12, 15}},
                                           CgaCase{"mode6", 6, 640, {0, 15}}),
                         [](const ::testing::TestParamInfo<CgaCase>& info) { return std::string(info.param.name); });

}  // namespace
