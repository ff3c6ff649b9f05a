// typed_key.h — the bytes of the last key the key wait took, from the terminal or from the window.
#pragma once

#include <string>

// Keeps `bytes` as the last key taken: what the terminal sent for it (an arrow's or a function
// key's whole escape sequence), or the same sequence for the key pressed in the window.
void NoteTypedKey(const std::string& bytes);

// The last key taken, and forgets it (empty when none was noted since).
std::string TakeTypedKey();

// The last key taken, kept (empty when none was noted since the last TakeTypedKey).
const std::string& LastTypedKey();
