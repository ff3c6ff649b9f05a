// fuzz_archive.cpp — the container listing over any bytes: as an archive of the kind the first
// byte chooses (or a disk image), listed, and every picture it lists read back. It must never
// crash, never hold more than the limits, and never list a name that climbs out.
//
// Input: a kind byte (zip, tar.gz, gz, 7z, tar, dsk), then the file's bytes.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "containers/container_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kNames[] = {"in.zip", "in.tar.gz", "IN.MGE.gz", "in.7z", "in.tar", "in.dsk"};
    if (size < 1) return 0;
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz-archive-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr) std::abort();
        return std::string(made);
    }();
    const std::string path = folder + "/" + kNames[data[0] % 6];
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    ContainerLimits limits;
    limits.memberBytes = 4u << 20;
    limits.archiveBytes = 16u << 20;
    for (const ContainedEntry& entry : ListContainer(path, limits)) {
        for (const ContainedStep& step : entry.path.steps) {
            if (step.name.rfind("/", 0) == 0) std::abort();
            if (entry.error.empty() && (step.name == ".." || step.name.rfind("../", 0) == 0)) std::abort();
        }
        if (!entry.picture || !entry.error.empty()) continue;
        std::vector<uint8_t> bytes;
        std::string error;
        if (ReadContained(entry.path, bytes, error, limits) && bytes.size() > limits.memberBytes) std::abort();
    }
    ::unlink(path.c_str());
    return 0;
}
