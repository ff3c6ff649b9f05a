// options.h — mgeconv's command line: what to convert, how, and where to put the PNGs.
#pragma once

#include <string>
#include <vector>

#include "converter/png_encoding.h"
#include "showing/monitor_colours.h"

// The two ways of turning a picture into pixels.
enum class Look {
    kNative,  // 320 x 200 as the picture was made: two pixels a data byte, RGB-monitor colours
    kViewer,  // the Tandy look: 160 x 200 as the viewer shows it on mode 8, title bar included
};

struct ConverterOptions {
    std::vector<std::string> files;  // the pictures and folders, as given; "-" standard input
    std::string outputDirectory;     // -o DIR; empty: each PNG goes next to its picture
    Look look = Look::kNative;
    bool monitorGiven = false;  // --monitor: the native look's colours whatever the palette type says
    Monitor monitor = Monitor::kRgb;
    bool recursive = false;              // -r: folders' subfolders too
    bool any = false;                    // --any: convert files that do not look like MGE pictures too
    std::string sheet;                   // --sheet OUT.png: one contact sheet instead of a PNG each
    bool large = false;                  // --large: allow a PNG over kMaxPngSide on a side
    int thumbnail = 0;                   // --thumbnail SIZE: files are IN and OUT; 0: not asked
    bool aspect = false;                 // enlarge to an exact 4:3 picture instead of writing pHYs
    int scale = 1;                       // whole multiple of the size, 1 to kMaxScale
    int jobs = 0;                        // worker processes; 0: one per online core
    int level = kDefaultConverterLevel;  // --level: the PNGs' compression level, 0 to 12
    bool force = false;                  // replace existing PNGs
    bool info = false;                   // print the headers instead of converting
    bool json = false;                   // --info as JSON lines
    bool quiet = false;                  // no warnings, no progress bar
    bool progress = true;                // a progress bar on a terminal for long batches
};

constexpr int kMaxScale = 16;
// The longest side of a PNG written without --large: common viewers refuse larger ones.
constexpr int kMaxPngSide = 8192;
constexpr int kMaxJobs = 1024;

// What the command line asked for.
enum class ParseOutcome {
    kRun,         // options filled in: go on
    kHelp,        // --help: print the help text, exit 0
    kVersion,     // --version: print the version, exit 0
    kUsageError,  // `error` holds a one-line reason: exit 2
};

// Reads argv[1..argc-1] into `options`.
ParseOutcome ParseCommandLine(int argc, char** argv, ConverterOptions& options, std::string& error);

// The text --help prints.
const char* HelpText();
