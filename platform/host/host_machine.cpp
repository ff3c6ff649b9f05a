// host_machine.cpp — start-up of the host machine: settings, adapter, presenter and the signal handlers.
#include "platform/host/host_machine.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/dos_files/dos_files_host.h"
#include "platform/host/host_failure.h"
#include "platform/host/host_settings_reader.h"
#include "platform/host/keyboard_host.h"
#include "platform/host/machine_binding.h"
#include "platform/host/output_file.h"
#include "platform/host/presenters/present.h"
#include "platform/host/program_host.h"
#include "platform/host/rom_host.h"
#include "platform/host/shown_text.h"
#include "tandy/tandy_adapter.h"

namespace {

// The name the program was started by, for its error lines.
void TakeProgramName(int argc, char** argv) {
    if (argc > 0) SetHostProgramName(argv[0]);
}

int SettingError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", HostProgramName(), message.c_str());
    return 2;
}

// A terminating signal (or an abort): give the terminal back, then let the signal end the process as usual.
void OnTerminatingSignal(int signalNumber) {
    RestoreKeyboardTerminal();
    PresentEndFromSignal();
    RemoveLiveTemporary();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnTerminatingSignal;
    sigemptyset(&action.sa_mask);
    // SIGABRT too: an abort (an uncaught exception, a failed check) gives the terminal back first.
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) sigaction(signalNumber, &action, nullptr);
}

}  // namespace

int StartHostMachine(int argc, char** argv) {
    HostSettings settings;
    std::string error;
    if (!ReadHostSettings(settings, error)) {
        TakeProgramName(argc, argv);
        return SettingError(error);
    }
    return StartHostMachine(argc, argv, settings);
}

int StartHostMachine(int argc, char** argv, const HostSettings& settings) {
    static TandyMachine machine;  // the one machine this program runs on
    BindMachine(machine);
    TakeProgramName(argc, argv);
    SetCommandArguments(argc, argv);
    if (!SetDriveRoot(".")) return SettingError("cannot resolve the current directory as drive C:");

    if (!settings.romPath.empty()) {
        std::string error;
        if (!LoadRomFile(settings.romPath, error)) {
            return SettingError("PICVUE_ROM: cannot read " + ShownText(settings.romPath) + ": " + error);
        }
    }
    SetDosVersion(settings.dosVersion);
    SetDosFault(settings.fault);
    UseHostSettings(settings);

    const std::string display = settings.display.empty() ? AutoPresenterName() : settings.display;
    const char* argument = nullptr;
    const Presenter* presenter = FindPresenter(display.c_str(), &argument);
    if (presenter == nullptr) return SettingError("PICVUE_DISPLAY: unknown value '" + ShownText(display) + "'");
    SetPresentWholeScale(settings.wholeScale);
    SetPresentFullscreen(settings.fullscreen);
    if (!presenter->start(argument)) return 2;

    TandyAdapter& adapter = BoundMachine().adapter;
    ResetTandyAdapter(adapter);
    StartPresenting(*presenter, adapter);
    InstallSignalHandlers();
    return 0;
}

void PrintHostSettingsHelp() {
    std::printf(
        "Settings (environment):\n"
        "  PICVUE_DISPLAY=PRESENTER  how the screen is shown: one of the presenters below, or auto\n"
        "                           (the default: window when a display server is reachable,\n"
        "                           else terminal when standard output is a terminal, else none)\n"
        "  PICVUE_FULLSCREEN=0|1    1: the window starts full screen (default 0)\n"
        "  PICVUE_SCALE=fit|whole   the window's screen as large as fits (default), or at its largest\n"
        "                           whole-number scale, every pixel the same size (key i switches)\n"
        "  PICVUE_PNG_SHAPE=pixels|square\n"
        "                           png: writes one pixel for each display pixel, their shape in\n"
        "                           pHYs (default), or square pixels at exactly 4:3 (800x600 in mode 8)\n"
        "  PICVUE_LOOK=tandy|native how picvue PATH... shows pictures first (default tandy; Tab switches)\n"
        "  PICVUE_SLIDESHOW=N       picvue PATH... goes on to the next picture every N seconds (0, the\n"
        "                           default: only on a key; key a starts and stops it, every 5 s unless set)\n"
        "  PICVUE_TERMINAL=kitty|sixel|truecolor|ansi256|ansi16\n"
        "                           how the terminal view draws (default: what the terminal has)\n"
        "  PICVUE_ROM=FILE          the bytes of FILE stand for the ROM at FC00h\n"
        "  PICVUE_DOS_VERSION=N     DOS major version reported (default 5)\n"
        "  PICVUE_FAULT=SERVICE[@N]:CODE[:EXTENDED] | SERVICE[@N]:critical:CODE[:device]\n"
        "                           make a DOS file service fail (open, create, close, read, seek,\n"
        "                           device, directory), for tests\n"
        "Presenters:\n");
    for (const Presenter* const* row = kPresenters; *row != nullptr; ++row) {
        std::string name = (*row)->name;
        if ((*row)->argument != nullptr) name += std::string(":") + (*row)->argument;
        std::printf("  %-12s %s\n", name.c_str(), (*row)->summary);
    }
    std::printf("Drive C: is the current directory; A: and B: are empty floppy drives.\n");
}
