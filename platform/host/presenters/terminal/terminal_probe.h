// terminal_probe.h — asks the terminal which image protocols it has and what it is, never waiting long for an answer.
#pragma once

#include "platform/host/presenters/terminal/terminal_capability.h"

// Sends the kitty graphics query (when `askImages`), XTVERSION and then DA1 to the terminal on
// `outputFd`, and reads what comes
// back on `inputFd` (a terminal, switched to non-canonical input without echo meanwhile) until the
// DA1 answer is in (terminals answer in order, so the other answers come before it) or `timeoutMs`
// milliseconds have passed. A terminal that answers nothing costs the time-out and no more.
// Terminating signals wait meanwhile, so that they find the terminal's settings as they were.
TerminalAnswers ProbeTerminal(int inputFd, int outputFd, int timeoutMs, bool askImages = true);
