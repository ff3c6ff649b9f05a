// converter_test_support.cpp — mgeconv runs, scratch folders, MGE bytes, PNG reading.
#include "tests/converter/converter_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/mge_bytes.h"
#include "tests/support/run_program.h"

// Runs mgeconv, directly or through a shell, and turns the outcome into a RunResult; builds the
// bytes of test pictures and reads the PNGs back. Both ways of running share Run, so exit status
// and output mean the same in either. The colour tables and MonitorRgb supply expected colours
// without asking the converter. Trouble in a helper is recorded as a failure of the running test,
// but does not by itself stop that test.
const uint32_t kTandyRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The entries are colour numbers, to be looked up in kTandyRgb: palette byte 36 (24h) gives 12,
// which is 0xFF5555.
const uint8_t kTypeZeroColours[64] = {
    0,  1,  2,  3,  4,  5,  2,  8,  9,  9,  11, 11, 9,  11, 9,  11,  // 0-15
    2,  10, 10, 10, 2,  10, 10, 10, 11, 3,  10, 11, 3,  11, 10, 11,  // 16-31
    4,  5,  12, 13, 12, 6,  12, 12, 5,  3,  13, 11, 12, 13, 12, 13,  // 32-47
    10, 10, 10, 10, 14, 7,  14, 10, 3,  11, 11, 11, 13, 13, 10, 15,  // 48-63
};

// Each channel joins a high bit and a low bit into 0 to 3, and 85 stretches that to 0 to 255. For
// 26h, red has both bits (255), green only its low one (85) and blue none, giving 0xFF5500. Bits 7
// and 6 are not read.
uint32_t MonitorRgb(uint8_t byte) {
    const uint32_t r = ((byte >> 5) & 1) * 2 + ((byte >> 2) & 1);
    const uint32_t g = ((byte >> 4) & 1) * 2 + ((byte >> 1) & 1);
    const uint32_t b = ((byte >> 3) & 1) * 2 + (byte & 1);
    return (r * 85) << 16 | (g * 85) << 8 | (b * 85);
}

namespace {

RunResult Run(const std::string& program, const ProgramRun& run) {
    const ProgramResult child = RunProgram(program, run);
    if (!child.started) ADD_FAILURE() << "cannot start " << program;
    RunResult result;
    // A process ended by signal 11 gives 139, as a shell would report it; -1 stands for neither an
    // exit nor a signal.
    result.status = child.exited ? child.exitCode : child.signal != 0 ? 128 + child.signal : -1;
    result.out = child.out;
    result.err = child.err;
    // 0 can also mean that no count was available, so a test of an upper limit should not rest on
    // it alone.
    result.bytesRead = child.bytesRead.value_or(0);
    return result;
}

}  // namespace

RunResult RunConverter(const std::vector<std::string>& arguments, const std::string& cwd,
                       const std::string& stdinPath) {
    ProgramRun run;
    run.arguments = arguments;
    run.directory = cwd;
    run.stdinPath = stdinPath;
    return Run(MGECONV_PATH, run);
}

RunResult RunShell(const std::string& commandLine, const std::string& cwd) {
    ProgramRun run;
    run.arguments = {"-c", commandLine};
    run.directory = cwd;
    run.environment = {{"MGECONV", MGECONV_PATH}};
    return Run("/bin/sh", run);
}

// Nothing is checked or merged: a count is one byte, so a run over 255 needs several pairs, and
// the end mark (0, 0) must be given by the caller.
MgeFixture& MgeFixture::Runs(const std::vector<std::pair<uint8_t, uint8_t>>& pairs) {
    for (const auto& [count, value] : pairs) {
        data.push_back(count);
        data.push_back(value);
    }
    return *this;
}

std::vector<uint8_t> MgeFixture::Bytes() const {
    return MgeFileBytes({palette.begin(), palette.end()}, paletteType, compression, title, data);
}

std::vector<uint8_t> PlainPicture(uint8_t value) {
    MgeFixture fixture;
    fixture.palette[1] = 0x3F;
    fixture.palette[2] = 0x24;
    // A row is 160 bytes of two pixels each, so one pair fills a row and 200 pairs fill the
    // picture without an end mark.
    for (int row = 0; row < 200; ++row) fixture.Runs({{160, value}});
    return fixture.Bytes();
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE needs a function returning void, and it leaves only WriteFile; the calling test
    // goes on.
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link counts as existing even when its target is
    // gone.
    return lstat(path.c_str(), &info) == 0;
}

std::string PngNameInLook(const std::string& stem, const std::string& look) {
    return stem + (look == "native" ? "" : "-tandy") + ".png";
}

bool ReadPng(const std::string& path, PngPicture& picture) {
    std::string error;
    if (ReadIndexedPng(path, picture, error)) return true;
    ADD_FAILURE() << error;
    return false;
}
