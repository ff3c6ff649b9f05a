// dos_failure.h — how the host's DOS file services fail: the failure record, injected faults, errno translated.
#pragma once

#include <cstdint>

#include "platform/host/dos_files/dos_files_host.h"

// Records a failure with DOS code `code` and extended error `extended` (the code itself when left
// out), and returns the code.
uint16_t DosFail(uint16_t code, uint16_t extended);
uint16_t DosFail(uint16_t code);

// Records critical error `code` (on a disk, or on a character device) and returns 83, the code of
// a call that failed on the critical-error interrupt.
uint16_t DosFailCritical(uint8_t code, bool onDisk);

// Counts this call of `service`; returns the failure that the injected fault gives it, or 0.
uint16_t DosInjectedFault(DosService service);

// True while PICVUE_FAULT's fault is armed: the file services' fast paths then stand aside.
extern bool dosFaultArmed;
inline bool DosFaultArmed() { return dosFaultArmed; }
