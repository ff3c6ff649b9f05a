// browse_run.cpp — the browse loop: show, caption, wait for a key, act on it; the video mode put back at the end.
#include "platform/host/browse/browse_run.h"

#include <cstdio>

#include "graphics/graphics.h"
#include "platform/console.h"
#include "platform/host/browse/picture_list.h"
#include "platform/host/browse/shown_picture.h"
#include "platform/host/typed_key.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace {

// "2/3 NAME — TITLE", or "2/3 NAME: REASON" for a picture that cannot be shown.
std::string Caption(const BrowseState& state, const std::string& path, const ShownPicture& shown) {
    std::string caption = std::to_string(state.index + 1) + "/" + std::to_string(state.count) + " " +
                          PictureFileName(path);
    if (!shown.shown) return caption + ": " + shown.error;
    caption += " [" + std::string(LookName(state.look)) + "]";
    if (!shown.title.empty()) caption += " \xE2\x80\x94 " + shown.title;
    return caption;
}

BrowseCommand WaitForCommand() {
    while (!KeyboardTakeKey()) {
    }
    const std::string key = TakeTypedKey();
    // A key wait that ends with no key read (the window was closed) ends the browse.
    return key.empty() ? BrowseCommand::kQuit : CommandOfKey(key);
}

}  // namespace

void RunBrowse(const std::vector<std::string>& pictures, PictureLook look) {
    ConsoleClear();
    int16_t savedVideoMode = 0;
    GetVideoMode(savedVideoMode);
    BrowseState state;
    state.count = pictures.size();
    state.look = look;
    bool showAgain = true;
    bool bellRung = false;
    for (;;) {
        if (showAgain) {
            const std::string& path = pictures[state.index];
            const ShownPicture shown = ShowPictureInLook(path, state.look);
            const std::string caption = Caption(state, path, shown);
            if (!shown.shown) std::fprintf(stderr, "picvue: %s: %s\n", path.c_str(), shown.error.c_str());
            if (!bellRung) {
                const uint8_t bell = 7;
                ConsoleWrite(&bell, 1);
                bellRung = true;
            }
        }
        const BrowseState before = state;
        const BrowseCommand command = WaitForCommand();
        if (ApplyBrowseCommand(command, state)) break;
        showAgain = state.index != before.index || state.look != before.look;
    }
    RestoreVideoMode(savedVideoMode);
    EndProgram(0);
}
