// browse_run.cpp — the browse loop: show, caption, wait for a key, act on it; the video mode put back at the end.
#include "browse/browse_run.h"

#include <chrono>
#include <cstdio>

#include "browse/keys_overlay.h"
#include "browse/picture_list.h"
#include "browse/saved_view.h"
#include "containers/container_listing.h"
#include "graphics/graphics.h"
#include "platform/console.h"
#include "platform/host/host_settings.h"
#include "platform/host/presenters/present.h"
#include "platform/host/presenters/screen_png.h"
#include "platform/host/shown_text.h"
#include "platform/host/typed_key.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "showing/shown_picture.h"

namespace {

// What matters first, as a caption cut at its end still tells it: the number and the look, the
// notes (the Tandy look's refusal, the file just saved), the name, then the title:
// "2/3 [tandy] NAME — TITLE", "2/3 [native] refused by the Tandy look · saved NAME-native.png · NAME
// — TITLE"; "2/3 NAME: REASON" for a picture that cannot be shown.
std::string Caption(const BrowseState& state, const BrowsedPicture& picture, const ShownPicture& shown,
                    const std::string& saved) {
    std::string caption = std::to_string(state.index + 1) + "/" + std::to_string(state.count) + " ";
    if (!shown.shown) return caption + ShownText(picture.ShownName()) + ": " + shown.error;
    caption += "[" + std::string(LookName(shown.look)) + "] ";
    for (const std::string& note : {shown.note, saved}) {
        if (!note.empty()) caption += note + " \xC2\xB7 ";
    }
    caption += ShownText(picture.ShownName());
    if (!shown.title.empty()) caption += " \xE2\x80\x94 " + ShownText(shown.title, false);
    return caption;
}

// A line for the person at the terminal: on standard error unless the view holds the terminal
// (its caption tells it then).
void Tell(const std::string& line) {
    if (!PresentOwnsTerminal()) std::fprintf(stderr, "picvue: %s\n", line.c_str());
}

// The slideshow's pace when PICVUE_SLIDESHOW does not give one.
constexpr int kDefaultSlideshowSeconds = 5;

// Waits for a key; with `slideshowSeconds` above 0, a wait that long with no key is the
// slideshow's step.
BrowseCommand WaitForCommand(int slideshowSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(slideshowSeconds);
    while (!KeyboardTakeKey()) {
        if (slideshowSeconds > 0 && std::chrono::steady_clock::now() >= deadline) return BrowseCommand::kAdvance;
    }
    const std::string key = TakeTypedKey();
    // A key wait that ends with no key read (the window was closed) ends the browse.
    return key.empty() ? BrowseCommand::kQuit : CommandOfKey(key);
}

// Saves the screen as it stands; the answer for the caption.
std::string SaveView(const std::string& path, PictureLook look) {
    std::vector<uint8_t> png;
    std::string saved, error;
    if (!EncodeScreenPngFourByThree(PresentedFrame(), png, error) ||
        !SaveViewPng(path, LookName(look), png, saved, error)) {
        Tell(error);
        return error;
    }
    Tell("saved " + ShownText(saved));
    return "saved " + ShownText(PictureFileName(saved));
}

// Shows a Linux file, or a picture taken out of its container.
ShownPicture ShowPicture(const BrowsedPicture& picture, PictureLook look) {
    if (!picture.contained && picture.error.empty()) return ShowPictureInLook(picture.path, look);
    std::vector<uint8_t> bytes;
    std::string error = picture.error;
    if (error.empty() && ReadContained(*picture.contained, bytes, error))
        return ShowPictureBytesInLook(std::move(bytes), look);
    ShownPicture failed = ShowPictureBytesInLook({}, look);  // the cleared screen of a picture that fails
    failed.shown = false;
    failed.error = error;
    return failed;
}

// Puts the picture up with the frames held, so that only the finished picture is presented: never
// the cleared screen before it, never the picture half drawn.
ShownPicture Show(const BrowsedPicture& picture, PictureLook look) {
    HoldPresenting(true);
    ShownPicture shown = ShowPicture(picture, look);
    HoldPresenting(false);
    return shown;
}

}  // namespace

void RunBrowse(const std::vector<BrowsedPicture>& pictures, PictureLook look, uint8_t exitCode) {
    // The shell's screen is left as it is (the DOS program clears it; the browse draws on the
    // alternate screen or in a window and gives the terminal back as it found it).
    int16_t savedVideoMode = 0;
    GetVideoMode(savedVideoMode);
    BrowseState state;
    state.count = pictures.size();
    state.look = look;
    bool showAgain = true;
    bool bellRung = false;
    int slideshowSeconds = pictures.size() > 1 ? CurrentHostSettings().slideshowSeconds : 0;
    ShownPicture shown;
    for (;;) {
        const BrowsedPicture& picture = pictures[state.index];
        if (showAgain) {
            shown = Show(picture, state.look);
            PresentCaption(Caption(state, picture, shown, ""));
            if (!shown.shown) {
                Tell((picture.contained ? ShownText(picture.contained->DisplayName()) : ShownText(picture.path)) +
                     ": " + shown.error);
            }
            if (!bellRung) {  // as the viewer does before its key wait, once
                const uint8_t bell = 7;
                ConsoleWrite(&bell, 1);
                bellRung = true;
            }
        }
        const BrowseState before = state;
        const BrowseCommand command = WaitForCommand(slideshowSeconds);
        if (ApplyBrowseCommand(command, state)) break;
        showAgain = state.index != before.index || state.look != before.look;
        if (command == BrowseCommand::kKeys) {
            DrawKeysOverlay();
            PresentNow();
            WaitForCommand(0);  // the next key takes the keys away, and does nothing else
            showAgain = true;
        }
        if (command == BrowseCommand::kSlideshow) {
            const int set = CurrentHostSettings().slideshowSeconds;
            slideshowSeconds = slideshowSeconds > 0 ? 0 : (set > 0 ? set : kDefaultSlideshowSeconds);
        }
        if (command == BrowseCommand::kFullscreen) SetPresentFullscreen(!PresentFullscreen());
        if (command == BrowseCommand::kSave) {
            // A picture that could not be shown leaves only a cleared screen: nothing is saved (its
            // caption already says why it is not shown).
            if (shown.shown) {
                PresentCaption(Caption(state, picture, shown, SaveView(picture.SavedBeside(), shown.look)));
            } else {
                Tell(ShownText(picture.ShownName()) + ": not saved: it is not shown");
            }
        }
        if (command == BrowseCommand::kWholeScale) SetPresentWholeScale(!PresentWholeScale());
    }
    PresentCaption("");
    RestoreVideoMode(savedVideoMode);
    EndProgram(exitCode);
}
