// terminal_capability.cpp — the terminal view's choice of drawing from the environment and the query answers.
#include "platform/host/presenters/terminal/terminal_capability.h"

#include <cstring>
#include <string_view>

#include "platform/host/host_settings.h"

namespace {

bool Is(const char* value, std::string_view wanted) { return value != nullptr && wanted == value; }

bool StartsWith(const char* value, std::string_view start) {
    return value != nullptr && std::string_view(value).substr(0, start.size()) == start;
}

bool EndsWith(const char* value, std::string_view end) {
    if (value == nullptr) return false;
    const std::string_view text(value);
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool InsideTmux(const TerminalEnvironment& environment) {
    return environment.tmux != nullptr && environment.tmux[0] != '\0';
}

bool ColorTermSays24Bit(const TerminalEnvironment& environment) {
    return Is(environment.colorTerm, "truecolor") || Is(environment.colorTerm, "24bit");
}

// A terminal that names itself so in its XTVERSION answer and takes 24-bit colour.
bool VersionTakes24Bit(const std::string& version) {
    for (const std::string_view name : {"tmux ", "kitty(", "foot(", "WezTerm ", "iTerm2 "}) {
        if (version.compare(0, name.size(), name) == 0) return true;
    }
    return false;
}

bool KnownKittyTerminal(const TerminalEnvironment& environment) {
    if (InsideTmux(environment)) return false;
    return (environment.kittyWindowId != nullptr && environment.kittyWindowId[0] != '\0') ||
           Is(environment.term, "xterm-kitty") || StartsWith(environment.termProgram, "WezTerm") ||
           Is(environment.termProgram, "ghostty");
}

}  // namespace

TerminalEnvironment ReadTerminalEnvironment() {
    TerminalEnvironment environment;
    const HostSettings& settings = CurrentHostSettings();
    environment.picvueTerminal = settings.terminal.empty() ? nullptr : settings.terminal.c_str();
    environment.term = EnvironmentText(settings.term);
    environment.termProgram = EnvironmentText(settings.termProgram);
    environment.colorTerm = EnvironmentText(settings.colorTerm);
    environment.kittyWindowId = EnvironmentText(settings.kittyWindowId);
    environment.tmux = EnvironmentText(settings.tmux);
    return environment;
}

bool ParseTerminalGraphics(const char* name, TerminalGraphics& graphics) {
    static constexpr TerminalGraphics kAll[] = {TerminalGraphics::kKitty, TerminalGraphics::kSixel,
                                                TerminalGraphics::kTruecolor, TerminalGraphics::kAnsi256,
                                                TerminalGraphics::kAnsi16};
    if (name == nullptr) return false;
    for (const TerminalGraphics candidate : kAll) {
        if (std::strcmp(name, TerminalGraphicsName(candidate)) == 0) {
            graphics = candidate;
            return true;
        }
    }
    return false;
}

const char* TerminalGraphicsName(TerminalGraphics graphics) {
    switch (graphics) {
        case TerminalGraphics::kKitty: return "kitty";
        case TerminalGraphics::kSixel: return "sixel";
        case TerminalGraphics::kTruecolor: return "truecolor";
        case TerminalGraphics::kAnsi16: return "ansi16";
        case TerminalGraphics::kAnsi256: return "ansi256";
    }
    return "ansi16";
}

bool ShouldProbeTerminal(const TerminalEnvironment& environment) {
    TerminalGraphics named;
    if (ParseTerminalGraphics(environment.picvueTerminal, named)) return false;
    // The Linux console has no image protocol and would show the queries as text.
    if (Is(environment.term, "linux") || Is(environment.term, "dumb")) return false;
    if (InsideTmux(environment)) return !ColorTermSays24Bit(environment);
    return !KnownKittyTerminal(environment);
}

bool ShouldAskForImages(const TerminalEnvironment& environment) { return !InsideTmux(environment); }

TerminalGraphics ChooseTerminalGraphics(const TerminalEnvironment& environment, const TerminalAnswers& answers) {
    TerminalGraphics named;
    if (ParseTerminalGraphics(environment.picvueTerminal, named)) return named;
    if (KnownKittyTerminal(environment)) return TerminalGraphics::kKitty;
    if (!InsideTmux(environment)) {
        if (answers.kitty) return TerminalGraphics::kKitty;
        if (answers.sixel) return TerminalGraphics::kSixel;
    }
    if (ColorTermSays24Bit(environment) || VersionTakes24Bit(answers.version)) return TerminalGraphics::kTruecolor;
    if (EndsWith(environment.term, "256color")) return TerminalGraphics::kAnsi256;
    return TerminalGraphics::kAnsi16;
}

TerminalAnswers ParseTerminalAnswers(const char* bytes, size_t length) {
    TerminalAnswers answers;
    const std::string_view text(bytes, length);
    // The kitty answer: ESC _ G i=31 ; OK ESC \ (an error answer names the failure instead).
    size_t at = 0;
    while ((at = text.find("\x1b_G", at)) != std::string_view::npos) {
        const size_t end = text.find("\x1b\\", at);
        if (end == std::string_view::npos) break;
        const std::string_view body = text.substr(at + 3, end - at - 3);
        if (body.find("i=31") != std::string_view::npos && body.find(";OK") != std::string_view::npos) {
            answers.kitty = true;
        }
        at = end + 2;
    }
    // XTVERSION: DCS > | text ST.
    const size_t version = text.find("\x1bP>|");
    if (version != std::string_view::npos) {
        const size_t end = text.find("\x1b\\", version);
        if (end != std::string_view::npos) answers.version = std::string(text.substr(version + 4, end - version - 4));
    }
    // DA1: ESC [ ? p1 ; p2 ; ... c, sixel graphics being attribute 4.
    at = 0;
    while ((at = text.find("\x1b[?", at)) != std::string_view::npos) {
        size_t end = at + 3;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) ++end;
        if (end < text.size() && text[end] == 'c') {
            answers.complete = true;
            std::string_view parameters = text.substr(at + 3, end - at - 3);
            while (!parameters.empty()) {
                const size_t semicolon = parameters.find(';');
                if (parameters.substr(0, semicolon) == "4") answers.sixel = true;
                if (semicolon == std::string_view::npos) break;
                parameters.remove_prefix(semicolon + 1);
            }
        }
        at = end;
    }
    return answers;
}
