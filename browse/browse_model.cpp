// browse_model.cpp — key sequences to browse commands, and the commands applied to the browse state.
#include "browse/browse_model.h"


namespace {

struct KeyRow {
    const char* bytes;
    BrowseCommand command;
};

// Arrows and the editing keys come as CSI or SS3 sequences, in the forms xterm and the Linux
// console send.
constexpr KeyRow kKeys[] = {
    {"\x1b[C", BrowseCommand::kNext},
    {"\x1bOC", BrowseCommand::kNext},
    {"\x1b[B", BrowseCommand::kNext},
    {"\x1bOB", BrowseCommand::kNext},
    {"\x1b[6~", BrowseCommand::kNext},
    {" ", BrowseCommand::kNext},
    {"\r", BrowseCommand::kNext},
    {"\n", BrowseCommand::kNext},
    {"n", BrowseCommand::kNext},
    {"\x1b[D", BrowseCommand::kPrevious},
    {"\x1bOD", BrowseCommand::kPrevious},
    {"\x1b[A", BrowseCommand::kPrevious},
    {"\x1bOA", BrowseCommand::kPrevious},
    {"\x1b[5~", BrowseCommand::kPrevious},
    {"\x7f", BrowseCommand::kPrevious},
    {"\b", BrowseCommand::kPrevious},
    {"p", BrowseCommand::kPrevious},
    {"\x1b[H", BrowseCommand::kFirst},
    {"\x1bOH", BrowseCommand::kFirst},
    {"\x1b[1~", BrowseCommand::kFirst},
    {"\x1b[7~", BrowseCommand::kFirst},
    {"g", BrowseCommand::kFirst},
    {"\x1b[F", BrowseCommand::kLast},
    {"\x1bOF", BrowseCommand::kLast},
    {"\x1b[4~", BrowseCommand::kLast},
    {"\x1b[8~", BrowseCommand::kLast},
    {"G", BrowseCommand::kLast},
    {"q", BrowseCommand::kQuit},
    {"Q", BrowseCommand::kQuit},
    {"\x1b", BrowseCommand::kQuit},
    {"\t", BrowseCommand::kLook},
    {"l", BrowseCommand::kLook},
    {"s", BrowseCommand::kSave},
    {"i", BrowseCommand::kWholeScale},
    {"f", BrowseCommand::kFullscreen},
    {"\x1b[23~", BrowseCommand::kFullscreen},
    {"?", BrowseCommand::kKeys},
    {"\x1bOP", BrowseCommand::kKeys},
    {"\x1b[11~", BrowseCommand::kKeys},
    {"a", BrowseCommand::kSlideshow},
    {"\x1b[15~", BrowseCommand::kSlideshow},
};

}  // namespace

const char* LookName(PictureLook look) { return look == PictureLook::kNative ? "native" : "tandy"; }

BrowseCommand CommandOfKey(const std::string& bytes) {
    for (const KeyRow& row : kKeys) {
        if (bytes == row.bytes) return row.command;
    }
    return BrowseCommand::kNone;
}

bool ApplyBrowseCommand(BrowseCommand command, BrowseState& state) {
    switch (command) {
        case BrowseCommand::kLook:
            state.look = state.look == PictureLook::kTandy ? PictureLook::kNative : PictureLook::kTandy;
            return false;
        case BrowseCommand::kSave:
        case BrowseCommand::kWholeScale:
        case BrowseCommand::kFullscreen:
        case BrowseCommand::kKeys:
        case BrowseCommand::kSlideshow: return false;
        case BrowseCommand::kAdvance:
            state.index = state.count == 0 ? 0 : (state.index + 1) % state.count;
            return false;
        default: break;
    }
    if (state.count <= 1) return true;
    switch (command) {
        case BrowseCommand::kNext:
            if (state.index + 1 < state.count) ++state.index;
            return false;
        case BrowseCommand::kPrevious:
            if (state.index > 0) --state.index;
            return false;
        case BrowseCommand::kFirst: state.index = 0; return false;
        case BrowseCommand::kLast: state.index = state.count - 1; return false;
        case BrowseCommand::kQuit: return true;
        default: return false;
    }
}
