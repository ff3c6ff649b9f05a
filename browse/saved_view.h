// saved_view.h — the shown view written as a PNG next to its picture (or into the current folder), never over a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The name a saved view of `picturePath` in look `lookName` takes in `folder` on its `attempt`-th
// try (1 first): "STEM-LOOK.png", then "STEM-LOOK-2.png", ... where STEM is the picture's file
// name without its last extension.
std::string SavedViewName(const std::string& folder, const std::string& picturePath, const char* lookName, int attempt);

// Writes `png` into a new file beside the picture, or in the current folder when the picture's
// folder takes no new file, under the first SavedViewName that names no file yet (the file is
// made with O_EXCL, so nothing is ever overwritten). The path written goes into `saved`; false
// with a one-line reason in `error` when no file could be made or written.
bool SaveViewPng(const std::string& picturePath, const char* lookName, const std::vector<uint8_t>& png,
                 std::string& saved, std::string& error);
