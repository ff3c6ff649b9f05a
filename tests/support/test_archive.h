// test_archive.h — archives made by the tests themselves, through libarchive's writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestMember {
    std::string name;
    std::vector<uint8_t> bytes;
};

// An archive of `members` in `kind`: "zip", "tar", "tar.gz", "7z", or "gz" (the first member's
// bytes compressed alone). `passphrase` encrypts a zip's members.
std::vector<uint8_t> MakeArchive(const std::string& kind, const std::vector<TestMember>& members,
                                 const std::string& passphrase = "");
