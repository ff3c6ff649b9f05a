// missing_value.h — the line for the last word of mgewrite's command line when a value should follow it.
#pragma once

#include <string>

// What is wrong when `arg` is the last word and takes a value: an option (a leading '-') needs
// one; any other word is unexpected. Either way the line points to --help.
std::string MissingValueMessage(const std::string& arg);
