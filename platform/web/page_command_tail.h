// page_command_tail.h — the command tail the page's program reads: set by the page's run before it starts the program.
#pragma once

// Makes `tail` (00h-terminated, kept, not copied) what ReadCommandTail gives from now on.
void SetPageCommandTail(const char* tail);
