// script_interpreter.h — runs a script line by line on the machine: toolkit calls, variables, loops, conditions, blocks, keys and waits.
#pragma once

#include <stdint.h>

#include "runner/error_output.h"
#include "runner/line_source.h"
#include "runner/print_output.h"

// Exit codes of a run.
constexpr uint8_t kScriptFinished = 0;         // every line ran
constexpr uint8_t kScriptOperationFailed = 1;  // a toolkit operation reported an error number
constexpr uint8_t kScriptRefused = 2;          // a line could not be parsed or carried out
constexpr uint8_t kScriptStopped = 3;          // the person stopped it with Esc or Ctrl-C

// Runs every line of `source`, starting from no variables. A line that cannot be parsed or
// carried out writes "line N: what is wrong" to `errors` and the run returns kScriptRefused.
// A failing toolkit operation writes "line N: error E: text" and ends the program through
// EndProgram(kScriptOperationFailed); RunScript does not return then. print lines go to
// `prints`, or to the console when it is nullptr.
uint8_t RunScript(const LineSource& source, const ErrorOutput& errors, const PrintOutput* prints = nullptr);
