// full_path.h — the name rules: a name to open turned into a full DOS path, or the rule it breaks.
#pragma once

#include <stdint.h>

#include "runtime/byte_string.h"

// The longest full path is 129 characters; one more byte holds the terminating 00h.
constexpr int16_t kFullPathLimit = 129;
constexpr int16_t kFullPathCapacity = kFullPathLimit + 1;

// Forms "D:\PART\PART..." from `name` (drive and current directory supplied when the name lacks
// them, parts upper-cased, "." dropped, ".." removing the part before it, a base name of more than
// eight characters cut by an inserted dot) into `fullPath`, 00h-terminated. Returns 0, or the
// error number of the first rule the name breaks: 52 empty, 68 a device name or a drive without a
// readable current directory, 64 a bad file name. `fullPath` is written only within its capacity.
int16_t FormFullPath(const ByteString& name, char (&fullPath)[kFullPathCapacity]);
