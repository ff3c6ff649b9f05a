// program_host.h — the host's command tail: the program's arguments, joined by single blanks.
#pragma once

// Keeps argv[1..argc-1] as the command tail that ReadCommandTail hands over.
void SetCommandArguments(int argc, char** argv);
