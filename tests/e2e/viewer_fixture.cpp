// viewer_fixture.cpp — scratch drives, fixture pictures, runs of picvue and comparison of its screen.
#include "tests/e2e/viewer_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tandy/text_glyphs.h"

namespace fs = std::filesystem;

const std::string& PicvuePath() {
    static const std::string path = PICVUE_BINARY;
    return path;
}

const std::string& MgewritePath() {
    static const std::string path = MGEWRITE_BINARY;
    return path;
}

const std::string& SamplesDirectory() {
    static const std::string path = SAMPLES_DIRECTORY;
    return path;
}

const GlyphTable& HostGlyphs() { return kTextGlyphs; }

void ViewerTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "picvue-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    work_ = pattern;
    drive_ = work_ + "/c";
    screen_ = work_ + "/screen.png";
    ASSERT_EQ(mkdir(drive_.c_str(), 0777), 0);
    // Open to every user, so that a run without root's rights can use them.
    chmod(work_.c_str(), 0777);
    chmod(drive_.c_str(), 0777);
}

void ViewerTest::TearDown() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(work_, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(work_, ignored);
}

std::vector<uint8_t> ViewerTest::WriteMge(const std::string& name, const std::vector<std::string>& args) {
    ProgramRun run;
    run.arguments = {"-o", InDrive(name)};
    run.arguments.insert(run.arguments.end(), args.begin(), args.end());
    const ProgramResult result = RunProgram(MgewritePath(), run);
    EXPECT_TRUE(result.exited && result.exitCode == 0) << "mgewrite failed: " << Describe(result);
    return ReadFileBytes(InDrive(name));
}

void ViewerTest::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(InDrive(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

ProgramResult ViewerTest::RunViewer(const std::vector<std::string>& arguments,
                                    const std::vector<std::pair<std::string, std::string>>& environment,
                                    const std::string& stdinPath) {
    std::error_code ignored;
    fs::remove(screen_, ignored);
    ProgramRun run;
    run.arguments = arguments;
    run.directory = drive_;
    run.environment = {{"PICVUE_DISPLAY", "png:" + screen_}};
    run.environment.insert(run.environment.end(), environment.begin(), environment.end());
    run.stdinPath = stdinPath;
    return RunProgram(PicvuePath(), run);
}

bool ViewerTest::ScreenWritten() const { return fs::exists(screen_); }

PngScreen ViewerTest::ReadScreen() {
    PngScreen screen;
    std::string error;
    EXPECT_TRUE(ReadIndexedPng(screen_, screen, error)) << error;
    return screen;
}

void ViewerTest::ExpectScreen(const ReferenceView& expected) {
    const PngScreen screen = ReadScreen();
    ASSERT_EQ(screen.width, uint32_t{kScreenWidth});
    ASSERT_EQ(screen.height, uint32_t{kScreenHeight});
    EXPECT_EQ(screen.bitDepth, 8);
    ASSERT_EQ(screen.palette.size(), 16u);
    for (int reg = 0; reg < 16; ++reg) {
        EXPECT_EQ(screen.palette[reg], TandyRgb(expected.registers[reg]))
            << "palette register " << reg << " should hold colour " << int(expected.registers[reg]);
    }
    int differences = 0;
    std::ostringstream first;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (screen.at(x, y) == expected.at(x, y)) continue;
            if (++differences <= 8) {
                first << " (" << x << "," << y << ") is " << int(screen.at(x, y)) << ", expected "
                      << int(expected.at(x, y)) << ";";
            }
        }
    }
    EXPECT_EQ(differences, 0) << "pixels differ, first ones:" << first.str();
}

std::vector<std::string> ViewerTest::DriveEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(drive_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<unsigned> UnprivilegedUser() {
    if (geteuid() != 0) return std::nullopt;
    return 65534u;  // nobody
}
