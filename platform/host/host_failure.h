// host_failure.h — failures of the host program itself (not of the DOS program it runs): one line each, exit status 2.
#pragma once

#include <string>

// The exit status of a run in which the host failed (a screen file not written, say), whatever the
// DOS program's own ending was.
constexpr int kHostFailureStatus = 2;

// The name the host's lines begin with: the last part of `argv0` (nothing changes for nullptr).
void SetHostProgramName(const char* argv0);
const char* HostProgramName();

// Writes "NAME: message" to standard error and remembers that the host failed.
void ReportHostFailure(const std::string& message);

// True once ReportHostFailure was called.
bool HostFailureReported();
