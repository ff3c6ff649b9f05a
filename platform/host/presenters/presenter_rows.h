// presenter_rows.h — the presenters that the table lists, each defined in its own presenter_*.cpp.
#pragma once

#include "platform/host/presenters/presenter.h"

extern const Presenter kNonePresenter;
extern const Presenter kPngPresenter;
extern const Presenter kTerminalPresenter;
extern const Presenter kDumpPresenter;
