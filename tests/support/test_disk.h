// test_disk.h — Disk BASIC floppy images made by the tests themselves: files put into granules
// as the tests choose, then the sectors written as a raw, JVC, VDK or DMK image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TestDisk {
public:
    static constexpr int kSectorBytes = 256;
    static constexpr int kSectorsPerTrack = 18;
    static constexpr int kGranuleBytes = 9 * kSectorBytes;

    // A freshly formatted disk: every byte FFh (the directory's entries never used, every granule free).
    explicit TestDisk(int tracks = 35, int sides = 1);

    int Tracks() const { return tracks_; }
    int Sides() const { return sides_; }
    int Granules() const { return 2 * (tracks_ - 1); }

    // The 256 bytes of a sector (1 to 18).
    uint8_t* Sector(int side, int track, int sector);
    // The byte of granule `granule` in side `side`'s granule table.
    uint8_t& Table(int side, int granule) { return Sector(side, 17, 2)[granule]; }
    // The 32 bytes of directory entry `index`.
    uint8_t* Entry(int side, int index) { return Sector(side, 17, 3 + index / 8) + (index % 8) * 32; }

    // Puts `bytes` on side `side` as NAME.EXT ("TITLEPGE.MGE") into `granules` in that order (the
    // first free ones from 0 up when empty), with the chain, the last granule's sector count and
    // the last sector's byte count written as Disk BASIC writes them; returns the entry's index.
    int AddFile(const std::string& name, const std::vector<uint8_t>& bytes, std::vector<int> granules = {},
                int side = 0, uint8_t type = 2, uint8_t asciiFlag = 0);

    // The image files.
    std::vector<uint8_t> Raw() const;
    // A JVC header of `header` (sectors a track, sides, size code, first sector, attribute
    // flag, ...) before the sectors.
    std::vector<uint8_t> Jvc(const std::vector<uint8_t>& header) const;
    std::vector<uint8_t> Vdk() const;
    // Each track as the controller writes it: gaps, sync bytes, ID fields and data fields with
    // their CRCs, sectors in the order `interleave` gives (each a sector number). Single density
    // stores each byte twice.
    std::vector<uint8_t> Dmk(bool doubleDensity = true, std::vector<int> interleave = {}) const;

    // The controller's CRC over `bytes` (from FFFFh).
    static uint16_t Crc(const std::vector<uint8_t>& bytes, uint16_t crc = 0xFFFF);

private:
    int tracks_;
    int sides_;
    std::vector<uint8_t> sectors_;  // track by track, the sides of a cylinder one after the other
};
