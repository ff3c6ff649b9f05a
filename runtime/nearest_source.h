// nearest_source.h — nearest-neighbour sampling's one rule: the source pixel under a destination pixel's centre.
#pragma once

#include <stdint.h>

// The source coordinate (0..sourceSize-1) that nearest-neighbour scaling shows at destination
// coordinate `at` (0..destinationSize-1): the source pixel under the centre of destination pixel
// `at`, so a picture scaled and a mirrored one scaled are mirror images. 0 for an empty size.
inline int NearestSource(int at, int destinationSize, int sourceSize) {
    if (destinationSize <= 0 || sourceSize <= 0) return 0;
    const int64_t source = (2LL * at + 1) * sourceSize / (2LL * destinationSize);
    if (source < 0) return 0;
    return source >= sourceSize ? sourceSize - 1 : static_cast<int>(source);
}
