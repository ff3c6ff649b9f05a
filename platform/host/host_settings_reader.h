// host_settings_reader.h — reading the host program's settings from the environment, each checked at once.
#pragma once

#include <string>

#include "platform/host/host_settings.h"

// Reads every setting and environment fact of HostSettings from the process's environment, the
// only place the host program reads it. A setting that is not set, or set empty, keeps its
// default. A bad value leaves `settings` partly filled, puts one line naming the setting into
// `error` ("PICVUE_FULLSCREEN: expected 0 or 1, not 'yes'") and returns false; the program then
// ends with exit status 2. PICVUE_ROM is only named here: start-up reads the file.
bool ReadHostSettings(HostSettings& settings, std::string& error);
