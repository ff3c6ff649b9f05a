// tandy_machine_test.cpp — the machine as a value: its power-on state, a reset, its ROM, and what its BIOS tells the adapter's watchers.
#include "tandy/tandy_machine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video_bios.h"
#include "tandy/adapter_announcements.h"
#include "tandy/tandy_adapter.h"
#include "tandy/tandy_bios.h"
#include "tests/support/case_name.h"

namespace {

void Call(TandyMachine& machine, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    RegisterBlock block = {ax, bx, cx, dx, 0, 0, 0, 0};
    RunVideoBios(machine.adapter, block, block);
}

// Power-on: text mode 3, register i holding colour i, border 0, the cursor home, every cell a
// blank (20h) in attribute 07h, and the built-in ROM.
void ExpectPoweredOn(const TandyMachine& machine) {
    const TandyAdapter& adapter = machine.adapter;
    EXPECT_EQ(adapter.mode, 3);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(adapter.palette[i], i);
    EXPECT_EQ(adapter.border, 0);
    EXPECT_EQ(adapter.cursorRow, 0);
    EXPECT_EQ(adapter.cursorColumn, 0);
    for (int i = 0; i < kAdapterMemorySize; i += 2) {
        ASSERT_EQ(adapter.memory[i], 0x20) << i;
        ASSERT_EQ(adapter.memory[i + 1], 0x07) << i;
    }
    EXPECT_EQ(machine.rom, BuiltInTandyRom());
}

TEST(TandyMachine, ANewMachineIsPoweredOn) { ExpectPoweredOn(TandyMachine()); }

int modeChanges = 0;

TEST(TandyMachine, AResetSwitchesItOnAgainAndKeepsItsWatchers) {
    TandyMachine machine;
    modeChanges = 0;
    WatchAdapterChanges(
        machine.adapter, [](const TandyAdapter&) { ++modeChanges; }, nullptr);
    Call(machine, 0x0009);
    Call(machine, 0x0C0F, 0, 5, 5);
    Call(machine, 0x1000, 0x0304);
    Call(machine, 0x1001, 0x0600);
    Call(machine, 0x0200, 0, 0, 0x0305);
    machine.rom = {1, 2, 3};
    ResetTandyMachine(machine);
    ExpectPoweredOn(machine);
    Call(machine, 0x0008);
    EXPECT_EQ(modeChanges, 2);
}

// The built-in ROM: a short jump over a text naming the machine, then zeros to the end of 256 bytes.
TEST(TandyMachine, TheBuiltInRomJumpsOverATextNamingTheTandy) {
    const std::vector<uint8_t> rom = BuiltInTandyRom();
    ASSERT_EQ(rom.size(), 256u);
    EXPECT_EQ(rom[0], 0xEB);
    EXPECT_EQ(rom[2], 0x90);
    const size_t landing = 2 + rom[1];  // where the jump lands: just past the text
    ASSERT_LT(landing, rom.size());
    const std::string text(rom.begin() + 3, rom.begin() + static_cast<long>(landing));
    EXPECT_EQ(text.find("Tandy 1000"), 0u) << text;
    EXPECT_EQ(text.find('\0'), std::string::npos);
    for (size_t i = landing; i < rom.size(); ++i) EXPECT_EQ(rom[i], 0) << i;
}

TEST(TandyMachine, RomOffsetsPastTheImageReadZero) {
    TandyMachine machine;
    EXPECT_EQ(ReadMachineRom(machine, 0), 0xEB);
    EXPECT_EQ(ReadMachineRom(machine, 256), 0);
    EXPECT_EQ(ReadMachineRom(machine, 0xFFFF), 0);
    machine.rom = {0x41, 0x42};
    EXPECT_EQ(ReadMachineRom(machine, 1), 0x42);
    EXPECT_EQ(ReadMachineRom(machine, 2), 0);
    machine.rom.assign(0x10000, 0x5A);
    EXPECT_EQ(ReadMachineRom(machine, 0xFFFF), 0x5A);
}

// Machines share nothing but the constant glyphs: what one's BIOS does leaves another alone.
TEST(TandyMachine, TwoMachinesAreIndependent) {
    TandyMachine one;
    TandyMachine other;
    Call(one, 0x0008);
    Call(one, 0x0C0F, 0, 0, 0);
    Call(one, 0x1001, 0x0900);
    EXPECT_EQ(one.adapter.mode, 8);
    ExpectPoweredOn(other);
}

// What each BIOS call tells the watchers: a mode set is announced before (the old screen still
// there) and after; what changes the screen is a display change; reads and refused calls tell nobody.
struct Told {
    int coming = 0;
    int changed = 0;
    int display = 0;
    uint8_t modeWhenComing = 0xFF;
    uint8_t modeWhenChanged = 0xFF;
};
Told told;

struct AnnouncementCase {
    const char* name;
    uint16_t ax, bx, cx, dx;
    int coming, changed, display;
    uint8_t modeWhenComing = 0xFF;  // 0xFF: not told
    uint8_t modeWhenChanged = 0xFF;
};

void PrintTo(const AnnouncementCase& c, std::ostream* out) { *out << c.name; }

class Announcements : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(Announcements, TellTheWatchersWhatChanged) {
    const AnnouncementCase& c = GetParam();
    TandyMachine machine;
    Call(machine, 0x0008);
    told = Told{};
    WatchAdapterChanges(
        machine.adapter,
        [](const TandyAdapter& a) {
            ++told.changed;
            told.modeWhenChanged = a.mode;
        },
        [](const TandyAdapter&) { ++told.display; },
        [](const TandyAdapter& a) {
            ++told.coming;
            told.modeWhenComing = a.mode;
        });
    Call(machine, c.ax, c.bx, c.cx, c.dx);
    EXPECT_EQ(told.coming, c.coming);
    EXPECT_EQ(told.changed, c.changed);
    EXPECT_EQ(told.display, c.display);
    EXPECT_EQ(told.modeWhenComing, c.modeWhenComing);
    EXPECT_EQ(told.modeWhenChanged, c.modeWhenChanged);
}

INSTANTIATE_TEST_SUITE_P(BiosCalls, Announcements,
                         ::testing::Values(AnnouncementCase{"mode set", 0x0009, 0, 0, 0, 1, 1, 0, 8, 9},
                                           AnnouncementCase{"mode set keeping memory", 0x0083, 0, 0, 0, 1, 1, 0, 8, 3},
                                           AnnouncementCase{"mode it does not have", 0x0013, 0, 0, 0, 0, 0, 0},
                                           AnnouncementCase{"pixel", 0x0C05, 0, 3, 4, 0, 0, 1},
                                           AnnouncementCase{"pixel off the screen", 0x0C05, 0, 160, 4, 0, 0, 0},
                                           AnnouncementCase{"pixel read", 0x0D00, 0, 3, 4, 0, 0, 0},
                                           AnnouncementCase{"palette register", 0x1000, 0x0901, 0, 0, 0, 0, 1},
                                           AnnouncementCase{"border", 0x1001, 0x0900, 0, 0, 0, 0, 1},
                                           AnnouncementCase{"palette subfunction it does not have", 0x1002, 0, 0, 0, 0,
                                                            0, 0},
                                           AnnouncementCase{"border by colour select", 0x0B00, 0x0004, 0, 0, 0, 0, 1},
                                           AnnouncementCase{"scroll", 0x0600, 0, 0, 0x184F, 0, 0, 1},
                                           AnnouncementCase{"characters", 0x0941, 0x000F, 1, 0, 0, 0, 1},
                                           AnnouncementCase{"cursor", 0x0200, 0, 0, 0x0101, 0, 0, 0},
                                           AnnouncementCase{"mode query", 0x0F00, 0, 0, 0, 0, 0, 0}),
                         picvue::test::PrintedAsPhrase());

}  // namespace
