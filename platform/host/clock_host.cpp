// clock_host.cpp — the wait on the host: the screen is shown as it stands, then the time passes in short sleeps.
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/host/presenters/present.h"

void ClockWait(uint16_t milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    PresentNow();
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        std::this_thread::sleep_for(left < std::chrono::milliseconds(20) ? left : std::chrono::milliseconds(20));
    }
}
