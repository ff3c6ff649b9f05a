// served_file.cpp — the one-file drive: open by the one name, read through the callback, seek within 31 bits.
#include "showing/served_file.h"

#include "platform/dos_files.h"

namespace {

constexpr uint16_t kServedHandle = 5;
constexpr int32_t kLargestLength = 0x7FFFFFFF;

const ServedFile* served = nullptr;
bool handleOpen = false;
int32_t filePosition = 0;

int32_t ClampedLength() { return ServedLength(served->size); }

bool IsServedPath(const char* fullPath) {
    for (int i = 0;; ++i) {
        if (fullPath[i] != kServedPicturePath[i]) return false;
        if (kServedPicturePath[i] == '\0') return true;
    }
}

bool IsOpenHandle(uint16_t handle) { return handle == kServedHandle && handleOpen; }

}  // namespace

void ServeFile(const ServedFile* file) {
    served = file;
    handleOpen = false;  // a handle is open only while a file is served
    filePosition = 0;
}

uint64_t ServedFileSize() { return served != nullptr ? served->size : 0; }

uint16_t ServedDosOpen(const char* fullPath, uint8_t /*accessMode*/, uint16_t& handle) {
    if (served == nullptr || !IsServedPath(fullPath)) return kDosFileNotFound;
    if (!served->readable) return kDosAccessDenied;
    handleOpen = true;
    filePosition = 0;
    handle = kServedHandle;
    return 0;
}

uint16_t ServedDosCreate(const char* /*fullPath*/, uint16_t /*attributes*/, uint16_t& /*handle*/) {
    return kDosAccessDenied;  // the drive is read-only
}

uint16_t ServedDosClose(uint16_t handle) {
    if (!IsOpenHandle(handle)) return kDosInvalidHandle;
    handleOpen = false;
    return 0;
}

uint16_t ServedDosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    got = 0;
    if (!IsOpenHandle(handle)) return kDosInvalidHandle;
    // Everything is read into locals before the first store through `buffer`, which may alias.
    const int32_t at = filePosition;
    const int32_t left = ClampedLength() - at;
    if (left <= 0) return 0;
    const uint16_t asked = left < count ? static_cast<uint16_t>(left) : count;
    const int32_t read = served->read(served->context, static_cast<uint64_t>(at), buffer, asked);
    if (read < 0) return kDosAccessDenied;
    filePosition = at + read;
    got = static_cast<uint16_t>(read);
    return 0;
}

uint16_t ServedDosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    if (!IsOpenHandle(handle)) return kDosInvalidHandle;
    int64_t base = 0;
    if (origin == kDosFromCurrent) base = filePosition;
    if (origin == kDosFromEnd) base = ClampedLength();
    const int64_t target = base + offset;
    if (target < 0 || target > kLargestLength) return kDosSeekError;
    filePosition = static_cast<int32_t>(target);
    position = filePosition;
    return 0;
}

uint16_t ServedDosDeviceInformation(uint16_t handle, uint16_t& information) {
    if (!IsOpenHandle(handle)) return kDosInvalidHandle;
    information = 0x0002;  // a disk file on drive C
    return 0;
}
