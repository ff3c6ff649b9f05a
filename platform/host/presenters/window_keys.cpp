// window_keys.cpp — the keys pressed in the window as the bytes a terminal sends for them.
#include "platform/host/presenters/window_keys.h"

bool IsModifierOnly(SDL_Scancode code) {
    // Shift, Ctrl, Alt and the lock keys put nothing in a PC's keyboard buffer.
    return (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) || code == SDL_SCANCODE_CAPSLOCK ||
           code == SDL_SCANCODE_NUMLOCKCLEAR || code == SDL_SCANCODE_SCROLLLOCK || code == SDL_SCANCODE_MODE;
}

// The bytes a terminal sends for the key pressed in the window, so that both speak alike: the
// escape sequences of the arrows and editing keys, the control codes of Esc, Tab, Enter and
// Backspace, and the character of a printable key (Shift giving the upper case of a letter).
std::string TerminalBytesOfKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RIGHT: return "\x1b[C";
        case SDLK_LEFT: return "\x1b[D";
        case SDLK_UP: return "\x1b[A";
        case SDLK_DOWN: return "\x1b[B";
        case SDLK_HOME: return "\x1b[H";
        case SDLK_END: return "\x1b[F";
        case SDLK_PAGEUP: return "\x1b[5~";
        case SDLK_PAGEDOWN: return "\x1b[6~";
        case SDLK_ESCAPE: return "\x1b";
        case SDLK_TAB: return "\t";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "\r";
        case SDLK_BACKSPACE: return "\x7f";
        case SDLK_F1: return "\x1bOP";
        case SDLK_F5: return "\x1b[15~";
        case SDLK_F11: return "\x1b[23~";
        default: break;
    }
    if (key.sym >= 0x20 && key.sym < 0x7F) {
        char c = static_cast<char>(key.sym);
        if ((key.mod & KMOD_SHIFT) != 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return std::string(1, c);
    }
    return "\x1b[?" + std::to_string(key.sym) + "~";  // a key the browse has no use for
}
