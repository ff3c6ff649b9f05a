// machine_recorder.h — a test's own emulated Tandy 1000, bound to the host seams, with a record of every use of them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/machine_binding.h"
#include "platform/video_bios.h"
#include "tandy/tandy_machine.h"

namespace picvue::test {

// What a program did to the bound machine through its seams, since the last Clear().
class MachineRecorder : public MachineObserver {
public:
    std::vector<RegisterBlock> calls;  // every CallVideoBios `in`, in order
    int32_t displayReads = 0;
    int32_t displayWrites = 0;
    int32_t highestDisplayOffset = -1;  // of every read and write
    int32_t highestRomOffsetRead = -1;

    void Clear();
    // The calls recorded whose AH is `function`, in order.
    std::vector<RegisterBlock> CallsOf(uint8_t function) const;
    // How many calls recorded have AH `function`.
    int CountOf(uint8_t function) const;

    void VideoBiosCalled(const RegisterBlock& in, RegisterBlock& out) override;
    void DisplayMemoryRead(uint16_t offset) override;
    void DisplayMemoryWritten(uint16_t offset) override;
    void RomRead(uint16_t offset) override;
};

// Puts `machine` into graphics or text mode `mode` as the BIOS's mode set does (display memory
// cleared, power-on palette). A mode the adapter has no layout for is only written into its mode
// byte, the way the toolkit meets a mode it does not know.
void EnterMode(TandyMachine& machine, uint8_t mode);

}  // namespace picvue::test
