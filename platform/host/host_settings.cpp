// host_settings.cpp — the settings the host program runs with, kept from start-up on.
#include "platform/host/host_settings.h"

namespace {

HostSettings& Current() {
    static HostSettings settings;
    return settings;
}

}  // namespace

const HostSettings& CurrentHostSettings() { return Current(); }

void UseHostSettings(const HostSettings& settings) { Current() = settings; }

const char* EnvironmentText(const EnvironmentValue& value) { return value ? value->c_str() : nullptr; }

bool EnvironmentNamed(const EnvironmentValue& value) { return value && !value->empty(); }
