// output_file.h — writing a PNG so that no half-written file is ever seen under its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `bytes` to a temporary file in the folder of `path` and puts it in place as `path` only
// when it is complete: without `force`, an unnamed file (O_TMPFILE) linked under its name, which
// never replaces an existing `path`, not even one that appears meanwhile; with `force` (or where
// the file system has no unnamed files), a named temporary renamed into place. On failure nothing
// is left behind and `error` says what went wrong.
bool WriteFileInPlace(const std::string& path, const std::vector<uint8_t>& bytes, bool force, std::string& error);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file being written before the process
// dies of the signal. Call once at start in every process that writes.
void RemoveTemporaryOnSignal();
