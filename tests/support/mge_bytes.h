// mge_bytes.h — the bytes of an MGE picture file put together by the tests from its fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An MGE file: its first byte 0, then up to 16 palette bytes (those not given 0), the palette
// type, the compression, up to 32 title bytes (a shorter title ended by 00h), and `data` as given.
std::vector<uint8_t> MgeFileBytes(const std::vector<uint8_t>& palette, uint8_t paletteType, uint8_t compression,
                                  const std::string& title, const std::vector<uint8_t>& data);
