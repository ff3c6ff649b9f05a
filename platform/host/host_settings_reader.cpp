// host_settings_reader.cpp — the host program's settings read from the environment, each checked at once.
#include "platform/host/host_settings_reader.h"

#include <cstdlib>

#include "platform/host/presenters/presenter.h"
#include "platform/host/presenters/terminal/terminal_capability.h"
#include "platform/host/shown_text.h"

namespace {

EnvironmentValue Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? EnvironmentValue(value) : std::nullopt;
}

std::string Text(const char* name) { return Variable(name).value_or(""); }

bool Refuse(std::string& error, const char* name, const std::string& expected, const std::string& value) {
    error = std::string(name) + ": " + expected + ", not '" + ShownText(value) + "'";
    return false;
}

// The presenter table's values, as --help and the error for a bad PICVUE_DISPLAY list them.
std::string PresenterValues() {
    std::string known;
    for (const Presenter* const* row = kPresenters; *row != nullptr; ++row) {
        known += std::string((*row)->name) + ((*row)->argument != nullptr ? std::string(":") + (*row)->argument : "");
        known += ", ";
    }
    return known + "or auto";
}

bool ReadProgramSettings(HostSettings& settings, std::string& error) {
    settings.romPath = Text("PICVUE_ROM");

    const std::string version = Text("PICVUE_DOS_VERSION");
    if (!version.empty()) {
        char* end = nullptr;
        const long major = std::strtol(version.c_str(), &end, 10);
        if (*end != '\0' || major < 1 || major > 255) {
            return Refuse(error, "PICVUE_DOS_VERSION", "expected a number from 1 to 255", version);
        }
        settings.dosVersion = static_cast<uint8_t>(major);
    }

    std::string faultError;
    if (!ParseDosFault(Text("PICVUE_FAULT"), settings.fault, faultError)) {
        error = "PICVUE_FAULT: " + faultError;
        return false;
    }

    const std::string display = Text("PICVUE_DISPLAY");
    const char* argument = nullptr;
    if (!display.empty() && display != "auto") {
        if (FindPresenter(display.c_str(), &argument) == nullptr) {
            error = "PICVUE_DISPLAY: unknown value '" + ShownText(display) + "' (" + PresenterValues() + ")";
            return false;
        }
        settings.display = display;
    }

    const std::string fullscreen = Text("PICVUE_FULLSCREEN");
    if (!fullscreen.empty() && fullscreen != "0" && fullscreen != "1") {
        return Refuse(error, "PICVUE_FULLSCREEN", "expected 0 or 1", fullscreen);
    }
    settings.fullscreen = fullscreen == "1";

    // A window asked for with no display server to open it on.
    if (display == "window" && !EnvironmentNamed(settings.x11Display) && !EnvironmentNamed(settings.waylandDisplay) &&
        !EnvironmentNamed(settings.sdlVideoDriver)) {
        error = "PICVUE_DISPLAY: window needs a display server, and neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }

    const std::string look = Text("PICVUE_LOOK");
    if (!look.empty() && look != "tandy" && look != "native") {
        return Refuse(error, "PICVUE_LOOK", "expected tandy or native", look);
    }
    settings.look = look == "native" ? PictureLook::kNative : PictureLook::kTandy;

    const std::string scale = Text("PICVUE_SCALE");
    if (!scale.empty() && scale != "fit" && scale != "whole") {
        return Refuse(error, "PICVUE_SCALE", "expected fit or whole", scale);
    }
    settings.wholeScale = scale == "whole";

    const std::string pngShape = Text("PICVUE_PNG_SHAPE");
    if (!pngShape.empty() && pngShape != "pixels" && pngShape != "square") {
        return Refuse(error, "PICVUE_PNG_SHAPE", "expected pixels or square", pngShape);
    }
    settings.squarePng = pngShape == "square";

    const std::string slideshow = Text("PICVUE_SLIDESHOW");
    if (!slideshow.empty()) {
        char* end = nullptr;
        const long seconds = std::strtol(slideshow.c_str(), &end, 10);
        if (*end != '\0' || slideshow[0] < '0' || slideshow[0] > '9' || seconds > 3600) {
            return Refuse(error, "PICVUE_SLIDESHOW", "expected a number of seconds from 0 to 3600", slideshow);
        }
        settings.slideshowSeconds = static_cast<int>(seconds);
    }

    const std::string terminal = Text("PICVUE_TERMINAL");
    TerminalGraphics graphics;
    if (!terminal.empty() && !ParseTerminalGraphics(terminal.c_str(), graphics)) {
        return Refuse(error, "PICVUE_TERMINAL", "expected kitty, sixel, truecolor, ansi256 or ansi16", terminal);
    }
    settings.terminal = terminal;
    return true;
}

}  // namespace

bool ReadHostSettings(HostSettings& settings, std::string& error) {
    settings.x11Display = Variable("DISPLAY");
    settings.waylandDisplay = Variable("WAYLAND_DISPLAY");
    settings.sdlVideoDriver = Variable("SDL_VIDEODRIVER");
    settings.term = Variable("TERM");
    settings.termProgram = Variable("TERM_PROGRAM");
    settings.colorTerm = Variable("COLORTERM");
    settings.kittyWindowId = Variable("KITTY_WINDOW_ID");
    settings.tmux = Variable("TMUX");
    return ReadProgramSettings(settings, error);
}
