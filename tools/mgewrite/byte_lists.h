// byte_lists.h — parsing the command line's numbers, hex byte strings, number lists and pair lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/mgewrite/run_length.h"

// The value of one hex digit (either case), or -1 for any other character.
int HexDigitValue(char c);

// A decimal number, or hex after 0x; nothing for anything else (signs, blanks, overflow).
std::optional<uint64_t> ParseNumber(const std::string& text);

// Hex digits in pairs, one byte a pair; blanks, commas and colons between bytes are ignored.
bool ParseHexBytes(const std::string& text, std::vector<uint8_t>& bytes, std::string& error);

// Numbers 0 to 255 separated by commas.
bool ParseNumberList(const std::string& text, std::vector<uint8_t>& bytes, std::string& error);

// count:value pairs separated by commas, each number 0 to 255; an empty text is no pairs.
bool ParsePairList(const std::string& text, std::vector<RunPair>& pairs, std::string& error);
