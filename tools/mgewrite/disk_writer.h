// disk_writer.h — files put on a Disk BASIC floppy image in memory: 8.3 names, granules chosen
// near the directory track, the granule table and directory written as Disk BASIC writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file to put on the disk.
struct DiskWriteFile {
    std::string source;  // where it came from, for messages
    std::string name;    // its 8.3 name, "TITLEPGE.MGE"
    std::vector<uint8_t> bytes;
};

// The Disk BASIC name made from a file's name: its last part, upper-cased, letters, digits, '-'
// and '_' kept, cut to 8 characters and its extension to 3 ("Title Page.mge" -> "TITLEPAG.MGE");
// empty when nothing is left of the name.
std::string DiskBasicName(const std::string& path);

// A freshly formatted raw image of `tracks` tracks (35, 40 or 80), one side: every byte FFh.
std::vector<uint8_t> FormattedDisk(int tracks);

// Puts `files` on side 0 of the image `image` (raw, JVC, VDK or DMK), each as a binary file of
// type 2. Checks everything first: a name already on the disk or given twice, a full directory,
// too few free granules, a foreign image; then `problems` holds one line each and the image is
// left as it was. True when all were written.
bool PutFilesOnDisk(std::vector<uint8_t>& image, const std::vector<DiskWriteFile>& files,
                    std::vector<std::string>& problems);
