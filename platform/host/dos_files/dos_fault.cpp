// dos_fault.cpp — DOS file services that fail on purpose: the PICVUE_FAULT setting read, and the chosen call failed.
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/dos_files/dos_failure.h"
#include "platform/host/dos_files/dos_files_host.h"
#include "platform/host/shown_text.h"

namespace {

constexpr const char* kServiceNames[] = {"open", "create", "close", "read", "seek", "device", "directory"};

// The fault the services meet, and how often each service was called since it was set.
struct Injection {
    DosFault fault;
    std::array<uint32_t, static_cast<size_t>(DosService::kCount)> calls{};
};

Injection injection;

bool ParseNumber(const std::string& text, uint32_t limit, uint32_t& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long parsed = std::strtoul(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || parsed > limit || text[0] == '-') return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

std::vector<std::string> SplitColons(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return fields;
        start = colon + 1;
    }
}

}  // namespace

bool ParseDosFault(const std::string& setting, DosFault& parsed, std::string& error) {
    if (setting.empty()) {
        parsed = DosFault{};
        return true;
    }
    const std::vector<std::string> fields = SplitColons(setting);
    DosFault fault;
    fault.active = true;
    std::string service = fields[0];
    const size_t at = service.find('@');
    if (at != std::string::npos) {
        if (!ParseNumber(service.substr(at + 1), UINT32_MAX, fault.onCall) || fault.onCall == 0) {
            error = "bad call number in '" + ShownText(setting) + "'";
            return false;
        }
        service.resize(at);
    }
    bool known = false;
    for (size_t i = 0; i < static_cast<size_t>(DosService::kCount); ++i) {
        if (service == kServiceNames[i]) {
            fault.service = static_cast<DosService>(i);
            known = true;
        }
    }
    if (!known) {
        error = "unknown service '" + ShownText(service) + "' (open, create, close, read, seek, device, directory)";
        return false;
    }
    uint32_t number = 0;
    if (fields.size() >= 3 && fields[1] == "critical") {
        if (fields.size() > 4 || !ParseNumber(fields[2], 0xFF, number) ||
            (fields.size() == 4 && fields[3] != "device")) {
            error = "expected SERVICE:critical:CODE[:device] in '" + ShownText(setting) + "'";
            return false;
        }
        fault.critical = true;
        fault.criticalCode = static_cast<uint8_t>(number);
        fault.onDisk = fields.size() == 3;
    } else {
        if (fields.size() < 2 || fields.size() > 3 || !ParseNumber(fields[1], 0xFFFF, number) || number == 0) {
            error = "expected SERVICE[@N]:CODE[:EXTENDED] in '" + ShownText(setting) + "'";
            return false;
        }
        fault.code = static_cast<uint16_t>(number);
        fault.extended = fault.code;
        if (fields.size() == 3) {
            if (!ParseNumber(fields[2], 0xFFFF, number)) {
                error = "bad extended error in '" + ShownText(setting) + "'";
                return false;
            }
            fault.extended = static_cast<uint16_t>(number);
        }
    }
    parsed = fault;
    return true;
}

void SetDosFault(const DosFault& fault) {
    injection.fault = fault;
    dosFaultArmed = fault.active;
    injection.calls = {};
}

bool SetDosFault(const std::string& setting, std::string& error) {
    DosFault fault;
    if (!ParseDosFault(setting, fault, error)) return false;
    SetDosFault(fault);
    return true;
}

bool dosFaultArmed = false;

uint16_t DosInjectedFault(DosService service) {
    // Calls are counted only while a fault waits for its call: arming one starts the count at 0.
    const DosFault& f = injection.fault;
    if (!f.active) return 0;
    const uint32_t call = ++injection.calls[static_cast<size_t>(service)];
    if (f.service != service || (f.onCall != 0 && f.onCall != call)) return 0;
    return f.critical ? DosFailCritical(f.criticalCode, f.onDisk) : DosFail(f.code, f.extended);
}
