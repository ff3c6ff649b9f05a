// dos_files_web.cpp — the page's DOS file services: drive C: holds one read-only file, the bytes
// the page handed over, under one name; every other name is not found and nothing is created.
#include "platform/dos_files.h"
#include "platform/web/page_file.h"

extern "C" unsigned char __heap_base;

namespace {

constexpr uint16_t kPageHandle = 5;
constexpr uint32_t kPageSize = 65536;
constexpr int32_t kLargestPosition = 0x7FFFFFFF;

uint32_t fileSize = 0;
bool fileReadable = false;
bool handleOpen = false;
int32_t filePosition = 0;

uint8_t* FileBytes() { return &__heap_base; }

// The full path the core forms for the file's name: the root of drive C:.
bool IsPageFile(const char* fullPath) {
    if (fullPath[0] != 'C' || fullPath[1] != ':' || fullPath[2] != '\\') return false;
    for (int i = 0;; ++i) {
        if (fullPath[3 + i] != kPageFileName[i]) return false;
        if (kPageFileName[i] == '\0') return true;
    }
}

int32_t FileLength() { return fileSize > static_cast<uint32_t>(kLargestPosition) ? kLargestPosition : static_cast<int32_t>(fileSize); }

}  // namespace

uint8_t* PageFileBuffer(uint32_t size) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(FileBytes());
    if (size > UINTPTR_MAX - start) return nullptr;
    const uintptr_t end = start + size;
    const uintptr_t have = __builtin_wasm_memory_size(0) * kPageSize;
    if (end > have) {
        const uintptr_t pages = (end - have + kPageSize - 1) / kPageSize;
        if (__builtin_wasm_memory_grow(0, pages) == static_cast<uintptr_t>(-1)) return nullptr;
    }
    return FileBytes();
}

void ServePageFile(uint32_t size, bool readable) {
    fileSize = size;
    fileReadable = readable;
    handleOpen = false;
    filePosition = 0;
}

uint16_t DosOpen(const char* fullPath, uint8_t /*accessMode*/, uint16_t& handle) {
    if (!IsPageFile(fullPath)) return kDosFileNotFound;
    if (!fileReadable) return kDosAccessDenied;
    handleOpen = true;
    filePosition = 0;
    handle = kPageHandle;
    return 0;
}

uint16_t DosCreate(const char* /*fullPath*/, uint16_t /*attributes*/, uint16_t& /*handle*/) {
    return kDosAccessDenied;  // the page's drive is read-only
}

uint16_t DosClose(uint16_t handle) {
    if (handle != kPageHandle || !handleOpen) return kDosInvalidHandle;
    handleOpen = false;
    return 0;
}

uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    got = 0;
    if (handle != kPageHandle || !handleOpen) return kDosInvalidHandle;
    const int32_t length = FileLength();
    while (got < count && filePosition < length) buffer[got++] = FileBytes()[filePosition++];
    return 0;
}

uint16_t DosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    if (handle != kPageHandle || !handleOpen) return kDosInvalidHandle;
    int64_t base = 0;
    if (origin == kDosFromCurrent) base = filePosition;
    if (origin == kDosFromEnd) base = FileLength();
    const int64_t target = base + offset;
    if (target < 0 || target > kLargestPosition) return kDosSeekError;
    filePosition = static_cast<int32_t>(target);
    position = filePosition;
    return 0;
}

uint16_t DosDeviceInformation(uint16_t handle, uint16_t& information) {
    if (handle != kPageHandle || !handleOpen) return kDosInvalidHandle;
    information = 0x0002;  // a disk file on drive C
    return 0;
}

// The drive facts (current drive and directory, DOS version, no errors kept) are
// showing/served_drive.cpp's.
