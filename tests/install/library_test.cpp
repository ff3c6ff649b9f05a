// library_test.cpp — the toolkit as a library: docs' first program built outside both trees from
// the installed files only (CMake's find_package and pkg-config), and from the source tree taken
// in by add_subdirectory with the DOS and web parts off and by FetchContent with every optional
// part off; each draws the same screen to a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/install/install_test_support.h"
#include "tests/support/indexed_png.h"

namespace {

// The first program's screen as its PNG shows it: the sky, the sun, the line, the title.
void ExpectFirstProgramScreen(const std::string& png) {
    IndexedPng screen;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(png, screen, error)) << error;
    ASSERT_EQ(screen.width, 160u);
    ASSERT_EQ(screen.height, 200u);
    const auto at = [&](int x, int y) { return screen.indices[static_cast<size_t>(y) * 160 + static_cast<size_t>(x)]; };
    EXPECT_EQ(at(5, 100), 1);    // the sky
    EXPECT_EQ(at(80, 100), 14);  // the sun's centre
    EXPECT_EQ(at(80, 52), 14);   // its top: 12 x 4 x 1.25 = 60 rows up, round on the screen
    EXPECT_EQ(at(80, 38), 1);
    EXPECT_EQ(at(0, 199), 10);    // the line's first pixel
    EXPECT_EQ(at(159, 150), 10);  // and its last
}

// Copies docs/first-program into `folder`, outside both trees.
void CopyFirstProgram(const std::string& folder) {
    const std::string from = std::string(PICVUE_SOURCE_DIR) + "/docs/first-program/";
    for (const char* name : {"first_program.cpp", "CMakeLists.txt"}) {
        WriteText(folder + "/" + name, ReadText(from + name));
    }
}

class Library : public ScratchFolderTest {
protected:
    // Runs the built first program (with both trees hidden when `hidden`) to a PNG, and checks its screen.
    void ExpectItDraws(const std::string& program, bool hidden) {
        ProgramRun run;
        run.environment = {{"PICVUE_DISPLAY", "png:" + scratch_ + "/screen.png"}};
        const ProgramResult shown = hidden ? RunWithTreesHidden(program, run) : RunProgram(program, run);
        EXPECT_EQ(shown.exitCode, 0) << Describe(shown);
        ExpectFirstProgramScreen(scratch_ + "/screen.png");
    }
};

// The README shows the first program as it stands in docs/first-program (its comment line aside).
TEST(LibraryDocs, TheReadmeShowsTheFirstProgramAsItIs) {
    const std::string readme = ReadText(std::string(PICVUE_SOURCE_DIR) + "/README.md");
    const std::string program = ReadText(std::string(PICVUE_SOURCE_DIR) + "/docs/first-program/first_program.cpp");
    const size_t start = readme.find("```cpp\n");
    ASSERT_NE(start, std::string::npos);
    const size_t end = readme.find("```\n", start + 7);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(readme.substr(start + 7, end - start - 7), program.substr(program.find('\n') + 1));
    EXPECT_LE(std::count(program.begin(), program.end(), '\n'), 20);
}

TEST_F(Library, TheFirstProgramBuildsFromTheInstalledPackageWithCMake) {
    CopyFirstProgram(scratch_);
    const ProgramResult built = RunShell(
        "cmake -S \"$1\" -B \"$1/build\" -DCMAKE_PREFIX_PATH=\"$2\" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >&2 && "
        "cmake --build \"$1/build\" >&2",
        {scratch_, InstalledPrefix()});
    ASSERT_EQ(built.exitCode, 0) << Describe(built);
    ExpectItDraws(scratch_ + "/build/first_program", true);
}

TEST_F(Library, TheFirstProgramBuildsFromTheInstalledFilesWithPkgConfig) {
    CopyFirstProgram(scratch_);
    const ProgramResult built = RunShell(
        "cd \"$1\" && export PKG_CONFIG_PATH=\"$2/lib/pkgconfig\" && "
        "c++ first_program.cpp $(pkg-config --cflags --libs picvue) -o first_program >&2",
        {scratch_, InstalledPrefix()});
    ASSERT_EQ(built.exitCode, 0) << Describe(built);
    ExpectItDraws(scratch_ + "/first_program", true);
}

// An outside project's CMakeLists: `takeIn` (the lines that bring picvue in), then the first program on picvue::host.
std::string OutsideProject(const std::string& takeIn) {
    return "cmake_minimum_required(VERSION 3.25)\n"
           "project(outside LANGUAGES C CXX)\n" +
           takeIn +
           "add_executable(first_program first_program.cpp)\n"
           "target_link_libraries(first_program PRIVATE picvue::host)\n";
}

// Configures the outside project in `folder`, fails when any of picvue's DOS, web, test, fuzz or
// bench parts was configured under `picvueBuild` (picvue's build folder inside the project's),
// and builds the first program.
ProgramResult BuildOutsideProject(const std::string& folder, const std::string& picvueBuild) {
    return RunShell(
        "cmake -S \"$1\" -B \"$1/build\" -G Ninja > \"$1/configure.txt\" 2>&1 || { cat \"$1/configure.txt\" >&2; exit 1; }; "
        "test -d \"$1/build/$2/runtime\" || { echo \"picvue was not configured in $2\" >&2; exit 1; }; "
        "for part in platform/dos platform/web web tests fuzz bench; do "
        "  test ! -e \"$1/build/$2/$part\" || { echo \"picvue's $part was configured\" >&2; exit 1; }; done; "
        "cmake --build \"$1/build\" -j4 --target first_program >&2",
        {folder, picvueBuild});
}

TEST_F(Library, AnotherProjectTakesTheSourceTreeByAddSubdirectoryWithoutDosAndWeb) {
    CopyFirstProgram(scratch_);
    WriteText(scratch_ + "/CMakeLists.txt",
              OutsideProject("set(PICVUE_DOS OFF CACHE BOOL \"\")\n"
                             "set(PICVUE_WEB OFF CACHE BOOL \"\")\n"
                             "add_subdirectory(\"" +
                             std::string(PICVUE_SOURCE_DIR) + "\" picvue EXCLUDE_FROM_ALL)\n"));
    const ProgramResult built = BuildOutsideProject(scratch_, "picvue");
    ASSERT_EQ(built.exitCode, 0) << Describe(built);
    ExpectItDraws(scratch_ + "/build/first_program", false);
}

// FetchContent from the source tree where it stands (SOURCE_DIR: nothing is downloaded), every
// optional part turned off by its option.
TEST_F(Library, AnotherProjectTakesTheSourceTreeByFetchContentWithEveryOptionalPartOff) {
    CopyFirstProgram(scratch_);
    WriteText(scratch_ + "/CMakeLists.txt", OutsideProject("include(FetchContent)\n"
                                                           "foreach(part DOS WEB TESTS FUZZ BENCH)\n"
                                                           "  set(PICVUE_${part} OFF CACHE BOOL \"\")\n"
                                                           "endforeach()\n"
                                                           "FetchContent_Declare(picvue SOURCE_DIR \"" +
                                                           std::string(PICVUE_SOURCE_DIR) +
                                                           "\")\n"
                                                           "FetchContent_MakeAvailable(picvue)\n"));
    const ProgramResult built = BuildOutsideProject(scratch_, "_deps/picvue-build");
    ASSERT_EQ(built.exitCode, 0) << Describe(built);
    ExpectItDraws(scratch_ + "/build/first_program", false);
}

}  // namespace
