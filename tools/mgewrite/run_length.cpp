// run_length.cpp — run-length encoding of a value-byte picture into (count, value) pairs.
#include "tools/mgewrite/run_length.h"

std::vector<RunPair> EncodeRunLength(const IndexImage& image) {
    std::vector<RunPair> pairs;
    int i = 0;
    while (i < kImagePixels) {
        const uint8_t value = image.values[i];
        int count = 1;
        while (i + count < kImagePixels && count < 255 && image.values[i + count] == value) ++count;
        pairs.push_back({static_cast<uint8_t>(count), value});
        i += count;
    }
    return pairs;
}
