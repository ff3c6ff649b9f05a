// critical_error.h — the program's own critical-error handler (interrupt 24h): install and remove.
#pragma once

// Saves the vector of interrupt 24h and points it at our handler, which fails the DOS call at once.
void InstallCriticalErrorHandler();

// Puts the saved vector back; does nothing when the handler is not installed.
void RemoveCriticalErrorHandler();
