// presenter_table.cpp — the table of presenters and the lookup by PICVUE_DISPLAY value.
#include <unistd.h>

#include <cstring>

#include "platform/host/presenters/presenter.h"
#include "platform/host/presenters/presenter_rows.h"
#include "platform/host/presenters/presenter_window.h"

const Presenter* const kPresenters[] = {
    &kNonePresenter, &kPngPresenter, &kTerminalPresenter, &kWindowPresenter, &kDumpPresenter, nullptr,
};

const Presenter* FindPresenter(const char* setting, const char** argument) {
    const char* colon = std::strchr(setting, ':');
    const size_t nameLength = colon != nullptr ? static_cast<size_t>(colon - setting) : std::strlen(setting);
    for (const Presenter* const* rows = kPresenters; *rows != nullptr; ++rows) {
        const Presenter* row = *rows;
        if (std::strlen(row->name) != nameLength || std::strncmp(row->name, setting, nameLength) != 0) continue;
        const bool wantsArgument = row->argument != nullptr;
        const bool hasArgument = colon != nullptr && colon[1] != '\0';
        if (wantsArgument != hasArgument || (!wantsArgument && colon != nullptr)) return nullptr;
        *argument = colon != nullptr ? colon + 1 : setting + nameLength;
        return row;
    }
    return nullptr;
}

const char* AutoPresenterName() {
    if (WindowDisplayReachable()) return "window";
    return isatty(STDOUT_FILENO) != 0 ? "terminal" : "none";
}
