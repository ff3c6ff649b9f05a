// rom_host.h — where the bound machine's ROM bytes at FC00h come from besides its built-in image: a file.
#pragma once

#include <string>

// Replaces the bound machine's ROM with the bytes of the file at `path` (bytes past its end read
// as 0). On failure leaves the ROM as it was, puts the reason into `error` and returns false.
bool LoadRomFile(const std::string& path, std::string& error);
