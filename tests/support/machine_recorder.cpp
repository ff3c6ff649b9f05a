// machine_recorder.cpp — the record of a test machine's seam uses, and putting it into a mode.
#include "tests/support/machine_recorder.h"

namespace picvue::test {

void MachineRecorder::Clear() {
    calls.clear();
    displayReads = 0;
    displayWrites = 0;
    highestDisplayOffset = -1;
    highestRomOffsetRead = -1;
}

std::vector<RegisterBlock> MachineRecorder::CallsOf(uint8_t function) const {
    std::vector<RegisterBlock> found;
    for (const RegisterBlock& call : calls) {
        if ((call.ax >> 8) == function) found.push_back(call);
    }
    return found;
}

int MachineRecorder::CountOf(uint8_t function) const {
    int count = 0;
    for (const RegisterBlock& call : calls) count += (call.ax >> 8) == function;
    return count;
}

void MachineRecorder::VideoBiosCalled(const RegisterBlock& in, RegisterBlock&) { calls.push_back(in); }

void MachineRecorder::DisplayMemoryRead(uint16_t offset) {
    ++displayReads;
    if (offset > highestDisplayOffset) highestDisplayOffset = offset;
}

void MachineRecorder::DisplayMemoryWritten(uint16_t offset) {
    ++displayWrites;
    if (offset > highestDisplayOffset) highestDisplayOffset = offset;
}

void MachineRecorder::RomRead(uint16_t offset) {
    if (offset > highestRomOffsetRead) highestRomOffsetRead = offset;
}

void EnterMode(TandyMachine& machine, uint8_t mode) {
    if (!EnterAdapterMode(machine.adapter, mode, false)) machine.adapter.mode = mode;
}

}  // namespace picvue::test
