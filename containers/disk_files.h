// disk_files.h — the files of a Disk BASIC floppy image held in memory, for the host: listed with
// what each is, and one read whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "containers/container_listing.h"

// Appends each file on each side of the image `bytes` (at `at`) to `out`: the MGE files as
// pictures, the others with what they are, a file whose chain is broken with why; an image that
// is no Disk BASIC disk as one line for `at` itself.
void ListDiskFiles(const ContainedPath& at, const std::vector<uint8_t>& bytes, std::vector<ContainedEntry>& out);

// The bytes of directory entry `entry` on side `side` of the image `bytes`.
bool ReadDiskFileBytes(const std::vector<uint8_t>& bytes, int side, int entry, std::vector<uint8_t>& out,
                       std::string& error);

// The Linux file `path` read whole, refused when it holds more than `limit` bytes.
bool ReadHostFile(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes, std::string& error);
