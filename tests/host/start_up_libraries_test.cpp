// start_up_libraries_test.cpp — a viewer run loads only the shared libraries it uses: libarchive
// (and the dozen libraries it brings) only when an archive is opened, SDL2 only for a window.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"

namespace {

TEST(StartUpLibraries, AViewerRunLoadsNoArchiveOrWindowLibrary) {
    ProgramRun run;
    run.directory = SAMPLES_DIR;
    run.arguments = {"TESTCARD"};
    // The dynamic loader names every library it loads on standard error.
    run.environment = {{"PICVUE_DISPLAY", "none"}, {"LD_DEBUG", "libs"}};
    const ProgramResult result = RunProgram(PICVUE_VIEWER, run);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_NE(result.err.find("libc.so"), std::string::npos) << "no loader trace: " << result.err.substr(0, 300);
    for (const char* library : {"libarchive", "libxml2", "libicu", "libSDL2"}) {
        EXPECT_EQ(result.err.find(library), std::string::npos) << library << " was loaded";
    }
}

}  // namespace
