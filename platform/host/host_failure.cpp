// host_failure.cpp — the host program's name for its own error lines, and the record that one of its failures happened.
#include "platform/host/host_failure.h"

#include <cstdio>
#include <cstring>

namespace {

const char* programName = "picvue";
bool failed = false;

}  // namespace

void SetHostProgramName(const char* argv0) {
    if (argv0 == nullptr || argv0[0] == '\0') return;
    const char* slash = std::strrchr(argv0, '/');
    programName = slash != nullptr ? slash + 1 : argv0;
}

const char* HostProgramName() { return programName; }

void ReportHostFailure(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", programName, message.c_str());
    failed = true;
}

bool HostFailureReported() { return failed; }
