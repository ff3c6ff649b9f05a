// pty_run.h — runs a program on a new pseudo-terminal of a given size, types a key (or sends a signal) once its picture is up, and collects what it wrote.
#pragma once

#include <string>
#include <vector>

struct PtyProgramRun {
    std::string program;
    std::vector<std::string> arguments;  // after the program's name
    std::string directory;               // working directory of the child
    std::vector<std::string> settings;   // "NAME=value" added to the environment (PICVUE_ ones of ours are dropped)
    unsigned short columns = 80, rows = 24;
    unsigned short pixelWidth = 0, pixelHeight = 0;  // 0: the terminal does not tell its pixel size
    int signal = 0;                                  // sent once the picture is up, instead of typing a key
    int seconds = 30;                                // the child is killed after this (a guard, not a measure)
};

struct PtyProgramResult {
    std::string output;        // everything the program wrote to the terminal
    int status = -1;           // its wait status; -1 when it had to be killed
    long peakKilobytes = 0;    // its largest resident size
    bool echoesAgain = false;  // the terminal echoes and edits lines afterwards
};

// Runs `run` as the session leader of a new pseudo-terminal. Once the program has switched to the
// alternate screen and its output has been quiet for 300 ms, types "x" (or sends run.signal).
PtyProgramResult RunOnPseudoTerminal(const PtyProgramRun& run);
