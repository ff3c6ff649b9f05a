// typed_key.cpp — the one place that keeps the last key's bytes for the host front end.
#include "platform/host/typed_key.h"

namespace {

std::string& LastKey() {
    static std::string bytes;
    return bytes;
}

}  // namespace

void NoteTypedKey(const std::string& bytes) { LastKey() = bytes; }

std::string TakeTypedKey() {
    std::string bytes;
    bytes.swap(LastKey());
    return bytes;
}

const std::string& LastTypedKey() { return LastKey(); }
