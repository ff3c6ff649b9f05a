// options.cpp — parsing mgeconv's command line: long and short options, "--" ends them.
#include "converter/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A whole number in [low, high], the whole text and nothing else.
bool ParseNumber(const char* text, int low, int high, int& value) {
    if (text == nullptr || *text == '\0') return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

const char* HelpText() {
    return "Usage: mgeconv [OPTION]... FILE.MGE...\n"
           "Convert MGE pictures to PNG: one PNG per picture, next to it with the same base name\n"
           "and the extension .png, or into the folder given with -o.\n"
           "\n"
           "  -o, --output DIR     write the PNGs into DIR (which must exist)\n"
           "      --look native    the picture as it was made: 320 x 200, two pixels in each data\n"
           "                       byte, RGB-monitor colours (the default); also reads uncompressed\n"
           "                       pictures\n"
           "      --look viewer    exactly the screen the viewer shows: 160 x 200 in mode 8 colours,\n"
           "                       title bar included\n"
           "      --aspect         enlarge by the smallest whole factors that give an exact 4:3\n"
           "                       picture (viewer 5 x 3 = 800 x 600, native 5 x 6 = 1600 x 1200)\n"
           "                       instead of writing the pixel shape into the PNG's pHYs chunk\n"
           "      --scale N        multiply the size by N (1 to 16)\n"
           "  -f, --force          replace PNGs that already exist (never done otherwise)\n"
           "  -j, --jobs N         convert with N worker processes (default: one per core)\n"
           "      --info           print each picture's header instead of converting\n"
           "      --json           print the headers as JSON, one object per line (implies --info)\n"
           "  -q, --quiet          no warnings and no progress bar\n"
           "      --no-progress    no progress bar\n"
           "  -h, --help           show this help and exit\n"
           "  -V, --version        show the version and exit\n"
           "\n"
           "Colours: the native look reads a palette byte (palette type 0) as the RGB-monitor colour\n"
           "of bits 5 to 0 = R1 G1 B1 R0 G0 B0, each channel (2 x high + low) x 85, bits 7 and 6\n"
           "ignored; a composite palette (type nonzero) is approximated by the Tandy colour the\n"
           "viewer's composite translation gives. The viewer look uses the Tandy 1000's 16 colours.\n"
           "\n"
           "Each PNG is written to a temporary file in its folder and renamed into place, so an\n"
           "interrupted run leaves no partial PNG. A file that cannot be converted gets a one-line\n"
           "error naming it; the others go on.\n"
           "\n"
           "Exit status: 0 when every picture was converted (or shown), 1 when any failed, 2 for a\n"
           "usage error.\n";
}

ParseOutcome ParseCommandLine(int argc, char** argv, ConverterOptions& options, std::string& error) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (optionsEnded || arg[0] != '-' || arg[1] == '\0') {
            options.files.emplace_back(arg);
            continue;
        }
        if (std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
            continue;
        }

        // Split "--name=value"; short options take their value from the next word or glued on ("-j4").
        std::string name = arg;
        const char* inlineValue = nullptr;
        if (arg[1] == '-') {
            const char* equals = std::strchr(arg, '=');
            if (equals != nullptr) {
                name.assign(arg, static_cast<size_t>(equals - arg));
                inlineValue = equals + 1;
            }
        } else if (arg[2] != '\0') {
            name.assign(arg, 2);
            inlineValue = arg + 2;
        }

        auto takeValue = [&](const char*& value) -> bool {
            if (inlineValue != nullptr) {
                value = inlineValue;
                return true;
            }
            if (i + 1 >= argc) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        auto refuseValue = [&]() -> bool {
            if (inlineValue == nullptr) return true;
            error = "option " + name + " takes no value";
            return false;
        };

        const char* value = nullptr;
        if (name == "-h" || name == "--help") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            return ParseOutcome::kHelp;
        } else if (name == "-V" || name == "--version") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            return ParseOutcome::kVersion;
        } else if (name == "-o" || name == "--output") {
            if (!takeValue(value)) return ParseOutcome::kUsageError;
            if (*value == '\0') {
                error = "option " + name + " needs a folder name";
                return ParseOutcome::kUsageError;
            }
            options.outputDirectory = value;
        } else if (name == "--look") {
            if (!takeValue(value)) return ParseOutcome::kUsageError;
            if (std::strcmp(value, "native") == 0) {
                options.look = Look::kNative;
            } else if (std::strcmp(value, "viewer") == 0) {
                options.look = Look::kViewer;
            } else {
                error = std::string("unknown look '") + value + "' (native or viewer)";
                return ParseOutcome::kUsageError;
            }
        } else if (name == "--aspect") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            options.aspect = true;
        } else if (name == "--scale") {
            if (!takeValue(value)) return ParseOutcome::kUsageError;
            if (!ParseNumber(value, 1, kMaxScale, options.scale)) {
                error = std::string("bad scale '") + value + "' (a whole number from 1 to 16)";
                return ParseOutcome::kUsageError;
            }
        } else if (name == "-j" || name == "--jobs") {
            if (!takeValue(value)) return ParseOutcome::kUsageError;
            if (!ParseNumber(value, 1, kMaxJobs, options.jobs)) {
                error = std::string("bad job count '") + value + "' (a whole number from 1 to 1024)";
                return ParseOutcome::kUsageError;
            }
        } else if (name == "-f" || name == "--force") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            options.force = true;
        } else if (name == "--info") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            options.info = true;
        } else if (name == "--json") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            options.info = true;
            options.json = true;
        } else if (name == "-q" || name == "--quiet") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            options.quiet = true;
            options.progress = false;
        } else if (name == "--no-progress") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            options.progress = false;
        } else {
            error = "unknown option " + name;
            return ParseOutcome::kUsageError;
        }
    }
    if (options.files.empty()) {
        error = "no picture given";
        return ParseOutcome::kUsageError;
    }
    return ParseOutcome::kRun;
}
