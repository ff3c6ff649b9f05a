// presenter_fixture.h — what the presenter end-to-end tests share: the band picture and the viewer running beside the test.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// Writes BANDS.MGE into `directory`: rows 0-99 in four upright bands of 40 columns, blue, green,
// red and yellow from the left, rows 100-199 in the same bands the other way round; register 15
// is white for the title bar, whose title is "BANDS".
void WriteBandPicture(const std::string& directory);

// The Tandy colour number of picture pixel (x, y) of the band picture, below the title bar.
uint8_t BandColour(int x, int y);

// A new empty directory under the temporary directory.
std::string MakeTemporaryDirectory();

// The full path of `name` on PATH, or empty when it is not installed.
std::string FindProgram(const std::string& name);

// Starts `argv` in `directory` with `environment` ("NAME=value") added to this process's
// environment and standard output to `outputFile` (or /dev/null). Standard input comes from
// /dev/null, or, with `inputPipe`, from a pipe whose writing end is left there (open, silent,
// until the caller closes it).
pid_t StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const std::string& directory = ".", const std::string& outputFile = "", int* inputPipe = nullptr);

// Waits for `pid` to end, at most `seconds`; true with its wait status then, false when it is still running.
bool WaitForExit(pid_t pid, int seconds, int& status);

// Ends `pid` (SIGTERM, then SIGKILL) and reaps it.
void StopProgram(pid_t pid);

// Programs that run to their end (tmux, xdotool, import) go through RunProgram
// (tests/support/run_program.h); StartProgram is for the viewer under test, which runs beside them.
