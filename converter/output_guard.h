// output_guard.h — what an output file may replace: never a picture being read, nor a file that is no PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The files a run reads, known by device and inode, so that no output replaces one of them.
class InputFiles {
public:
    // Takes the files at `paths` that exist ("-" and what cannot be examined are left out).
    explicit InputFiles(const std::vector<std::string>& paths);
    // True when `path` is (or links to) one of them.
    bool Holds(const std::string& path) const;

private:
    struct Identity {
        unsigned long long device;
        unsigned long long inode;
    };
    std::vector<Identity> identities_;
};

// Why the file at `path` must not be replaced by a PNG, or empty when it may be: it is one of
// `inputs`, a folder, or (when `pngOnly`) a regular file whose bytes are not a PNG's (an empty file
// may be replaced). A missing file, or a device or pipe the bytes are written into, may.
std::string ReplaceRefusal(const std::string& path, const InputFiles& inputs, bool pngOnly);

// Writes `png` to `path` through the host's one output writer, replacing an existing file only
// when `force`; false with a reason (for a name taken, that --force replaces it).
bool WritePngFile(const std::string& path, const std::vector<uint8_t>& png, bool force, std::string& error);
