// conversion_floor.cpp — the least a conversion of an MGE picture to PNG can cost on this machine,
// stage by stage: a trivial process, reading the file, the expansion alone (run pairs, or the raw
// data bytes of an uncompressed picture), the PNG encode alone at the depth the colours need,
// through the one PNG writer (the same libdeflate, the same level), writing the PNG (and, beside
// the floor, writing it as mgeconv does: an unnamed file linked into place). With --sweep, the
// encode's CPU and size at every compression level instead.
//
//     conversion_floor [--repeats N] [--level N] [--sweep] FILE.MGE...
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/png/png_writer.h"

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

constexpr size_t kDataBytes = 32000;

// The picture's 32000 data bytes: with compression byte 0 its (count, value) pairs from offset 51
// up to an end pair, otherwise the bytes from offset 51 as they stand; what the file lacks is 0.
void Expand(const std::vector<uint8_t>& file, uint8_t* data) {
    std::memset(data, 0, kDataBytes);
    if (file.size() > 18 && file[18] != 0) {
        if (file.size() > 51) std::memcpy(data, file.data() + 51, std::min(file.size() - 51, kDataBytes));
        return;
    }
    size_t out = 0;
    for (size_t at = 51; at + 1 < file.size() && out < kDataBytes; at += 2) {
        const uint8_t count = file[at], value = file[at + 1];
        if (count == 0 && value == 0) break;
        const size_t n = std::min<size_t>(count, kDataBytes - out);
        std::memset(data + out, value, n);
        out += n;
    }
}

// 320 x 200 at the fewest bits that hold the colours used (1, 2 or 4, as mgeconv chooses): each
// data byte is two pixels, the high nibble on the left.
struct Packed {
    int depth = 4;
    size_t rowBytes = 160;
    std::vector<uint8_t> rows;
    uint32_t palette[16] = {};
    int entries = 16;
};

void Pack(const uint8_t* data, const uint8_t* paletteBytes, Packed& packed) {
    bool used[16] = {};
    for (size_t i = 0; i < kDataBytes; ++i) used[data[i] >> 4] = used[data[i] & 15] = true;
    // One entry a colour, as mgeconv's palette has (registers of one palette byte share it).
    int entryOf[16] = {};
    int entries = 0;
    for (int k = 0; k < 16; ++k) {
        if (!used[k]) continue;
        entryOf[k] = entries;
        for (int j = 0; j < k; ++j) {
            if (used[j] && (paletteBytes[j] & 63) == (paletteBytes[k] & 63)) entryOf[k] = entryOf[j];
        }
        if (entryOf[k] == entries) ++entries;
    }
    packed.depth = entries <= 2 ? 1 : entries <= 4 ? 2 : 4;
    if (packed.depth == 4) {
        for (int k = 0; k < 16; ++k) entryOf[k] = k;
        entries = 16;
    }
    packed.entries = entries;
    for (int k = 0; k < 16; ++k) packed.palette[entryOf[k]] = static_cast<uint32_t>(paletteBytes[k] & 63) * 0x030201u;
    packed.rowBytes = (320 * static_cast<size_t>(packed.depth) + 7) / 8;
    packed.rows.assign(packed.rowBytes * 200, 0);
    if (packed.depth == 4) {
        std::memcpy(packed.rows.data(), data, kDataBytes);
        return;
    }
    const int depth = packed.depth;
    for (size_t i = 0; i < kDataBytes; ++i) {
        const size_t x = (i % 160) * 2, y = i / 160;
        uint8_t* row = packed.rows.data() + y * packed.rowBytes;
        for (int half = 0; half < 2; ++half) {
            const int entry = entryOf[half == 0 ? data[i] >> 4 : data[i] & 15];
            const size_t bit = (x + static_cast<size_t>(half)) * static_cast<size_t>(depth);
            row[bit / 8] |= static_cast<uint8_t>(entry << (8 - depth - bit % 8));
        }
    }
}

const uint8_t* PackedRow(void* context, uint32_t y) {
    const Packed& packed = *static_cast<const Packed*>(context);
    return packed.rows.data() + y * packed.rowBytes;
}

// Packs and encodes one picture through the one PNG writer.
bool Encode(const uint8_t* data, const uint8_t* palette, int level, std::vector<uint8_t>& out) {
    Packed packed;
    Pack(data, palette, packed);
    IndexedPngLayout layout;
    layout.width = 320;
    layout.height = 200;
    layout.bitDepth = packed.depth;
    layout.palette = packed.palette;
    layout.paletteSize = packed.entries;
    layout.densityX = 6;
    layout.densityY = 5;
    layout.compressionLevel = level;
    std::string error;
    return WriteIndexedPng(layout, PackedRow, &packed, out, error);
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = 3;
    int level = 6;  // mgeconv's default (converter/png_encoding.h)
    bool sweep = false;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
            repeats = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            level = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--sweep") == 0) {
            sweep = true;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: conversion_floor [--repeats N] [--level N] [--sweep] FILE.MGE...\n");
        return 2;
    }
    const double n = static_cast<double>(files.size()) * repeats;
    std::vector<std::vector<uint8_t>> contents;
    for (const char* file : files) contents.push_back(ReadWhole(file));
    std::vector<uint8_t> data(kDataBytes * files.size());
    for (size_t f = 0; f < files.size(); ++f) Expand(contents[f], &data[kDataBytes * f]);
    std::vector<uint8_t> png;

    if (sweep) {
        for (int sweepLevel = kLowestPngLevel; sweepLevel <= kHighestPngLevel; ++sweepLevel) {
            size_t bytes = 0;
            const double start = CpuSeconds(RUSAGE_SELF);
            for (int r = 0; r < repeats; ++r) {
                for (size_t f = 0; f < files.size(); ++f) {
                    Encode(&data[kDataBytes * f], contents[f].data() + 1, sweepLevel, png);
                    if (r == 0) bytes += png.size();
                }
            }
            std::printf("level %2d %7.1f us CPU a picture, %8.0f bytes a picture\n", sweepLevel,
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
        for (size_t f = 0; f < files.size(); ++f) Expand(contents[f], &data[kDataBytes * f]);
    }
    const double expanding = (CpuSeconds(RUSAGE_SELF) - start) / n;

    start = CpuSeconds(RUSAGE_SELF);
    std::vector<std::vector<uint8_t>> pngs(files.size());
    for (int r = 0; r < repeats; ++r) {
        for (size_t f = 0; f < files.size(); ++f) Encode(&data[kDataBytes * f], contents[f].data() + 1, level, pngs[f]);
    }
    const double encoding = (CpuSeconds(RUSAGE_SELF) - start) / n;

    char folder[] = "/tmp/conversion-floor-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    // The name of file f's PNG in the folder (made inside the timed loops, as a writer makes it).
    auto pathOf = [&](size_t f) { return std::string(folder) + "/" + std::to_string(f) + ".png"; };
    double writing = 0;
    for (int r = 0; r < repeats; ++r) {
        start = CpuSeconds(RUSAGE_SELF);
        for (size_t f = 0; f < files.size(); ++f) {
            const std::string path = pathOf(f);
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                sink += static_cast<size_t>(write(fd, pngs[f].data(), pngs[f].size()));
                close(fd);
            }
        }
        writing += CpuSeconds(RUSAGE_SELF) - start;
        for (size_t f = 0; f < files.size(); ++f) unlink(pathOf(f).c_str());
    }
    // The same PNGs written as mgeconv writes them, never seen half-written: an unnamed file in the
    // folder, linked under its name when complete. Reported beside the floor, not in it.
    double linking = 0;
    for (int r = 0; r < repeats; ++r) {
        start = CpuSeconds(RUSAGE_SELF);
        for (size_t f = 0; f < files.size(); ++f) {
            const std::string path = pathOf(f);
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
        for (size_t f = 0; f < files.size(); ++f) unlink(pathOf(f).c_str());
    }
    rmdir(folder);
    writing /= n;
    linking /= n;

    const double total = reading + expanding + encoding + writing;
    std::printf(
        "process %.1f us\nread %.2f us\nexpand %.2f us\nencode %.2f us\nwrite %.2f us\nfloor %.2f us\n"
        "write-unnamed %.2f us\n",
        1e6 * process, 1e6 * reading, 1e6 * expanding, 1e6 * encoding, 1e6 * writing, 1e6 * total, 1e6 * linking);
    return sink == 0 ? 1 : 0;
}
