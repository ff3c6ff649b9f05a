// adapter_announcements.cpp — the emulated adapter's change announcements in the converter: no
// presenter watches the screen, the converter reads the adapter's state once the picture is drawn.
//
// Defining them here keeps the host library's presenter table (and with it every presenter and the
// window system's libraries) out of mgeconv.
#include "platform/host/presenter.h"

void AnnounceDisplayChange(TandyAdapter& adapter) { ++adapter.changes; }

void AnnounceModeChange(TandyAdapter& adapter) { ++adapter.changes; }
