// output_file.h — writing a PNG so that no half-written file is ever seen under its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `bytes` to a temporary file in the folder of `path` and renames it to `path`. Without
// `force` an existing `path` is never replaced, not even one that appears meanwhile. On failure
// nothing is left behind and `error` says what went wrong.
bool WriteFileInPlace(const std::string& path, const std::vector<uint8_t>& bytes, bool force, std::string& error);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file being written before the process
// dies of the signal. Call once at start in every process that writes.
void RemoveTemporaryOnSignal();
