// script_warnings.h — the runner's warnings, once each, about calls that do nothing the screen shows.
#pragma once

#include "runner/error_output.h"

// From now on every toolkit call of a script is watched, and the first call of each kind that
// silently does nothing (or not what it seems to say) writes "line N: warning: ..." to `out`:
// drawing in a text mode, a colour outside the mode's, ClearScreen or ClearWindow given a colour
// in the low byte, a PrintAt text past the right edge, a mode SetVideoMode refuses, a direction
// string that stopped early. Each kind warns once a run; calling this again starts afresh.
void WarnAboutSilentCalls(const ErrorOutput& out);
