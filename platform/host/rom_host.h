// rom_host.h — where the host's ROM bytes at FC00h come from: a built-in image, or a file's bytes.
#pragma once

#include <string>

// Replaces the ROM with the bytes of the file at `path` (bytes past its end read as 0). On
// failure leaves the ROM as it was, puts the reason into `error` and returns false.
bool LoadRomFile(const std::string& path, std::string& error);

// Goes back to the built-in image.
void UseBuiltInRom();
