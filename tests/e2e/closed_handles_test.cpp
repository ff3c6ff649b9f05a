// closed_handles_test.cpp — every program started with standard input, output or error closed leaves its files as they were.
//
// A program that opens a file while descriptor 0, 1 or 2 is closed gets that number for it, and
// then its bell, its messages or its key reads go to the file. Each case runs once with every
// handle open and then once with each handle closed; the files it reads must keep their bytes and
// the files it writes must come out the same.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

struct HandleCase {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;  // "@" stands for the work directory
    std::string input;                                             // standard input's bytes
    std::vector<std::string> inputs;                               // files the run reads: their bytes must not change
    std::vector<std::string> outputs;  // files the run writes: the same as with every handle open
};

void PrintTo(const HandleCase& c, std::ostream* out) { *out << c.name; }

std::string Sample(const std::string& name) { return std::string(SAMPLES_DIRECTORY) + "/" + name; }

// Writes the files every case starts from into `work`.
void PrepareWork(const std::string& work) {
    std::filesystem::copy_file(Sample("TESTCARD.MGE"), work + "/P.MGE");
    std::filesystem::copy_file(Sample("TESTCARD.MGE"), work + "/E.MGE");
    // A picture longer than 64 KiB: its reads go through more than one block of the file.
    std::filesystem::copy_file(Sample("SUNSET.MGE"), work + "/BIG.MGE");
    std::filesystem::resize_file(work + "/BIG.MGE", 70000);
    std::ofstream(work + "/S.PVS") << "let m 8\nSetVideoMode m -1\nPrintAt 0 16 15 \"HELLO\" 0\n"
                                      "DrawBox 10 10 100 100 12 1\nprint m\n";
    std::filesystem::create_directory(work + "/out");
}

const std::vector<HandleCase>& Cases() {
    static const std::vector<HandleCase> cases = {
        {"picvue_picture",
         PICVUE_BINARY,
         {"p"},
         {{"PICVUE_DISPLAY", "png:@/screen.png"}},
         "x",
         {"P.MGE"},
         {"screen.png"}},
        {"picvue_long_picture",
         PICVUE_BINARY,
         {"big"},
         {{"PICVUE_DISPLAY", "png:@/screen.png"}},
         "x",
         {"BIG.MGE"},
         {"screen.png"}},
        {"picvue_error_line", PICVUE_BINARY, {"e"}, {{"PICVUE_DISPLAY", "png:/nonexistent/x.png"}}, "x", {"E.MGE"}, {}},
        {"script", RUNNER_BINARY, {"S.PVS"}, {{"PICVUE_DISPLAY", "png:@/screen.png"}}, "", {"S.PVS"}, {"screen.png"}},
        {"mgeconv",
         MGECONV_BINARY,
         {"-o", "out", "P.MGE", "MISSING.MGE", "BIG.MGE"},
         {},
         "",
         {"P.MGE", "BIG.MGE"},
         {"out/P.png", "out/BIG.png"}},
        {"mgewrite",
         MGEWRITE_BINARY,
         {"-o", "W.MGE", "--pattern", "testcard", "--title", "HANDLES"},
         {},
         "",
         {},
         {"W.MGE"}},
    };
    return cases;
}

struct Outcome {
    ProgramResult result;
    std::vector<std::vector<uint8_t>> inputs, outputs;
};

class ClosedHandleTest : public ::testing::TestWithParam<HandleCase> {
protected:
    // Runs the case in a fresh work directory, with `closed` closed (or nothing closed).
    Outcome Run(const std::string& label, std::optional<int> closed) {
        const HandleCase& c = GetParam();
        const std::string work = root_ + "/" + label;
        std::filesystem::create_directory(work);
        PrepareWork(work);
        std::ofstream(work + "/stdin") << c.input;
        ProgramRun run;
        run.arguments = c.arguments;
        run.directory = work;
        for (auto [name, value] : c.environment) {
            if (const size_t at = value.find('@'); at != std::string::npos) value.replace(at, 1, work);
            run.environment.emplace_back(name, value);
        }
        run.stdinPath = work + "/stdin";
        run.closedHandle = closed;
        Outcome outcome;
        outcome.result = RunProgram(c.program, run);
        for (const std::string& name : c.inputs) outcome.inputs.push_back(ReadFileBytes(work + "/" + name));
        for (const std::string& name : c.outputs) outcome.outputs.push_back(ReadFileBytes(work + "/" + name));
        return outcome;
    }

    ScratchFolder folder_;  // a work directory for each run, removed when the test is over
    const std::string& root_ = folder_.path();
};

TEST_P(ClosedHandleTest, FilesKeepTheirBytes) {
    const HandleCase& c = GetParam();
    const Outcome open = Run("open", std::nullopt);
    ASSERT_TRUE(open.result.exited) << Describe(open.result);
    const std::string pristine = root_ + "/pristine";
    std::filesystem::create_directory(pristine);
    PrepareWork(pristine);
    for (size_t i = 0; i < c.inputs.size(); ++i) {
        ASSERT_EQ(open.inputs[i], ReadFileBytes(pristine + "/" + c.inputs[i]))
            << c.inputs[i] << " changed with every handle open";
    }
    for (size_t i = 0; i < c.outputs.size(); ++i)
        ASSERT_FALSE(open.outputs[i].empty()) << c.outputs[i] << " not written";

    for (int handle = 0; handle <= 2; ++handle) {
        SCOPED_TRACE("descriptor " + std::to_string(handle) + " closed");
        const Outcome closed = Run("closed" + std::to_string(handle), handle);
        ASSERT_TRUE(closed.result.exited) << Describe(closed.result);
        for (size_t i = 0; i < c.inputs.size(); ++i)
            EXPECT_EQ(closed.inputs[i], open.inputs[i]) << c.inputs[i] << " changed";
        for (size_t i = 0; i < c.outputs.size(); ++i)
            EXPECT_EQ(closed.outputs[i], open.outputs[i]) << c.outputs[i] << " differs";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ClosedHandleTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HandleCase>& info) { return std::string(info.param.name); });

}  // namespace
