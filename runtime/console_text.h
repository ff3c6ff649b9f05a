// console_text.h — writing the viewer's fixed texts to the console, with or without a line end.
#pragma once

// Writes a NUL-terminated text with no line end.
void WriteText(const char* text);

// Writes a NUL-terminated text followed by the line end.
void WriteLine(const char* text);
