// operation_watch.h — a look at each toolkit call a script makes, just before and just after it runs (for the warnings).
#pragma once

#include <stdint.h>

#include "runner/script_operations.h"

// Called with the call's arguments before the operation runs (`after` false) and once it has
// returned (`after` true); `line` is the script line.
using OperationWatch = void (*)(const OperationEntry& operation, const OperationArguments& arguments, bool after,
                                int32_t line);

// The watch every call goes past from now on; nullptr: none (the default).
void SetOperationWatch(OperationWatch watch);
