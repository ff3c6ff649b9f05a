// script_interpreter.h — runs a script line by line on the machine: toolkit calls, let, dim and print.
#pragma once

#include <stdint.h>

#include "runner/error_output.h"
#include "runner/line_source.h"

// Exit codes of a run.
constexpr uint8_t kScriptFinished = 0;        // every line ran
constexpr uint8_t kScriptOperationFailed = 1;  // a toolkit operation reported an error number
constexpr uint8_t kScriptRefused = 2;          // a line could not be parsed or carried out

// Runs every line of `source`, starting from no variables. A line that cannot be parsed or
// carried out writes "line N: what is wrong" to `errors` and the run returns kScriptRefused.
// A failing toolkit operation writes "line N: error E: text" and ends the program through
// EndProgram(kScriptOperationFailed); RunScript does not return then.
uint8_t RunScript(const LineSource& source, const ErrorOutput& errors);
