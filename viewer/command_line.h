// command_line.h — the command-line string: the command tail after leading blanks, upper-cased.
#pragma once

#include "runtime/byte_string.h"

// Reads the command tail up to its carriage return or first 00h byte into `commandLine`:
// leading blanks (20h only) skipped, a to z upper-cased, every other byte kept.
void ReadCommandLine(ByteString& commandLine);
