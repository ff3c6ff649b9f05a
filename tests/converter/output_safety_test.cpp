// output_safety_test.cpp — existing PNGs kept, unwritable folders reported, no partial or stray files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "tests/converter/converter_test_support.h"

namespace {

TEST(OutputSafety, AnExistingPngIsReplacedOnlyWithForce) {
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", PlainPicture(0x11));
    const std::vector<uint8_t> mine = {'m', 'i', 'n', 'e'};
    WriteFile(folder / "pic.png", mine);

    RunResult run = RunConverter({folder / "pic.mge"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("pic.png already exists"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(folder / "pic.png"), mine);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"pic.mge", "pic.png"}));

    run = RunConverter({"--force", folder / "pic.mge"});
    EXPECT_EQ(run.status, 0) << run.err;
    PngPicture png;
    EXPECT_TRUE(ReadPng(folder / "pic.png", png));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"pic.mge", "pic.png"}));
}

TEST(OutputSafety, APictureIsNeverReplacedByItsOwnPng) {
    ScratchFolder folder;
    WriteFile(folder / "pic.png", PlainPicture(0x11));  // an MGE picture named .png
    const RunResult run = RunConverter({"--force", folder / "pic.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is the picture itself"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(folder / "pic.png"), PlainPicture(0x11));
}

TEST(OutputSafety, TwoPicturesWithOnePngNameAreRefused) {
    ScratchFolder folder;
    mkdir((folder / "a").c_str(), 0755);
    mkdir((folder / "b").c_str(), 0755);
    mkdir((folder / "out").c_str(), 0755);
    WriteFile(folder / "a/pic.mge", PlainPicture(0x11));
    WriteFile(folder / "b/pic.mge", PlainPicture(0x22));
    const RunResult run = RunConverter({"-o", folder / "out", folder / "a/pic.mge", folder / "b/pic.mge"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("b/pic.mge: its PNG"), std::string::npos) << run.err;
    PngPicture png;
    ASSERT_TRUE(ReadPng(folder / "out/pic.png", png));
    EXPECT_EQ(png.rgb(0, 0), 0xFFFFFFu);  // the first one given, a/pic.mge: register 1, palette byte 3Fh
}

TEST(OutputSafety, AnUnwritableOutputFolderIsReportedAndNothingIsLeft) {
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", PlainPicture(0x11));
    WriteFile(folder / "somefile", {'x'});
    struct Case {
        std::string output;
        std::string reason;
    };
    const Case cases[] = {
        {folder / "somefile/sub", "Not a directory"},
        {folder / "somefile", "not a folder"},
        {folder / "nowhere", "No such file or directory"},
        {"/proc", "cannot write into /proc"},  // a folder where even root cannot create files
    };
    for (const Case& c : cases) {
        const RunResult run = RunConverter({"-o", c.output, folder / "pic.mge"});
        EXPECT_EQ(run.status, 1) << c.output;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"pic.mge", "somefile"})) << c.output;
    }
}

TEST(OutputSafety, AnInterruptedBatchLeavesOnlyWholePngs) {
    // A batch big enough to be stopped in the middle: large PNGs (--aspect --scale 4).
    ScratchFolder folder;
    std::vector<std::string> arguments = {"--aspect", "--scale", "4", "-j", "2", "-o", folder.path()};
    for (int i = 0; i < 60; ++i) {
        const std::string name = folder / ("p" + std::to_string(i) + ".mge");
        WriteFile(name, PlainPicture(static_cast<uint8_t>(0x10 + i)));
        arguments.push_back(name);
    }
    // Without --force each PNG is written unnamed and linked into place; with it, to a named
    // temporary renamed into place, which the signal must take away.
    for (int signalNumber : {SIGTERM, SIGINT}) {
        // Start the run and stop it as soon as its first PNG is in place.
        std::vector<std::string> argvText = {MGECONV_PATH};
        if (signalNumber == SIGINT) argvText.push_back("--force");
        argvText.insert(argvText.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& text : argvText) argv.push_back(text.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            execv(argv[0], argv.data());
            _exit(127);
        }
        setpgid(pid, pid);
        bool sawPng = false;
        for (int wait = 0; wait < 20000 && !sawPng; ++wait) {
            for (const std::string& name : folder.Names()) {
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 && name[0] != '.') sawPng = true;
            }
            if (!sawPng) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // SIGINT goes to the whole process group, as a terminal's interrupt key does.
        if (signalNumber == SIGINT) {
            kill(-pid, SIGINT);
        } else {
            kill(pid, SIGTERM);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(sawPng);
        for (const std::string& name : folder.Names()) {
            EXPECT_NE(name[0], '.') << "a temporary was left: " << name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
                PngPicture png;
                EXPECT_TRUE(ReadPng(folder / name, png)) << name;
                EXPECT_EQ(png.width, 6400u) << name;
                std::remove((folder / name).c_str());
            }
        }
    }
}

}  // namespace
