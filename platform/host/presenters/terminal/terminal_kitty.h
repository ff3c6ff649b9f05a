// terminal_kitty.h — the kitty graphics protocol: a picture of exact pixels sent as escape sequences.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The query that a terminal with the kitty graphics protocol answers with "\e_Gi=31;OK\e\\".
inline constexpr char kKittyQuery[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";

// Base64 of `length` bytes (the standard alphabet, '=' padded), appended to `out`.
void AppendBase64(std::string& out, const uint8_t* bytes, size_t length);

// Appends the escapes that show `colours` (width x height colour numbers, row after row, each shown
// as `monitor` says, 0xRRGGBB) as 24-bit RGB image `imageId` at the cursor, replacing an earlier
// image of that id: transmit and display (a=T), the pixels zlib-compressed (o=z), the cursor left
// where it is (C=1), the terminal's answers suppressed (q=2), the base64 data in chunks of 4096
// bytes (m=1 on all but the last).
void EncodeKittyImage(const std::vector<uint8_t>& colours, int width, int height, uint32_t imageId,
                      const std::array<uint32_t, 16>& monitor, std::string& out);

// Appends the escape that deletes image `imageId` and frees its data.
void EncodeKittyDelete(uint32_t imageId, std::string& out);
