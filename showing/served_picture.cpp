// served_picture.cpp — the one-file drive's read callback over a PictureSource, and the core's steps run on the picture it serves.
#include "showing/served_picture.h"

#include <cstring>

#include "runtime/error_numbers.h"
#include "showing/core_run.h"
#include "showing/served_file.h"

namespace {

ServedFile servedFile;

int32_t ReadSource(void* context, uint64_t offset, uint8_t* buffer, uint16_t count) {
    return static_cast<int32_t>(static_cast<PictureSource*>(context)->Read(offset, buffer, count));
}

// The one-line reason for an error number the core reported while reading `source`.
std::string CoreFailureText(int16_t errorNumber, const PictureSource& source) {
    if (source.ReadErrno() != 0) return std::string("read failed: ") + std::strerror(source.ReadErrno());
    if (errorNumber == kCoreEndedProgram) return "the picture reader gave up";
    return "the picture reader reported error " + std::to_string(errorNumber) + " (" + ErrorText(errorNumber) + ")";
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

int16_t RunCoreStepsServing(PictureSource& source, void (*steps)(void* context), void* context) {
    ServePicture(&source);
    const int16_t failure = RunCoreSteps(steps, context);
    ServePicture(nullptr);
    return failure;
}

bool RunCoreStepsOn(PictureSource& source, void (*steps)(void* context), void* context, std::string& error) {
    const int16_t failure = RunCoreStepsServing(source, steps, context);
    if (failure == 0) return true;
    error = CoreFailureText(failure, source);
    return false;
}
