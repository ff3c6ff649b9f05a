// native_look.cpp — the native look's expansion (native_expansion.h) over a picture file's window, as an image.
#include "showing/native_look.h"

#include <cerrno>
#include <cstring>

#include "picture/mge_layout.h"

namespace {

// The source's window as the expansion's bytes in memory.
const uint8_t* SourceSpan(void* context, uint64_t offset, size_t& available) {
    return static_cast<PictureSource*>(context)->Span(offset, available);
}

}  // namespace

std::array<uint32_t, 16> NativePaletteColours(Monitor monitor, const std::array<uint8_t, 16>& paletteBytes) {
    std::array<uint32_t, 16> colours{};
    NativeColours(monitor, paletteBytes.data(), colours.data());
    return colours;
}

bool RenderNativeLook(PictureSource& source, const PictureFacts& facts, Monitor monitor, PictureImage& image,
                      std::string& error, std::string& warning) {
    image.width = kNativeWidth;
    image.height = kNativeHeight;
    image.pixelWidth = 5;
    image.pixelHeight = 6;
    // The data bytes are the pixels (and room for a short run's store).
    image.packed.assign(kDataBytes + kDataSlack, 0);
    uint8_t* data = image.packed.data();
    const NativeBytes bytes{SourceSpan, &source, source.Size()};

    bool read = true;
    if (facts.compression == 0) {
        read = ExpandNativeRuns(bytes, data, image.bytesUsed.data());
        image.bytesKnown = true;
    } else {
        // An uncompressed picture: its 32000 data bytes as they stand from position 52.
        const int32_t got = CopyNativeDataBytes(bytes, data);
        read = got >= 0;
        if (read && got < kDataBytes) {
            warning = "uncompressed picture data ends after " + std::to_string(got) +
                      " of 32000 bytes; the rest is left 0";
        }
    }
    image.packed.resize(kDataBytes);
    if (!read) {
        error = std::string("read failed: ") + std::strerror(source.ReadErrno() != 0 ? source.ReadErrno() : EIO);
        return false;
    }
    image.rgb = NativePaletteColours(monitor, facts.palette);
    return true;
}
