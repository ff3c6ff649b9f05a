// script_line_reader.h — one rule for cutting a script's bytes into lines, for every platform's line source.
#pragma once

#include <stdint.h>

#include "runner/line_source.h"

// The next byte of a script, or -1 at its end (a platform ends it on a failing read too).
using NextScriptByte = int16_t (*)(void* context);

// Reads the next line from the bytes `next` hands out into `buffer` (kScriptLineCapacity bytes):
// up to its line feed, without it and without a carriage return just before it; the last line
// needs no line feed. A line of more than kScriptLineCapacity characters (its line end not
// counted) is read to its end and refused whole as kLineTooLong, so the next call starts on the
// line after it. (A line that fills the buffer with a carriage return and ends in a second one
// loses both.) kEnd once no byte is left.
LineStatus ReadScriptLine(NextScriptByte next, void* context, uint8_t* buffer, int16_t& length);
