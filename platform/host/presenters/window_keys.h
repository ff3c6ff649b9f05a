// window_keys.h — the keys pressed in the window as the bytes a terminal sends for them.
#pragma once

#include <SDL.h>

#include <string>

// True for Shift, Ctrl, Alt and the lock keys: they put nothing in a PC's keyboard buffer.
bool IsModifierOnly(SDL_Scancode code);

// The bytes a terminal sends for `key`, so that the window and the terminal speak alike.
std::string TerminalBytesOfKey(const SDL_Keysym& key);
