// dos_drive.h — drive C: as a host folder: DOS paths matched to its entries, and kept inside it.
#pragma once

#include <cstdint>
#include <string>

// Drive C:, the only drive with files (0 for A:).
constexpr uint8_t kDosDriveC = 2;

// Maps the DOS full path `fullPath` to the host path of the entry it names under drive C's root.
// Returns 0, or the failure (recorded): 3 for another drive, a missing folder or a climb above
// the root, 5 for an entry that leads out of the drive, critical error 2 (not ready) for A: and B:.
uint16_t ResolveDosPath(const char* fullPath, std::string& hostPath);
