// main.cpp — mgewrite: writes an MGE picture file from a description given on the command line.
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/output_file.h"
#include "platform/host/reserve_standard_handles.h"
#include "platform/host/shown_text.h"
#include "platform/host/standard_output_written.h"
#include "tools/mgewrite/byte_lists.h"
#include "tools/mgewrite/disk_command.h"
#include "tools/mgewrite/from_image.h"
#include "tools/mgewrite/index_image.h"
#include "tools/mgewrite/input_file.h"
#include "tools/mgewrite/mge_layout.h"
#include "tools/mgewrite/missing_value.h"
#include "tools/mgewrite/palette_bytes.h"
#include "tools/mgewrite/patterns.h"
#include "tools/mgewrite/run_length.h"

namespace {

// Builds an MGE file from command-line options, or hands the line to the disk or --from command.
// On the direct path ParseOptions reads and checks the options, Complete turns them into the
// title, palette and pairs of an MgeDescription, and Write lays that out and sends it to a file or
// standard output. The order matters: Complete relies on lengths checked by ParseOptions, and the
// output is opened only after the picture has been read and built. Errors on this path end the
// program through Fail with status 2.
const char kHelp[] =
    "Usage: mgewrite -o FILE [options]\n"
    "       mgewrite --from PICTURE -o FILE [options]\n"
    "       mgewrite --disk OUT.dsk [--tracks 35|40|80] [--] FILE...   (see mgewrite --disk --help)\n"
    "Writes an MGE picture: position 1 unused, 2-17 palette bytes, 18 palette type, 19 compression,\n"
    "20-51 title, then (count, value) pairs from 52, ended by the pair (0, 0).\n"
    "\n"
    "Output:\n"
    "  -o, --output FILE       the file to write ('-' for standard output)\n"
    "\n"
    "Header:\n"
    "  --title TEXT            title of 0 to 32 bytes; 32 bytes leave it without its 00h end\n"
    "  --title-raw HEX         the title field's bytes exactly (up to 32, hex, e.g. 414243004445);\n"
    "                          the rest of the 32 is 00h\n"
    "  --palette-type N        byte 18, 0 to 255 (default 0)\n"
    "  --palette B0,...,B15    the 16 palette bytes, 0 to 255 each (decimal, or 0x.. hex)\n"
    "  --colours C0,...,C15    instead of --palette: the colour number (0 to 15) each register is\n"
    "                          to get; the palette bytes are chosen for the palette type\n"
    "                          (default: register k gets colour k)\n"
    "  --compression N         byte 19, 0 to 255 (default 0; the viewer refuses any other)\n"
    "  --first-byte N          byte 1, which the viewer never reads (default 0)\n"
    "\n"
    "Picture (at most one; none gives no pairs):\n"
    "  --pattern NAME          a built-in picture: testcard, sunset\n"
    "  --image FILE            a 160 x 200 picture of value bytes, run-length encoded here: 32000\n"
    "                          raw bytes, a PGM (P2/P5) of 160 x 200, or MGEI text (the word MGEI,\n"
    "                          then 200 lines of 160 hex digits; blanks ignored, '#' comments)\n"
    "  --pairs LIST            the pairs themselves, count:value separated by commas, e.g.\n"
    "                          \"3:5,0:7,255:1\" (decimal or 0x.. hex)\n"
    "  --both-nibbles          with --pattern or --image: hold each pixel's colour (the value's low\n"
    "                          nibble) in both nibbles of its value byte. The viewer shows the same\n"
    "                          picture (colours 8 to 15 then have bit 7 set and are drawn by\n"
    "                          exclusive-or onto the cleared screen), and the picture as made,\n"
    "                          320 pixels wide, shows each pixel twice instead of beside colour 0\n"
    "\n"
    "From a picture (mgewrite --from FILE -o OUT.MGE [options]; --title goes with it too):\n"
    "  --from FILE             a PNG, JPEG or GIF made into a picture: fitted to the 4:3 screen in\n"
    "                          linear light (Lanczos), its palette bytes chosen among the monitor's\n"
    "                          64 colours for the least error after dithering, the palette type\n"
    "                          set to match, run-length encoded. A picture of 320 x 200 (160 x 200\n"
    "                          with --for tandy) that holds only colours the palette can show is\n"
    "                          kept exactly. The title is the file's name unless --title\n"
    "  --fit contain           the whole picture, centred, black where it does not reach (default)\n"
    "  --fit cover             the whole screen, the picture's overhang cut off\n"
    "  --fit stretch           the whole picture on the whole screen, its shape changed\n"
    "  --monitor rgb|composite the monitor whose colours it is made in (default rgb: palette type 0;\n"
    "                          composite: palette type 1)\n"
    "  --colours N             with --from: at most N palette registers, 1 to 16 (default 16)\n"
    "  --dither none|ordered|diffusion\n"
    "                          nearest colour, a 4 x 4 pattern, or error diffusion in OKLab with\n"
    "                          rows in serpentine order (default diffusion)\n"
    "  --for coco|tandy        coco (default): 320 x 200, two pixels a byte, for the Color Computer;\n"
    "                          tandy: 160 x 200 in the Tandy 1000's 16 colours as the viewer shows\n"
    "                          them, each byte's colour in both nibbles (so the picture as made\n"
    "                          shows each pixel twice)\n"
    "\n"
    "Odd files:\n"
    "  --no-end                leave out the (0, 0) pair after the picture\n"
    "  --append-bytes HEX      raw bytes (hex) written after everything else\n"
    "  --truncate N            cut the file to N bytes, or extend it with 00h bytes to N (on disk\n"
    "                          the extension is left as a hole)\n"
    "\n"
    "Disk images (a command of its own: --disk first on the line):\n"
    "  --disk OUT.dsk FILE...  put the MGE pictures FILE... on the Disk BASIC floppy image OUT.dsk,\n"
    "                          new or existing (raw, JVC, VDK or DMK), with 8.3 names made from\n"
    "                          their file names; a name clash or too little room changes nothing\n"
    "  --tracks N              with --disk, a new image's tracks: 35, 40 or 80 (default 35)\n"
    "\n"
    "  -h, --help              this text\n";

// Never returns, which callers rely on: ByteOption, for one, reads its number right after the test
// that may call this.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "mgewrite: " << message << "\n";
    std::exit(2);
}

// What the command line asked for, before it is worked out. Simple header bytes go straight into
// `description`; the optionals wait for Complete, and being unset tells an option not given from
// one given with an empty value.
struct Options {
    std::string output;
    MgeDescription description;
    std::optional<std::string> title;
    std::optional<std::vector<uint8_t>> titleRaw;
    std::optional<std::vector<uint8_t>> palette;
    std::optional<std::vector<uint8_t>> colours;
    std::optional<std::string> pattern;
    std::optional<std::string> image;
    std::optional<std::vector<RunPair>> pairs;
    bool bothNibbles = false;
};

uint8_t ByteOption(const std::string& name, const std::string& text) {
    const std::optional<uint64_t> value = ParseNumber(text);
    // The range is tested on the 64-bit number, before the cast: 256 would otherwise turn into 0
    // without a word.
    if (!value || *value > 255) Fail(name + " wants a number 0 to 255, not '" + ShownText(text) + "'");
    return static_cast<uint8_t>(*value);
}

// Reads the line from left to right. A repeated option replaces its earlier value, except
// --append-bytes, which adds to it. Tests that involve two options wait until the loop is over, so
// they hold in whatever order the options are given.
Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Acts as soon as it is reached, so a faulty option earlier on the line is reported
        // instead of the help. The status is 2 when the text could not be written out.
        if (arg == "-h" || arg == "--help") {
            std::cout << kHelp;
            std::exit(StandardOutputWritten("mgewrite") ? 0 : 2);
        }
        // The two flags without a value are handled before the test for a missing value, so either
        // of them may stand last on the line.
        if (arg == "--no-end") {
            options.description.endPair = false;
            continue;
        }
        if (arg == "--both-nibbles") {
            options.bothNibbles = true;
            continue;
        }
        if (i + 1 >= argc) Fail(MissingValueMessage(arg));
        // The next argument is taken as the value even if it begins with a dash, so a title such
        // as -x- can be given.
        const std::string value = argv[++i];
        std::string error;
        if (arg == "-o" || arg == "--output") {
            options.output = value;
        } else if (arg == "--title") {
            // Complete copies the title without a length test of its own, so nothing longer than
            // the field may get past here. The size is in bytes: a letter of two bytes counts
            // twice.
            if (value.size() > kTitleLength)
                Fail("--title holds at most 32 bytes, not " + std::to_string(value.size()));
            options.title = value;
        } else if (arg == "--title-raw") {
            std::vector<uint8_t> bytes;
            if (!ParseHexBytes(value, bytes, error)) Fail("--title-raw: " + error);
            if (bytes.size() > kTitleLength)
                Fail("--title-raw holds at most 32 bytes, not " + std::to_string(bytes.size()));
            options.titleRaw = bytes;
        } else if (arg == "--palette-type") {
            options.description.paletteType = ByteOption(arg, value);
        } else if (arg == "--palette" || arg == "--colours" || arg == "--colors") {
            std::vector<uint8_t> bytes;
            if (!ParseNumberList(value, bytes, error)) Fail(ShownText(arg) + ": " + error);
            // Exactly 16, because Complete reads that many entries from whichever of the two lists
            // was given.
            if (bytes.size() != kPaletteBytes) Fail(arg + " wants 16 numbers, not " + std::to_string(bytes.size()));
            if (arg == "--palette") {
                options.palette = bytes;
            } else {
                for (uint8_t c : bytes)
                    if (c > 15) Fail(arg + ": colour numbers are 0 to 15, not " + std::to_string(c));
                options.colours = bytes;
            }
        } else if (arg == "--compression") {
            options.description.compression = ByteOption(arg, value);
        } else if (arg == "--first-byte") {
            options.description.firstByte = ByteOption(arg, value);
        } else if (arg == "--pattern") {
            options.pattern = value;
        } else if (arg == "--image") {
            options.image = value;
        } else if (arg == "--pairs") {
            std::vector<RunPair> pairs;
            if (!ParsePairList(value, pairs, error)) Fail("--pairs: " + error);
            options.pairs = pairs;
        } else if (arg == "--append-bytes") {
            std::vector<uint8_t> bytes;
            if (!ParseHexBytes(value, bytes, error)) Fail("--append-bytes: " + error);
            options.description.appended.insert(options.description.appended.end(), bytes.begin(), bytes.end());
        } else if (arg == "--truncate") {
            const std::optional<uint64_t> length = ParseNumber(value);
            // The upper bound is 2 to the power 40 bytes, 1 TiB; that length itself is accepted.
            if (!length || *length > (uint64_t{1} << 40))
                Fail("--truncate wants a length in bytes, not '" + ShownText(value) + "'");
            options.description.length = *length;
        } else {
            Fail("unknown option '" + ShownText(arg) + "' (see --help)");
        }
    }
    if (options.output.empty()) Fail("no output file: give -o FILE (see --help)");
    if (options.title && options.titleRaw) Fail("give --title or --title-raw, not both");
    if (options.palette && options.colours) Fail("give --palette or --colours, not both");
    // Each option given counts as 1, so a sum above 1 means two sources for the same pairs.
    if ((options.pattern ? 1 : 0) + (options.image ? 1 : 0) + (options.pairs ? 1 : 0) > 1) {
        Fail("give at most one of --pattern, --image and --pairs");
    }
    if (options.bothNibbles && !options.pattern && !options.image)
        Fail("--both-nibbles goes with --pattern or --image");
    // Writing replaces the output, so an output that is also the input would cost the user the
    // original picture. Standard output has no path to compare and is left out.
    if (options.image && options.output != "-" && NamesSameFile(*options.image, options.output))
        Fail(ShownText(options.output) + " is the image being read; give another -o");
    return options;
}

// Works out the parts that depend on more than one option. It runs after the whole line is read
// because the palette bytes depend on the palette type, which may be given after --colours.
void Complete(Options& options) {
    MgeDescription& d = options.description;
    if (options.title) {
        // Only the bytes given are stored; the rest of the field keeps what the description
        // started with. The cast keeps the bits of bytes above 7Fh where char is signed.
        for (size_t i = 0; i < options.title->size(); ++i) d.title[i] = static_cast<uint8_t>((*options.title)[i]);
    }
    if (options.titleRaw) {
        for (size_t i = 0; i < options.titleRaw->size(); ++i) d.title[i] = (*options.titleRaw)[i];
    }
    if (options.palette) {
        for (int i = 0; i < kPaletteBytes; ++i) d.palette[i] = (*options.palette)[i];
    } else {
        std::array<uint8_t, 16> colours{};
        // Without --colours, register k asks for colour k, so the list becomes 0, 1, 2 and so on
        // up to 15.
        for (int i = 0; i < 16; ++i) colours[i] = options.colours ? (*options.colours)[i] : static_cast<uint8_t>(i);
        // Bytes given with --palette are stored as they are, but colour numbers have to be
        // translated, and the result differs with the palette type.
        d.palette = PaletteBytesForColours(d.paletteType, colours);
    }
    if (options.pattern || options.image) {
        IndexImage image;
        if (options.pattern) {
            if (!DrawPattern(*options.pattern, image)) {
                Fail("unknown pattern '" + ShownText(*options.pattern) + "' (known: " + PatternNames() + ")");
            }
        } else {
            std::string error;
            if (!ReadIndexImage(*options.image, image, error)) Fail(error);
        }
        if (options.bothNibbles) {
            // Multiplying a nibble by 11h writes it twice: 3Ah is masked to 0Ah and becomes AAh,
            // and 05h becomes 55h. This has to come before the encoding, which builds its pairs
            // from these values.
            for (uint8_t& value : image.values) value = static_cast<uint8_t>((value & 0x0F) * 0x11);
        }
        d.pairs = EncodeRunLength(image);
    } else if (options.pairs) {
        // Pairs from the command line go in just as given, without passing through the run-length
        // encoder, so uncommon or repeated ones can be written on purpose.
        d.pairs = *options.pairs;
    }
}

// Lays out the file and applies the length asked for. Cutting is done in memory for both kinds of
// output; extending differs, since a file can be given a hole and a stream cannot.
void Write(const Options& options) {
    std::vector<uint8_t> bytes = LayOutMge(options.description);
    const std::optional<uint64_t> length = options.description.length;
    // With 60 bytes laid out, a length of 10 keeps the first 10 here, while a length of 100
    // changes nothing yet and is dealt with below.
    if (length && *length < bytes.size()) bytes.resize(*length);
    if (options.output == "-") {
        if (::isatty(1) != 0) Fail(kTerminalOutputRefusal);
        // A stream needs the added zero bytes to be really sent, so they are appended in memory.
        if (length && *length > bytes.size()) bytes.resize(*length, 0);
        std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        // Tested after the flush, because until then the bytes may only be in a buffer and a full
        // disk or a closed pipe would not show.
        if (!std::cout) Fail("cannot write to standard output");
        return;
    }
    OutputFile out;
    std::string error;
    // The steps run in this order and stop at the first that fails, with its reason in `error`.
    // Extend is called only when the length asked for is beyond the bytes written, and Commit
    // comes last, so it is not reached after a failed write.
    if (!out.Open(options.output, Placing::kReplace, error) || !out.Write(bytes.data(), bytes.size(), error) ||
        (length && *length > bytes.size() && !out.Extend(*length, error)) || !out.Commit(error)) {
        Fail(error);
    }
}

}  // namespace

// Sets up the standard streams, then picks one of three commands. The disk command is tested
// first, so it gets its line even if --from stands somewhere in it.
int main(int argc, char** argv) {
    // Comes before anything that opens a file or prints.
    ReserveStandardHandles("mgewrite");
    // The help goes out in one write at its flush, so a failure is told with its own reason.
    static char outputBuffer[1 << 16];
    // setvbuf must come before the first output to stdout. The buffer is static because stdout
    // goes on using it until the program exits, after main's own variables are gone.
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    if (IsDiskCommand(argc, argv)) return RunDiskCommand(argc, argv);
    // --from is looked for anywhere on the line, and its command reads the whole line with its own
    // options, so ParseOptions never sees it.
    if (WantsFromImage(argc, argv)) return RunFromImage(argc, argv, kHelp);
    Options options = ParseOptions(argc, argv);
    Complete(options);
    Write(options);
    return 0;
}
