// machine_binding_test.cpp — the host's seams (INT 10h, display memory, ROM) on the bound machine, and the observer's view of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display_memory.h"
#include "platform/host/machine_binding.h"
#include "platform/rom.h"
#include "platform/video_bios.h"
#include "tandy/tandy_machine.h"
#include "tests/host/bios_call.h"

namespace {

uint8_t Pixel(int x, int y) {
    return static_cast<uint8_t>(CallBios(0x0D00, 0, static_cast<uint16_t>(x), static_cast<uint16_t>(y)).ax & 0xFF);
}

// Keeps what the seams tell it.
struct SeamLog : MachineObserver {
    std::vector<RegisterBlock> calls;    // each call as it was made
    std::vector<RegisterBlock> results;  // and what came back
    std::vector<uint16_t> romReads;
    void VideoBiosCalled(const RegisterBlock& in, RegisterBlock& out) override {
        calls.push_back(in);
        results.push_back(out);
    }
    void RomRead(uint16_t offset) override { romReads.push_back(offset); }
};

TEST(MachineBinding, DisplayMemoryIsTheAdaptersMemoryModulo32K) {
    TandyMachine machine;
    BindMachine(machine);
    WriteDisplayMemory(0x8001, 0x5A);
    EXPECT_EQ(machine.adapter.memory[1], 0x5A);
    EXPECT_EQ(ReadDisplayMemory(1), 0x5A);
    EXPECT_EQ(ReadDisplayMemory(0x8001), 0x5A);
    CallBios(0x0088);
    WriteDisplayMemory(0x2000, 0x3C);
    EXPECT_EQ(Pixel(0, 1), 3);
    EXPECT_EQ(Pixel(1, 1), 12);
}

// The observer is shown the call as it was made, even when the program passes one block for both.
TEST(MachineBinding, TheObserverSeesTheCallAsMadeAndItsResult) {
    TandyMachine machine;
    SeamLog log;
    BindMachine(machine, &log);
    CallBios(0x0009);
    CallBios(0x0C0B, 0, 300, 150);
    RegisterBlock block = {0x0D00, 0, 300, 150, 0, 0, 0, 0};
    CallVideoBios(block, block);
    EXPECT_EQ(block.ax, 0x0D0B);
    ASSERT_EQ(log.calls.size(), 3u);
    EXPECT_EQ(log.calls[2].ax, 0x0D00);
    EXPECT_EQ(log.results[2].ax, 0x0D0B);
    EXPECT_EQ(ReadRomByte(0x0040), machine.rom[0x40]);
    EXPECT_EQ(log.romReads, std::vector<uint16_t>{0x0040});
}

// The seams work on whichever machine was bound last; another machine is left as it was.
TEST(MachineBinding, TheSeamsWorkOnTheMachineBoundLast) {
    TandyMachine first;
    TandyMachine second;
    second.rom = {0x11, 0x22};
    BindMachine(first);
    BindMachine(second);
    CallBios(0x0008);
    WriteDisplayMemory(7, 0x99);
    EXPECT_EQ(second.adapter.mode, 8);
    EXPECT_EQ(second.adapter.memory[7], 0x99);
    EXPECT_EQ(ReadRomByte(1), 0x22);
    EXPECT_EQ(ReadRomByte(2), 0x00);
    EXPECT_EQ(first.adapter.mode, 3);
    EXPECT_EQ(first.adapter.memory[7], 0x07);
    BindMachine(first);
    EXPECT_EQ(ReadRomByte(0), 0xEB);
}

}  // namespace
