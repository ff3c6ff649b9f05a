// served_file.h — one picture served to the core as the only file of drive C:, its bytes read through a callback.
//
// Every front end hands the core its picture this way: mgeconv and the page bind their DOS file
// services to it, and the host browse puts it in place of drive C:'s Linux files while the
// viewer's steps run. Freestanding: the page's wasm32 build compiles it too.
#pragma once

#include <stdint.h>

// The served picture's one name: the full path the core opens it by, and its base name (the
// command tail that names it to the viewer).
constexpr const char kServedPicturePath[] = "C:\\PICTURE.MGE";
constexpr const char kServedPictureBaseName[] = "PICTURE";

// The length a file of `size` bytes has for the core, which keeps lengths and positions in 32
// bits: at most 2^31 - 1.
constexpr int32_t ServedLength(uint64_t size) { return size > 0x7FFFFFFFull ? 0x7FFFFFFF : static_cast<int32_t>(size); }

// Copies up to `count` bytes of the file from `offset` into `buffer`: how many were copied (fewer
// at the end of the file), or -1 when the read failed.
using ServedFileRead = int32_t (*)(void* context, uint64_t offset, uint8_t* buffer, uint16_t count);

// The file served: its length, how its bytes are read, and whether it may be opened at all.
struct ServedFile {
    uint64_t size = 0;
    ServedFileRead read = nullptr;
    void* context = nullptr;
    bool readable = true;  // false: every open is refused as access denied
};

// Serves `*file` from now on (nullptr: none; every open then fails as not found). No handle is
// open afterwards. The file must stay until another is served.
void ServeFile(const ServedFile* file);

// The served file's length in bytes (0 when none is served).
uint64_t ServedFileSize();

// The DOS file services (dos_files.h) over the served file: one read-only handle, opened by
// kServedPicturePath alone; every other name is not found and nothing is created. A failed read
// is access denied. The core keeps lengths and positions in 32 bits: a larger file looks as
// long as 2^31 - 1 bytes.
uint16_t ServedDosOpen(const char* fullPath, uint8_t accessMode, uint16_t& handle);
uint16_t ServedDosCreate(const char* fullPath, uint16_t attributes, uint16_t& handle);
uint16_t ServedDosClose(uint16_t handle);
uint16_t ServedDosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got);
uint16_t ServedDosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position);
uint16_t ServedDosDeviceInformation(uint16_t handle, uint16_t& information);
