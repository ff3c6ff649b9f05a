// zlib_stream.cpp — one libdeflate compressor a level, kept for the process, packing whole buffers.
#include "platform/host/png/zlib_stream.h"

#include <libdeflate.h>

namespace {

// Made when first wanted and kept for the process (each is a few hundred KB).
libdeflate_compressor* Compressor(int level) {
    static libdeflate_compressor* compressors[kHighestZlibStreamLevel + 1] = {};
    libdeflate_compressor*& compressor = compressors[level];
    if (compressor == nullptr) compressor = libdeflate_alloc_compressor(level);
    return compressor;
}

}  // namespace

bool PackZlibStream(const uint8_t* data, size_t length, int level, std::vector<uint8_t>& packed) {
    if (level < kLowestZlibStreamLevel || level > kHighestZlibStreamLevel) return false;
    libdeflate_compressor* compressor = Compressor(level);
    if (compressor == nullptr) return false;
    packed.resize(libdeflate_zlib_compress_bound(compressor, length));
    packed.resize(libdeflate_zlib_compress(compressor, data, length, packed.data(), packed.size()));
    return !packed.empty();
}
