// options.cpp — parsing mgeconv's command line: long and short options, "--" ends them.
#include "converter/options.h"

#include <algorithm>

#include "converter/thumbnail.h"
#include "platform/host/png/png_writer.h"
#include "platform/host/shown_text.h"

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
    return "Usage: mgeconv [OPTION]... FILE.MGE|FOLDER...\n"
           "       mgeconv [OPTION]... -            (standard input to standard output)\n"
           "       mgeconv --sheet OUT.png [OPTION]... FILE.MGE|FOLDER...\n"
           "       mgeconv --thumbnail SIZE [OPTION]... FILE.MGE OUT.png\n"
           "Convert MGE pictures to PNG: one PNG per picture, next to it with the same base name\n"
           "and the extension .png, or into the folder given with -o. A folder stands for the\n"
           "files in it whose names end in .mge (in any case), and its disk images and archives.\n"
           "A Color Computer disk image (.dsk .jvc .vdk .dmk) or an archive (.zip .tar .tar.gz .gz\n"
           ".7z ...) stands for the MGE pictures in it, each PNG in a folder named for each of\n"
           "its containers (out/disk/TITLEPGE.png); --info lists a disk's other files.\n"
           "\n"
           "  -o, --output DIR     write the PNGs into DIR (which must exist); pictures found in\n"
           "                       subfolders keep their subfolder there\n"
           "  -r, --recursive      take the MGE files of subfolders too\n"
           "      --any            convert files that do not look like MGE pictures too\n"
           "      --sheet OUT.png  write one contact sheet of all the pictures instead: 4:3 tiles,\n"
           "                       each with its file name (and subfolder) and title\n"
           "      --thumbnail SIZE write FILE.MGE's thumbnail, SIZE x SIZE*3/4 (16 to 1024), to\n"
           "                       OUT.png, replacing it (for a desktop thumbnailer; - standard\n"
           "                       output); never over the picture or a file that is no PNG\n"
           "      --look native    the picture as it was made: 320 x 200, two pixels in each data\n"
           "                       byte, in the colours of the monitor its palette was made for (the\n"
           "                       default); also reads uncompressed pictures\n"
           "      --look tandy     exactly the screen the viewer shows on the Tandy: 160 x 200 in\n"
           "                       mode 8 colours, title bar included (viewer is another name for it);\n"
           "                       its PNG is named NAME-tandy.png, so that both looks go in one folder\n"
           "      --monitor rgb|composite\n"
           "                       the native look's colours: the RGB monitor's or a composite\n"
           "                       monitor's (default: what the picture's palette type says)\n"
           "      --aspect         enlarge by the smallest whole factors that give an exact 4:3\n"
           "                       picture (tandy 5 x 3 = 800 x 600, native 5 x 6 = 1600 x 1200)\n"
           "                       instead of writing the pixel shape into the PNG's pHYs chunk\n"
           "      --scale N        multiply the size by N (1 to 16)\n"
           "      --large          allow a PNG over 8192 pixels on a side\n"
           "      --level N        compress the PNGs at level N, 0 (fastest, largest) to 12\n"
           "                       (smallest, slowest); default 6\n"
           "  -f, --force          replace PNGs that already exist (otherwise they are left, and\n"
           "                       counted as already there)\n"
           "  -j, --jobs N         convert with N worker processes (default, and at most: one per\n"
           "                       core this process may run on)\n"
           "      --info           print each picture's header instead of converting\n"
           "      --json           print the headers as JSON, one object per line (implies --info)\n"
           "  -q, --quiet          no warnings and no progress bar\n"
           "      --no-progress    no progress bar\n"
           "  -h, --help           show this help and exit\n"
           "  -V, --version        show the version and exit\n"
           "\n"
           "Colours: the native look reads a palette byte (palette type 0) as the RGB-monitor colour\n"
           "of bits 5 to 0 = R1 G1 B1 R0 G0 B0, each channel (2 x high + low) x 85, bits 7 and 6\n"
           "ignored; a composite palette (type nonzero) as a composite monitor showed it: bits 5\n"
           "and 4 the intensity, bits 3 to 0 the colour phase (0 grey). The viewer look uses the\n"
           "Tandy 1000's 16 colours.\n"
           "\n"
           "A file that is plainly not an MGE picture (text, another format's signature, empty) is\n"
           "skipped with one line unless --any is given. A batch ends with one summary line on\n"
           "standard error; a reason shared by many files is shown three times, then counted.\n"
           "\n"
           "Each PNG is written to an unnamed file in its folder and linked into place when\n"
           "complete, so an interrupted run leaves no partial PNG. A file that cannot be converted\n"
           "gets a one-line error naming it; the others go on.\n"
           "\n"
           "Exit status: 0 when every picture was converted (or shown; skipped files do not count\n"
           "unless nothing was converted), 1 when any failed or output was lost, 2 for a usage error.\n";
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
                error = "option " + ShownText(name) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        // A value that names a file or folder (`what`): an empty one is refused.
        auto takeName = [&](const char*& value, const char* what) -> bool {
            if (!takeValue(value)) return false;
            if (*value != '\0') return true;
            error = "option " + ShownText(name) + " needs " + what;
            return false;
        };
        auto refuseValue = [&]() -> bool {
            if (inlineValue == nullptr) return true;
            error = "option " + ShownText(name) + " takes no value";
            return false;
        };

        // Flags: true when given.
        struct Flag {
            const char* shortName;
            const char* longName;
            bool ConverterOptions::*member;
        };
        static const Flag kFlags[] = {
            {"-r", "--recursive", &ConverterOptions::recursive}, {"", "--any", &ConverterOptions::any},
            {"", "--large", &ConverterOptions::large},           {"", "--aspect", &ConverterOptions::aspect},
            {"-f", "--force", &ConverterOptions::force},         {"", "--info", &ConverterOptions::info},
        };
        // Whole numbers in a range.
        struct Number {
            const char* shortName;
            const char* longName;
            int ConverterOptions::*member;
            int low;
            int high;
            const char* what;
        };
        static const Number kNumbers[] = {
            {"", "--scale", &ConverterOptions::scale, 1, kMaxScale, "scale"},
            {"-j", "--jobs", &ConverterOptions::jobs, 1, kMaxJobs, "job count"},
            {"", "--thumbnail", &ConverterOptions::thumbnail, kMinThumbnailSize, kMaxThumbnailSize, "thumbnail size"},
            {"", "--level", &ConverterOptions::level, kLowestPngLevel, kHighestPngLevel, "compression level"},
        };
        const char* value = nullptr;
        const Flag* flag = nullptr;
        for (const Flag& f : kFlags) {
            if (name == f.shortName || name == f.longName) flag = &f;
        }
        const Number* number = nullptr;
        for (const Number& n : kNumbers) {
            if (name == n.shortName || name == n.longName) number = &n;
        }
        if (flag != nullptr) {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            options.*(flag->member) = true;
        } else if (number != nullptr) {
            if (!takeValue(value)) return ParseOutcome::kUsageError;
            if (!ParseNumber(value, number->low, number->high, options.*(number->member))) {
                error = std::string("bad ") + number->what + " '" + ShownText(value) + "' (a whole number from " +
                        std::to_string(number->low) + " to " + std::to_string(number->high) + ")";
                return ParseOutcome::kUsageError;
            }
        } else if (name == "-h" || name == "--help") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            return ParseOutcome::kHelp;
        } else if (name == "-V" || name == "--version") {
            if (!refuseValue()) return ParseOutcome::kUsageError;
            return ParseOutcome::kVersion;
        } else if (name == "-o" || name == "--output") {
            if (!takeName(value, "a folder name")) return ParseOutcome::kUsageError;
            options.outputDirectory = value;
        } else if (name == "--look") {
            if (!takeValue(value)) return ParseOutcome::kUsageError;
            if (std::strcmp(value, "native") == 0) {
                options.look = Look::kNative;
            } else if (std::strcmp(value, "tandy") == 0 || std::strcmp(value, "viewer") == 0) {
                options.look = Look::kViewer;
            } else {
                error = "unknown look '" + ShownText(value) + "' (native or tandy)";
                return ParseOutcome::kUsageError;
            }
        } else if (name == "--monitor") {
            if (!takeValue(value)) return ParseOutcome::kUsageError;
            if (std::strcmp(value, "rgb") == 0) {
                options.monitor = Monitor::kRgb;
            } else if (std::strcmp(value, "composite") == 0) {
                options.monitor = Monitor::kComposite;
            } else {
                error = "unknown monitor '" + ShownText(value) + "' (rgb or composite)";
                return ParseOutcome::kUsageError;
            }
            options.monitorGiven = true;
        } else if (name == "--sheet") {
            if (!takeName(value, "a file name")) return ParseOutcome::kUsageError;
            options.sheet = value;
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
            error = "unknown option " + ShownText(name);
            return ParseOutcome::kUsageError;
        }
    }
    if (options.files.empty()) {
        error = "no picture given";
        return ParseOutcome::kUsageError;
    }
    if (options.thumbnail != 0 && (options.files.size() != 2 || options.info || !options.sheet.empty())) {
        error = "--thumbnail takes one picture and the PNG to write";
        return ParseOutcome::kUsageError;
    }
    if (options.sheet == "-") {
        error = "--sheet writes a file, not standard output (-)";
        return ParseOutcome::kUsageError;
    }
    for (const std::string& file : options.files) {
        if (options.thumbnail != 0) break;
        if (file == "-" && options.files.size() > 1) {
            error = "- (standard input) must be the only picture";
            return ParseOutcome::kUsageError;
        }
        if (file == "-" && !options.sheet.empty()) {
            error = "--sheet takes files and folders, not standard input";
            return ParseOutcome::kUsageError;
        }
    }
    // The size guard: native pixels 5 x 6 with --aspect, viewer pixels 5 x 3, both times --scale.
    const bool viewer = options.look == Look::kViewer;
    const int width = (viewer ? 160 : 320) * (options.aspect ? 5 : 1) * options.scale;
    const int height = 200 * (options.aspect ? (viewer ? 3 : 6) : 1) * options.scale;
    if (!options.large && !options.info && options.sheet.empty() && options.thumbnail == 0 &&
        std::max(width, height) > kMaxPngSide) {
        error = "the PNGs would be " + std::to_string(width) + " x " + std::to_string(height) + ", over " +
                std::to_string(kMaxPngSide) + " on a side, which common viewers refuse (--large writes them anyway)";
        return ParseOutcome::kUsageError;
    }
    if (!options.sheet.empty() && options.info) {
        error = "--sheet and --info do not go together";
        return ParseOutcome::kUsageError;
    }
    return ParseOutcome::kRun;
}
