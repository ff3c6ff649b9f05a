// batch.h — converting a whole command line of pictures, in parallel worker processes.
#pragma once

#include "converter/options.h"

// Converts (or, for --info, describes) every picture of `options`; each failure is reported as one
// line on standard error and the rest go on. Returns the exit status: 0 when every picture was
// done, 1 when any failed.
int RunBatch(const ConverterOptions& options);
