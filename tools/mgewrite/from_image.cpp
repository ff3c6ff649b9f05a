// from_image.cpp — mgewrite --from: read and decode the file, make the picture, write it whole.
#include "tools/mgewrite/from_image.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/host/output_file.h"
#include "platform/host/shown_text.h"
#include "platform/host/standard_output_written.h"
#include "platform/host/write_all.h"
#include "tools/mgewrite/from_image_options.h"
#include "tools/mgewrite/image_decode.h"
#include "tools/mgewrite/input_file.h"

namespace {

// A picture file of more bytes than this is refused rather than read (the largest picture taken
// is 50 million pixels).
constexpr size_t kMostPictureBytes = size_t{256} << 20;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    if (ReadInputFile(path, kMostPictureBytes, bytes, error)) return true;
    if (error == "is a folder") error = "is a folder, not a picture";
    return false;
}

// Writes `bytes` as `path` (through the one output writer: whole or not at all) or to standard
// output, which RunFromImage has already found to be no terminal.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    if (path == "-") {
        if (WriteAll(1, bytes.data(), bytes.size())) return true;
        error = std::string("cannot write to standard output: ") + std::strerror(errno);
        return false;
    }
    return WriteOutputFile(path, bytes, Placing::kReplace, error);
}

// A name the DOS viewer can be given: at most 8 characters, a dot and MGE.
bool IsDosPictureName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 8) return false;
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return extension == "MGE";
}

}  // namespace

bool WantsFromImage(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--from") return true;
    }
    return false;
}

int RunFromImage(int argc, char** argv, const char* help) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << help;
            return StandardOutputWritten("mgewrite") ? 0 : 2;
        }
    }
    FromImageOptions options;
    std::string error;
    if (!ReadFromImageOptions(argc, argv, options, error)) {
        std::cerr << "mgewrite: " << error << "\n";
        return 2;
    }
    // Refused before the picture is made, which can take seconds.
    if (options.output == "-" && ::isatty(1) != 0) {
        std::cerr << "mgewrite: " << kTerminalOutputRefusal << "\n";
        return 1;
    }
    const std::string shownImage = ShownText(options.image);
    if (options.output != "-" && NamesSameFile(options.image, options.output)) {
        std::cerr << "mgewrite: " << ShownText(options.output) << ": is the picture being read; give another -o\n";
        return 1;
    }
    std::vector<uint8_t> file;
    RgbImage image;
    if (!ReadWholeFile(options.image, file, error) || !DecodeImage(file, image, error)) {
        std::cerr << "mgewrite: " << shownImage << ": " << error << "\n";
        return 1;
    }
    file.clear();
    const std::string title = options.title ? *options.title
                                            : TitleOfFileName(std::filesystem::path(options.image).filename().string());
    const std::vector<uint8_t> bytes = MakeMge(image, options, title);
    if (!WriteWhole(options.output, bytes, error)) {
        std::cerr << "mgewrite: " << error << "\n";
        return 1;
    }
    if (options.output != "-" && !IsDosPictureName(options.output)) {
        std::cerr
            << "mgewrite: warning: " << ShownText(options.output)
            << " is no DOS name of the form NAME.MGE (8 characters at most), so the DOS viewer cannot be given it\n";
    }
    return 0;
}
