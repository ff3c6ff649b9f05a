// served_picture.cpp — the one-file drive's read callback over a PictureSource.
#include "showing/served_picture.h"

#include "showing/served_file.h"

namespace {

ServedFile servedFile;

int32_t ReadSource(void* context, uint64_t offset, uint8_t* buffer, uint16_t count) {
    return static_cast<int32_t>(static_cast<PictureSource*>(context)->Read(offset, buffer, count));
}

}  // namespace

void ServePicture(PictureSource* source) {
    if (source == nullptr) {
        ServeFile(nullptr);
        return;
    }
    servedFile.size = source->Size();
    servedFile.read = ReadSource;
    servedFile.context = source;
    servedFile.readable = true;
    ServeFile(&servedFile);
}
