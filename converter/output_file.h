// output_file.h — writing a PNG so that no half-written file is ever seen under its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `bytes` to an unnamed file (O_TMPFILE) in the folder of `path` and links it under `path`
// only when it is complete; that link never replaces an existing `path`, not even one that appears
// meanwhile. With `force` an existing `path` is replaced: the complete file is linked under a short
// temporary name (".mgeconv-XXXXXX.tmp", locked while its writer lives) and renamed over `path`.
// Where the file system has no unnamed files, the temporary name is written instead. On failure
// nothing is left behind and `error` says what went wrong.
bool WriteFileInPlace(const std::string& path, const std::vector<uint8_t>& bytes, bool force, std::string& error);

// Removes the temporaries that killed runs left in the folders of `paths`: the names
// ".mgeconv-XXXXXX.tmp" whose writer no longer holds their lock.
void CleanStaleTemporaries(const std::vector<std::string>& paths);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file being written before the process
// dies of the signal. Call once at start in every process that writes.
void RemoveTemporaryOnSignal();
