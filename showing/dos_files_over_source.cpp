// dos_files_over_source.cpp — the converter's DOS file services: one read-only file, the served
// picture, behind every handle; nothing is ever created or written.
#include <cerrno>
#include <cstdint>
#include <limits>

#include "showing/served_picture.h"
#include "platform/dos_files.h"

namespace {

constexpr uint16_t kServedHandle = 5;

PictureSource* served = nullptr;
bool handleOpen = false;
uint64_t filePosition = 0;

// The core keeps lengths and positions in 32 bits: a larger file looks as long as 2^31 - 1 bytes.
int32_t ClampedLength() {
    const uint64_t size = served->Size();
    return size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
               ? std::numeric_limits<int32_t>::max()
               : static_cast<int32_t>(size);
}

}  // namespace

void ServePicture(PictureSource* source) {
    served = source;
    handleOpen = false;  // a handle is open only while a picture is served
    filePosition = 0;
}

uint16_t DosOpen(const char* /*fullPath*/, uint8_t /*accessMode*/, uint16_t& handle) {
    if (served == nullptr) return kDosFileNotFound;
    handleOpen = true;
    filePosition = 0;
    handle = kServedHandle;
    return 0;
}

uint16_t DosCreate(const char* /*fullPath*/, uint16_t /*attributes*/, uint16_t& /*handle*/) {
    return kDosAccessDenied;  // the converter writes no file through the core
}

uint16_t DosClose(uint16_t handle) {
    if (handle != kServedHandle || !handleOpen) return kDosInvalidHandle;
    handleOpen = false;
    return 0;
}

// Every read but one byte inside the window.
[[gnu::noinline]] static uint16_t DosReadThroughSource(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    if (handle != kServedHandle || !handleOpen) {
        got = 0;
        return kDosInvalidHandle;
    }
    // Everything is read into locals before the first store through `buffer`, which may alias.
    const uint64_t at = filePosition;
    const long read = served->Read(at, buffer, count);
    if (read < 0) {
        got = 0;
        return kDosAccessDenied;
    }
    filePosition = at + static_cast<uint64_t>(read);
    got = static_cast<uint16_t>(read);
    return 0;
}

uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    uint8_t byte = 0;
    if (count == 1 && handle == kServedHandle && handleOpen && served->PeekByte(filePosition, byte)) {
        ++filePosition;
        *buffer = byte;
        got = 1;
        return 0;
    }
    return DosReadThroughSource(handle, buffer, count, got);
}

uint16_t DosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    if (handle != kServedHandle || !handleOpen) return kDosInvalidHandle;
    if (origin == kDosFromStart && offset >= 0) {  // every read of the core's
        filePosition = static_cast<uint64_t>(offset);
        position = offset;
        return 0;
    }
    int64_t base = 0;
    if (origin == kDosFromCurrent) base = static_cast<int64_t>(filePosition);
    if (origin == kDosFromEnd) base = ClampedLength();
    const int64_t target = base + offset;
    if (target < 0 || target > std::numeric_limits<int32_t>::max()) return kDosSeekError;
    filePosition = static_cast<uint64_t>(target);
    position = static_cast<int32_t>(target);
    return 0;
}

uint16_t DosDeviceInformation(uint16_t handle, uint16_t& information) {
    if (handle != kServedHandle || !handleOpen) return kDosInvalidHandle;
    information = 0x0002;  // a disk file on drive C
    return 0;
}

// The drive facts (current drive and directory, DOS version, no errors kept) are
// showing/served_drive.cpp's.
