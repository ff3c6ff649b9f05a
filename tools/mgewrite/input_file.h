// input_file.h — a file mgewrite reads whole (a pipe too), within a limit; whether an output names it; the terminal refused as an output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads `path` whole into `bytes`. False with a reason in `error`: "is a folder", the system's
// words for a file that cannot be opened or read, or that it holds more than `limit` bytes (a
// file that never ends, /dev/zero, is refused at the limit).
bool ReadInputFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& error);

// True when `output` names the very file `input` is (the same path, another path to it, a link).
bool NamesSameFile(const std::string& input, const std::string& output);

// Why a picture is not sent to standard output when that is a terminal (its bytes, the title's
// escapes among them, would act on it).
constexpr char kTerminalOutputRefusal[] = "standard output is a terminal; send the picture to a file or a pipe";
