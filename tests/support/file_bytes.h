// file_bytes.h — a whole file's bytes, for comparing what a program under test wrote or left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every byte of `path`; none when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
