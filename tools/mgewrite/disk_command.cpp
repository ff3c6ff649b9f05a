// disk_command.cpp — the --disk command line: the image read or made, the files named, one writer.
#include "tools/mgewrite/disk_command.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "containers/disk_files.h"
#include "platform/host/output_file.h"
#include "platform/host/shown_text.h"
#include "platform/host/standard_output_written.h"
#include "tools/mgewrite/disk_writer.h"

namespace {

// Runs the --disk command from arguments to exit status. The image is loaded or freshly formatted
// in memory, the sources are read and named, PutFilesOnDisk changes the memory copy, and only then
// is the output file written. Each stage returns on failure before the next begins, so a refusal
// up to that point has touched nothing on the host.
constexpr const char kUsage[] =
    "Usage: mgewrite --disk OUT.dsk [--tracks 35|40|80] [--] FILE...\n"
    "Puts each FILE (an MGE picture) on the Disk BASIC floppy image OUT.dsk as a binary file with an\n"
    "8.3 name made from its file name (\"Title Page.mge\" becomes TITLEPAG.MGE). An existing image\n"
    "(raw, JVC, VDK or DMK) keeps its files; a new one is a freshly formatted raw image of --tracks\n"
    "tracks (35 unless told). A name already on the disk, a full directory or too little room refuses the\n"
    "whole run, one line each, and leaves the image as it was.\n";

// Returns the exit status for a refused run, so callers can print and leave in one statement;
// UsageError does the same with 2.
int Refuse(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "mgewrite: %s: %s\n", ShownText(what).c_str(), why.c_str());
    return 1;
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "mgewrite: %s\nTry 'mgewrite --disk --help' for more information.\n", message.c_str());
    return 2;
}

}  // namespace

bool IsDiskCommand(int argc, char** argv) { return argc > 1 && std::strcmp(argv[1], "--disk") == 0; }

int RunDiskCommand(int argc, char** argv) {
    std::string output;
    // 0 means --tracks was not given, which matters later: an existing image refuses the option
    // even when the value would match.
    int tracks = 0;
    std::vector<std::string> sources;
    bool options = true;  // until "--"
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Arguments are taken in order, so help is shown only if no earlier argument was refused.
        if (options && (arg == "-h" || arg == "--help")) {
            std::fputs(kUsage, stdout);
            return StandardOutputWritten("mgewrite") ? 0 : 2;
        }
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--tracks") {
            if (i + 1 >= argc) return UsageError("--tracks needs a value: 35, 40 or 80");
            const std::string value = argv[++i];
            // Only these three exact texts get through, so std::stoi below cannot throw.
            if (value != "35" && value != "40" && value != "80")
                return UsageError("--tracks takes 35, 40 or 80, not " + ShownText(value));
            tracks = std::stoi(value);
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option '" + ShownText(arg) + "'");
        } else if (output.empty()) {
            output = arg;
        } else {
            sources.push_back(arg);
        }
    }
    if (output.empty() || sources.empty()) return UsageError("--disk needs the image and at least one file");

    std::vector<uint8_t> image;
    std::string error;
    struct stat info {};
    // The result is kept because it is needed again after writing, when `info` still holds the old
    // file's mode.
    const bool existing = ::stat(output.c_str(), &info) == 0;
    if (existing) {
        if (tracks != 0) return Refuse(output, "already exists; --tracks only sets the size of a new image");
        // Write-protected: no one may write it (root included, who may write anything).
        if (S_ISREG(info.st_mode) && ((info.st_mode & 0222) == 0 || ::access(output.c_str(), W_OK) != 0))
            return Refuse(output, "is read-only; it is left as it was");
        if (!ReadHostFile(output, 16u << 20, image, error)) return Refuse(output, error);
    } else {
        image = FormattedDisk(tracks != 0 ? tracks : 35);
    }
    std::vector<DiskWriteFile> files;
    int status = 0;
    // Goes on after a bad source so that one run reports every one of them; the status check after
    // the loop then stops before the image is changed.
    for (const std::string& source : sources) {
        DiskWriteFile file{source, DiskBasicName(source), {}};
        // A source without a usable name is not read at all, so it gets one message, not two.
        if (file.name.empty()) {
            status = Refuse(source, "no Disk BASIC name can be made from its name (letters and digits)");
        } else if (!ReadHostFile(source, 16u << 20, file.bytes, error)) {
            status = Refuse(source, error);
        }
        files.push_back(std::move(file));
    }
    if (status != 0) return status;
    std::vector<std::string> problems;
    // Changes only the bytes in memory; on false the function returns before the output file is
    // written.
    if (!PutFilesOnDisk(image, files, problems)) {
        for (const std::string& problem : problems)
            std::fprintf(stderr, "mgewrite: %s: %s\n", ShownText(output).c_str(), problem.c_str());
        return 1;
    }
    if (!WriteOutputFile(output, image, Placing::kReplace, error)) return Refuse(output, error);
    // The image put in its place keeps the old one's permissions.
    if (existing && S_ISREG(info.st_mode)) ::chmod(output.c_str(), info.st_mode & 07777);
    // Printed only after the image is in place. If standard output fails here the status is 1
    // although the files are already on the disk image.
    for (const DiskWriteFile& file : files)
        std::printf("%s -> %s:%s\n", ShownText(file.source).c_str(), ShownText(output).c_str(), file.name.c_str());
    return StandardOutputWritten("mgewrite") ? 0 : 1;
}
