// viewer_fixture.h — a scratch drive C: per test, fixture pictures written by mgewrite, and runs of picvue.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/reference_view.h"
#include "tests/support/file_bytes.h"
#include "tests/support/indexed_png.h"
#include "tests/support/run_program.h"
#include "tests/support/viewer_texts.h"

// Paths of the programs under test, from the build.
const std::string& PicvuePath();
const std::string& MgewritePath();
const std::string& SamplesDirectory();

// The glyphs the host BIOS draws the title with.
const GlyphTable& HostGlyphs();

// The screen as the PNG presenter wrote it.
using PngScreen = IndexedPng;

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The directory picvue starts in (drive C:), and a path inside it.
    const std::string& Drive() const { return drive_; }
    std::string InDrive(const std::string& name) const { return drive_ + "/" + name; }
    // Where the PNG of the screen goes (outside drive C:).
    const std::string& ScreenPath() const { return screen_; }

    // Runs mgewrite -o DRIVE/name args...; fails the test when mgewrite fails. Returns the bytes.
    std::vector<uint8_t> WriteMge(const std::string& name, const std::vector<std::string>& args);
    // Writes `bytes` as DRIVE/name.
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes);

    // Runs picvue with `arguments` in drive C:, the PNG presenter on, standard input from
    // `stdinPath`; `environment` adds settings.
    ProgramResult RunViewer(const std::vector<std::string>& arguments,
                            const std::vector<std::pair<std::string, std::string>>& environment = {},
                            const std::string& stdinPath = "/dev/null");

    // Reads the PNG back; fails the test when there is none.
    PngScreen ReadScreen();
    bool ScreenWritten() const;

    // Compares the PNG, pixel by pixel and register by register, with `expected`; lists at most a
    // few differing pixels.
    void ExpectScreen(const ReferenceView& expected);

    // The names in drive C:, sorted.
    std::vector<std::string> DriveEntries() const;

private:
    std::string work_, drive_, screen_;
};

// A uid that can run the program without root's rights, when the tests run as root; nothing
// when they do not (the caller's own rights will do).
std::optional<unsigned> UnprivilegedUser();
