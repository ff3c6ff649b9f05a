// page_file.h — the one file the page hands over: its bytes in this module's memory, served by
// the DOS file services under one name.
#pragma once

#include <stdint.h>

// The DOS name under which the core opens the handed-over file (the viewer's command tail is
// its base name).
constexpr const char kPageFileName[] = "PICTURE.MGE";
constexpr const char kPageFileBaseName[] = "PICTURE";

// Room for `size` bytes of the file, for the page to fill; null when memory cannot grow that far.
uint8_t* PageFileBuffer(uint32_t size);

// Serves the first `size` bytes of the buffer as the file from now on. A file that the page
// could not read (`readable` false) is refused at every open as access denied.
void ServePageFile(uint32_t size, bool readable);
