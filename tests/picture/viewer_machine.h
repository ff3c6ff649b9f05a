// viewer_machine.h — the machine of the viewer's and picture reader's tests: a fake DOS over the emulated Tandy 1000.
//
// The video BIOS and display memory are the emulated Tandy's own (the host's seams on this
// machine's TandyMachine), with every use recorded by the machine's MachineRecorder. The other seams are scripted here: DOS
// file services over an in-memory file table (with injectable failures, extended errors, critical
// errors, DOS version, current drive and directories), console capture, a keyboard queue, the
// command tail, and an EndProgram that jumps back to the test.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/machine_binding.h"
#include "platform/video_bios.h"
#include "runtime/byte_string.h"
#include "runtime/failure.h"
#include "showing/core_run.h"
#include "tandy/tandy_machine.h"
#include "tests/support/machine_recorder.h"

namespace fake {

enum class DosCall { Open, Create, Close, Read, SetPosition, DeviceInformation, CurrentDirectory };

struct File {
    std::vector<uint8_t> data;
    bool readOnly = false;
    bool characterDevice = false;
    // Another program holds it open without sharing: every open is denied with extended error 20h.
    bool sharingViolation = false;
};

// The `occurrence`-th call of kind `call` (counting from 1) fails with `code`; it may set the
// extended error and leave a critical error to be taken.
struct Fault {
    DosCall call;
    int occurrence;
    uint16_t code;
    uint16_t extendedError = 0;
    bool critical = false;
    uint8_t criticalCode = 0;
    bool criticalOnDisk = true;
};

struct DosLogEntry {
    DosCall call;
    std::string path;  // Open and Create
    uint8_t access;    // Open
    uint16_t result;
    int32_t offset;  // SetPosition: the offset asked for
    uint64_t tick;   // when, on the clock shared with the BIOS log
};

struct OpenHandle {
    std::string path;
    uint8_t access;
    int32_t position;
};

struct TextCell {
    uint8_t character;
    uint8_t attribute;
};

struct Machine : picvue::test::MachineRecorder {
    // --- DOS ---
    std::map<std::string, File> files;                  // by full path, e.g. "C:\\PIC.MGE"
    std::set<std::string> directories;                  // e.g. "C:\\" and "C:\\PICS"
    uint8_t currentDrive = 2;                           // 0 for A
    std::map<uint8_t, std::string> currentDirectories;  // by drive number (1 for A); missing: fails
    uint8_t dosVersion = 5;
    uint16_t extendedError = 0;
    size_t maxOpenHandles = 15;
    std::vector<Fault> faults;
    std::vector<DosLogEntry> dosLog;
    std::map<uint16_t, OpenHandle> handles;
    uint16_t nextHandle = 5;
    std::map<DosCall, int> callCounts;
    bool criticalPending = false;
    uint8_t criticalCode = 0;
    bool criticalOnDisk = true;

    // --- the emulated Tandy; what its BIOS was asked is the recorder's `calls` ---
    TandyMachine tandy;               // powered on: text mode 3
    std::vector<uint64_t> biosTicks;  // when each BIOS call came
    uint64_t clock = 0;
    int offScreenPlots = 0;  // pixels written outside the mode 8 screen or in another mode
    // The characters written (function 09h) at (row, column) since the screen was last blanked.
    std::map<std::pair<int, int>, TextCell> textCells;

    uint8_t VideoMode() const { return tandy.adapter.mode; }
    // Puts the display into `mode` as a mode set that clears display memory does.
    void EnterMode(uint8_t mode);
    // The pixel at (x, y) of the mode 8 screen, and writing one.
    uint8_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint8_t colour);
    void VideoBiosCalled(const RegisterBlock& in, RegisterBlock& out) override;

    // --- console ---
    std::string console;  // every byte written; a line end is "\n"
    int consoleClears = 0;
    std::vector<uint8_t> modeAtLineEnd;  // the video mode when each line end was written

    // --- keyboard ---
    int pollsBeforeKey = 0;           // polls that find no key before one is there
    bool keyboardInputEnded = false;  // the first poll ends the program
    int keyPolls = 0;
    size_t consoleAtFirstPoll = std::string::npos;
    // The screen as the first poll found it: the picture as shown during the key wait.
    std::vector<uint8_t> pixelsAtFirstPoll;  // row after row, 160 per row
    uint8_t PixelAtFirstPoll(int x, int y) const { return pixelsAtFirstPoll.at(static_cast<size_t>(y * 160 + x)); }

    // --- command tail and the end ---
    std::string commandTail;
    bool ended = false;
    int exitCode = -1;
    bool inRun = false;  // inside RunUntilEnd: EndProgram leaves the run

    // Helpers for setting up and inspecting.
    void AddFile(const std::string& path, std::vector<uint8_t> data, bool readOnly = false);
    int CountCalls(DosCall call) const;
    // The logged calls of one kind, in order.
    std::vector<DosLogEntry> Calls(DosCall call) const;
    // Whether a BIOS call with this AX was recorded.
    bool HasBiosCall(uint16_t ax) const;
    // The 1-based positions of the bytes read so far (each read is set-position then read).
    std::vector<int32_t> PositionsRead() const;
};

// The one machine; Reset() gives a fresh one: drive C: with its root as current directory.
Machine& TheMachine();
void Reset();

// Runs `body` until it ends the program through EndProgram; false when it returned instead.
// `body` must hold no objects with destructors of their own.
template <typename Body>
bool RunUntilEnd(Body&& body);

// Runs ProgramMain until it ends; false when it returned instead (it never should).
bool RunProgram();

// Runs `body` with a trap installed that jumps back; returns the error number raised, or 0
// when `body` returned. `body` must hold no objects with destructors of their own.
template <typename Body>
int16_t ErrorNumberOf(Body&& body);

template <typename Body>
int16_t ErrorNumberOf(Body&& body) {
    return RunCoreBody(body);
}

template <typename Body>
bool RunUntilEnd(Body&& body) {
    TheMachine().inRun = true;
    const bool ended = RunCoreBody(body, CoreTrap::kAsItStands) == kCoreEndedProgram;
    TheMachine().inRun = false;
    return ended;
}

// A ByteString from a std::string (tests only).
ByteString Bytes(const std::string& text);
std::string Text(const ByteString& text);

}  // namespace fake
