// conversion_floor.cpp — the least a conversion of an MGE picture to PNG can cost on this machine,
// stage by stage: a trivial process, reading the file, the run expansion alone, the PNG encode alone,
// writing the PNG (and, beside the floor, writing it as mgeconv does: an unnamed file linked into
// place). With --sweep, the encode's CPU and size for a range of zlib settings instead.
//
//     conversion_floor [--repeats N] [--sweep] FILE.MGE...
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

extern char** environ;

namespace {

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

std::vector<uint8_t> ReadWhole(const char* path) {
    std::vector<uint8_t> bytes;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat info {};
    fstat(fd, &info);
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    close(fd);
    return bytes;
}

// The (count, value) pairs from offset 51 into 32000 data bytes: the plainest loop there is.
void Expand(const std::vector<uint8_t>& file, uint8_t* data) {
    std::memset(data, 0, 32000);
    size_t out = 0;
    for (size_t at = 51; at + 3 < file.size() + 1 && out < 32000; at += 2) {
        const uint8_t count = file[at], value = file[at + 1];
        if (count == 0 && value == 0) break;
        const size_t n = out + count > 32000 ? 32000 - out : count;
        std::memset(data + out, value, n);
        out += n;
    }
}

// The defaults are mgeconv's own settings (converter/png_encoding.cpp).
struct Settings {
    int level = 1;
    int strategy = Z_DEFAULT_STRATEGY;
    int memLevel = 8;
    int filters = PNG_FILTER_NONE;
    int windowBits = 15;
};

void Append(png_structp png, png_bytep bytes, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + length);
}
void NoFlush(png_structp) {}

// 320 x 200 at 4 bits, a 16-entry PLTE: the rows are the data bytes as they stand.
bool Encode(const uint8_t* data, const uint8_t* palette, const Settings& settings, std::vector<uint8_t>& out) {
    out.clear();
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, &out, Append, NoFlush);
    png_set_compression_level(writer, settings.level);
    png_set_compression_strategy(writer, settings.strategy);
    png_set_compression_mem_level(writer, settings.memLevel);
    png_set_compression_window_bits(writer, settings.windowBits);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, settings.filters);
    png_set_IHDR(writer, info, 320, 200, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_color plte[16];
    for (int k = 0; k < 16; ++k) plte[k] = {static_cast<png_byte>(palette[k] * 4), static_cast<png_byte>(palette[k]), 0};
    png_set_PLTE(writer, info, plte, 16);
    png_write_info(writer, info);
    for (int y = 0; y < 200; ++y) png_write_row(writer, const_cast<uint8_t*>(data + y * 160));
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = 3;
    bool sweep = false;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
            repeats = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--sweep") == 0) {
            sweep = true;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: conversion_floor [--repeats N] [--sweep] FILE.MGE...\n");
        return 2;
    }
    const double n = static_cast<double>(files.size()) * repeats;
    std::vector<std::vector<uint8_t>> contents;
    for (const char* file : files) contents.push_back(ReadWhole(file));
    std::vector<uint8_t> data(32000 * files.size());
    for (size_t f = 0; f < files.size(); ++f) Expand(contents[f], &data[32000 * f]);
    std::vector<uint8_t> png;

    if (sweep) {
        struct Named {
            const char* name;
            Settings settings;
        };
        const Named cases[] = {
            {"level 1, default, memlevel 6, no filter", {1, Z_DEFAULT_STRATEGY, 6, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 4, no filter", {1, Z_DEFAULT_STRATEGY, 4, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 5, no filter", {1, Z_DEFAULT_STRATEGY, 5, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 7, no filter", {1, Z_DEFAULT_STRATEGY, 7, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 8, no filter", {1, Z_DEFAULT_STRATEGY, 8, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 9, no filter", {1, Z_DEFAULT_STRATEGY, 9, PNG_FILTER_NONE}},
            {"level 2, default, memlevel 6, no filter", {2, Z_DEFAULT_STRATEGY, 6, PNG_FILTER_NONE}},
            {"level 3, default, memlevel 6, no filter", {3, Z_DEFAULT_STRATEGY, 6, PNG_FILTER_NONE}},
            {"level 6, default, memlevel 8, no filter", {6, Z_DEFAULT_STRATEGY, 8, PNG_FILTER_NONE}},
            {"level 1, run-length, memlevel 6, no filter", {1, Z_RLE, 6, PNG_FILTER_NONE}},
            {"level 1, filtered, memlevel 6, no filter", {1, Z_FILTERED, 6, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 6, up filter", {1, Z_DEFAULT_STRATEGY, 6, PNG_FILTER_UP}},
            {"level 1, default, memlevel 6, all filters", {1, Z_DEFAULT_STRATEGY, 6, PNG_ALL_FILTERS}},
            {"level 0 (stored), no filter", {0, Z_DEFAULT_STRATEGY, 6, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 6, no filter", {1, Z_DEFAULT_STRATEGY, 6, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 8, no filter", {1, Z_DEFAULT_STRATEGY, 8, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 8, window 9", {1, Z_DEFAULT_STRATEGY, 8, PNG_FILTER_NONE, 9}},
            {"level 1, default, memlevel 8, window 10", {1, Z_DEFAULT_STRATEGY, 8, PNG_FILTER_NONE, 10}},
            {"level 1, default, memlevel 8, window 12", {1, Z_DEFAULT_STRATEGY, 8, PNG_FILTER_NONE, 12}},
            {"level 1, default, memlevel 8, window 14", {1, Z_DEFAULT_STRATEGY, 8, PNG_FILTER_NONE, 14}},
            {"level 1, huffman only, memlevel 8", {1, Z_HUFFMAN_ONLY, 8, PNG_FILTER_NONE}},
            {"level 1, default, memlevel 8, no filter", {1, Z_DEFAULT_STRATEGY, 8, PNG_FILTER_NONE}},
        };
        for (const Named& c : cases) {
            size_t bytes = 0;
            const double start = CpuSeconds(RUSAGE_SELF);
            for (int r = 0; r < repeats; ++r) {
                for (size_t f = 0; f < files.size(); ++f) {
                    Encode(&data[32000 * f], contents[f].data() + 1, c.settings, png);
                    if (r == 0) bytes += png.size();
                }
            }
            std::printf("%-44s %7.1f us CPU a picture, %8.0f bytes a picture\n", c.name,
                        1e6 * (CpuSeconds(RUSAGE_SELF) - start) / n, static_cast<double>(bytes) / files.size());
        }
        return 0;
    }

    // A trivial process: fork and exec of a program that does nothing, as the batch's one process costs.
    const int processes = 200;
    double start = CpuSeconds(RUSAGE_CHILDREN);
    for (int i = 0; i < processes; ++i) {
        pid_t pid = 0;
        char program[] = "/bin/true";
        char* arguments[] = {program, nullptr};
        if (posix_spawn(&pid, program, nullptr, nullptr, arguments, environ) == 0) waitpid(pid, nullptr, 0);
    }
    const double process = (CpuSeconds(RUSAGE_CHILDREN) - start) / processes;

    start = CpuSeconds(RUSAGE_SELF);
    size_t sink = 0;
    for (int r = 0; r < repeats; ++r) {
        for (const char* file : files) sink += ReadWhole(file).size();
    }
    const double reading = (CpuSeconds(RUSAGE_SELF) - start) / n;

    start = CpuSeconds(RUSAGE_SELF);
    for (int r = 0; r < repeats; ++r) {
        for (size_t f = 0; f < files.size(); ++f) Expand(contents[f], &data[32000 * f]);
    }
    const double expanding = (CpuSeconds(RUSAGE_SELF) - start) / n;

    start = CpuSeconds(RUSAGE_SELF);
    std::vector<std::vector<uint8_t>> pngs(files.size());
    for (int r = 0; r < repeats; ++r) {
        for (size_t f = 0; f < files.size(); ++f) Encode(&data[32000 * f], contents[f].data() + 1, Settings{}, pngs[f]);
    }
    const double encoding = (CpuSeconds(RUSAGE_SELF) - start) / n;

    char folder[] = "/tmp/conversion-floor-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    double writing = 0;
    for (int r = 0; r < repeats; ++r) {
        start = CpuSeconds(RUSAGE_SELF);
        for (size_t f = 0; f < files.size(); ++f) {
            const std::string path = std::string(folder) + "/" + std::to_string(f) + ".png";
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                sink += static_cast<size_t>(write(fd, pngs[f].data(), pngs[f].size()));
                close(fd);
            }
        }
        writing += CpuSeconds(RUSAGE_SELF) - start;
        for (size_t f = 0; f < files.size(); ++f) unlink((std::string(folder) + "/" + std::to_string(f) + ".png").c_str());
    }
    // The same PNGs written as mgeconv writes them, never seen half-written: an unnamed file in the
    // folder, linked under its name when complete. Reported beside the floor, not in it.
    double linking = 0;
    for (int r = 0; r < repeats; ++r) {
        start = CpuSeconds(RUSAGE_SELF);
        for (size_t f = 0; f < files.size(); ++f) {
            const std::string path = std::string(folder) + "/" + std::to_string(f) + ".png";
            const int fd = open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0) {
                sink += static_cast<size_t>(write(fd, pngs[f].data(), pngs[f].size()));
                if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) != 0) {
                    const std::string self = "/proc/self/fd/" + std::to_string(fd);
                    linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
                }
                close(fd);
            }
        }
        linking += CpuSeconds(RUSAGE_SELF) - start;
        for (size_t f = 0; f < files.size(); ++f) unlink((std::string(folder) + "/" + std::to_string(f) + ".png").c_str());
    }
    rmdir(folder);
    writing /= n;
    linking /= n;

    const double total = reading + expanding + encoding + writing;
    std::printf("process %.1f us\nread %.2f us\nexpand %.2f us\nencode %.2f us\nwrite %.2f us\nfloor %.2f us\n"
                "write-unnamed %.2f us\n",
                1e6 * process, 1e6 * reading, 1e6 * expanding, 1e6 * encoding, 1e6 * writing, 1e6 * total,
                1e6 * linking);
    return sink == 0 ? 1 : 0;
}
