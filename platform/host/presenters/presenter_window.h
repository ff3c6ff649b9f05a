// presenter_window.h — the window presenter: the emulated screen in a desktop window (SDL2).
#pragma once

#include "platform/host/presenters/presenter.h"

// The "window" row of the presenter table.
extern const Presenter kWindowPresenter;

// True when a display server is named (DISPLAY or WAYLAND_DISPLAY) and SDL's video starts on it;
// `auto` then picks the window.
bool WindowDisplayReachable();
