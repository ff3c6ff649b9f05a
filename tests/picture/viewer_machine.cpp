// viewer_machine.cpp — the viewer tests' machine: the fake DOS and other scripted seams, and what the BIOS calls show.
#include "tests/picture/viewer_machine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/real_math.h"
#include "runtime/failure.h"

namespace fake {
namespace {

// A new machine, bound to the host's machine seams with itself as their observer.
Machine* FreshMachine() {
    Machine* fresh = new Machine();
    BindMachine(fresh->tandy, fresh);
    return fresh;
}

Machine* machine = FreshMachine();

constexpr uint16_t kInvalidFunction = 1;

std::string ParentOf(const std::string& path) {
    const size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return "";
    if (slash == 2) return path.substr(0, 3);  // "C:\"
    return path.substr(0, slash);
}

// Counts the call and applies the fault planned for it, if any: returns its code or 0.
uint16_t PlannedFault(DosCall call) {
    const int count = ++machine->callCounts[call];
    for (const Fault& fault : machine->faults) {
        if (fault.call != call || fault.occurrence != count) continue;
        if (fault.extendedError != 0) machine->extendedError = fault.extendedError;
        if (fault.critical) {
            machine->criticalPending = true;
            machine->criticalCode = fault.criticalCode;
            machine->criticalOnDisk = fault.criticalOnDisk;
        }
        return fault.code;
    }
    return 0;
}

uint16_t Log(DosCall call, uint16_t result, const std::string& path = "", uint8_t access = 0, int32_t offset = 0) {
    machine->dosLog.push_back({call, path, access, result, offset, ++machine->clock});
    return result;
}

}  // namespace

Machine& TheMachine() { return *machine; }

void Reset() {
    delete machine;
    machine = FreshMachine();
    machine->directories.insert("C:\\");
    machine->currentDirectories[3] = "";
    InstallErrorTrap(nullptr);
}

void Machine::AddFile(const std::string& path, std::vector<uint8_t> data, bool readOnly) {
    File file;
    file.data = std::move(data);
    file.readOnly = readOnly;
    files[path] = std::move(file);
}

int Machine::CountCalls(DosCall call) const {
    int count = 0;
    for (const DosLogEntry& entry : dosLog) count += entry.call == call;
    return count;
}

std::vector<DosLogEntry> Machine::Calls(DosCall call) const {
    std::vector<DosLogEntry> calls;
    for (const DosLogEntry& entry : dosLog) {
        if (entry.call == call) calls.push_back(entry);
    }
    return calls;
}

bool Machine::HasBiosCall(uint16_t ax) const {
    for (const RegisterBlock& block : calls) {
        if (block.ax == ax) return true;
    }
    return false;
}

std::vector<int32_t> Machine::PositionsRead() const {
    std::vector<int32_t> positions;
    for (size_t i = 0; i + 1 < dosLog.size(); ++i) {
        if (dosLog[i].call == DosCall::SetPosition && dosLog[i].access == kDosFromStart &&
            dosLog[i + 1].call == DosCall::Read) {
            positions.push_back(dosLog[i].offset + 1);
        }
    }
    return positions;
}

void Machine::EnterMode(uint8_t mode) { EnterAdapterMode(tandy.adapter, mode, false); }

uint8_t Machine::Pixel(int x, int y) const { return ReadAdapterPixel(tandy.adapter, *FindGraphicsMode(8), x, y); }

void Machine::SetPixel(int x, int y, uint8_t colour) {
    WriteAdapterPixel(tandy.adapter, *FindGraphicsMode(8), x, y, colour);
}

void Machine::VideoBiosCalled(const RegisterBlock& in, RegisterBlock& out) {
    MachineRecorder::VideoBiosCalled(in, out);
    biosTicks.push_back(++clock);
    switch (in.ax >> 8) {
        case 0x06: textCells.clear(); break;
        case 0x09:  // the cursor stays where the character went
            textCells[{tandy.adapter.cursorRow, tandy.adapter.cursorColumn}] = {static_cast<uint8_t>(in.ax),
                                                                                static_cast<uint8_t>(in.bx)};
            break;
        case 0x0C: {
            const int16_t x = static_cast<int16_t>(in.cx), y = static_cast<int16_t>(in.dx);
            if (VideoMode() != 8 || x < 0 || x >= 160 || y < 0 || y >= 200) ++offScreenPlots;
            break;
        }
        default: break;
    }
}

bool RunProgram() {
    return RunUntilEnd([] { ProgramMain(); });
}

ByteString Bytes(const std::string& text) {
    return ByteString(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int16_t>(text.size()));
}

std::string Text(const ByteString& text) {
    return std::string(reinterpret_cast<const char*>(text.chars), static_cast<size_t>(text.length));
}

}  // namespace fake

using fake::DosCall;
using fake::machine;

// --- DOS file services ---

uint16_t DosOpen(const char* fullPath, uint8_t accessMode, uint16_t& handle) {
    const std::string path = fullPath;
    if (uint16_t code = fake::PlannedFault(DosCall::Open)) return fake::Log(DosCall::Open, code, path, accessMode);
    auto found = machine->files.find(path);
    uint16_t result = 0;
    if (found == machine->files.end()) {
        result = machine->directories.count(fake::ParentOf(path)) ? kDosFileNotFound : kDosPathNotFound;
    } else if (found->second.sharingViolation) {
        machine->extendedError = kDosExtendedSharingViolation;
        result = kDosAccessDenied;
    } else if (found->second.readOnly && accessMode != kDosAccessRead) {
        machine->extendedError = 5;
        result = kDosAccessDenied;
    } else if (machine->handles.size() >= machine->maxOpenHandles) {
        result = kDosTooManyOpenFiles;
    } else {
        handle = machine->nextHandle++;
        machine->handles[handle] = {path, accessMode, 0};
    }
    return fake::Log(DosCall::Open, result, path, accessMode);
}

uint16_t DosCreate(const char* fullPath, uint16_t attributes, uint16_t& handle) {
    const std::string path = fullPath;
    if (uint16_t code = fake::PlannedFault(DosCall::Create)) return fake::Log(DosCall::Create, code, path, 0);
    uint16_t result = 0;
    auto found = machine->files.find(path);
    if (!machine->directories.count(fake::ParentOf(path))) {
        result = kDosPathNotFound;
    } else if (found != machine->files.end() && found->second.readOnly) {
        result = kDosAccessDenied;
    } else if (machine->handles.size() >= machine->maxOpenHandles) {
        result = kDosTooManyOpenFiles;
    } else {
        machine->files[path] = fake::File{};
        machine->files[path].readOnly = (attributes & 1) != 0;
        handle = machine->nextHandle++;
        machine->handles[handle] = {path, kDosAccessReadWrite, 0};
    }
    return fake::Log(DosCall::Create, result, path, 0);
}

uint16_t DosClose(uint16_t handle) {
    if (uint16_t code = fake::PlannedFault(DosCall::Close)) return fake::Log(DosCall::Close, code);
    if (!machine->handles.erase(handle)) return fake::Log(DosCall::Close, kDosInvalidHandle);
    return fake::Log(DosCall::Close, 0);
}

uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& got) {
    if (uint16_t code = fake::PlannedFault(DosCall::Read)) return fake::Log(DosCall::Read, code);
    auto open = machine->handles.find(handle);
    if (open == machine->handles.end()) return fake::Log(DosCall::Read, kDosInvalidHandle);
    if (open->second.access == kDosAccessWrite) return fake::Log(DosCall::Read, kDosAccessDenied);
    const std::vector<uint8_t>& data = machine->files[open->second.path].data;
    got = 0;
    while (got < count && open->second.position >= 0 && static_cast<size_t>(open->second.position) < data.size()) {
        buffer[got++] = data[static_cast<size_t>(open->second.position++)];
    }
    return fake::Log(DosCall::Read, 0);
}

uint16_t DosSetPosition(uint16_t handle, uint8_t origin, int32_t offset, int32_t& position) {
    if (uint16_t code = fake::PlannedFault(DosCall::SetPosition))
        return fake::Log(DosCall::SetPosition, code, "", origin, offset);
    auto open = machine->handles.find(handle);
    if (open == machine->handles.end()) return fake::Log(DosCall::SetPosition, kDosInvalidHandle);
    const int64_t size = static_cast<int64_t>(machine->files[open->second.path].data.size());
    int64_t base = 0;
    if (origin == kDosFromCurrent) base = open->second.position;
    else if (origin == kDosFromEnd) base = size;
    else if (origin != kDosFromStart) return fake::Log(DosCall::SetPosition, fake::kInvalidFunction);
    const int64_t target = base + offset;
    if (target < 0 || target > INT32_MAX) return fake::Log(DosCall::SetPosition, fake::kInvalidFunction);
    open->second.position = static_cast<int32_t>(target);
    position = open->second.position;
    return fake::Log(DosCall::SetPosition, 0, "", origin, offset);
}

uint16_t DosDeviceInformation(uint16_t handle, uint16_t& information) {
    if (uint16_t code = fake::PlannedFault(DosCall::DeviceInformation))
        return fake::Log(DosCall::DeviceInformation, code);
    auto open = machine->handles.find(handle);
    if (open == machine->handles.end()) return fake::Log(DosCall::DeviceInformation, kDosInvalidHandle);
    const fake::File& file = machine->files[open->second.path];
    information = file.characterDevice ? kDosDeviceIsCharacter : static_cast<uint16_t>(open->second.path[0] - 'A');
    return fake::Log(DosCall::DeviceInformation, 0);
}

uint8_t DosCurrentDrive() { return machine->currentDrive; }

uint16_t DosCurrentDirectory(uint8_t drive, char* buffer) {
    if (uint16_t code = fake::PlannedFault(DosCall::CurrentDirectory))
        return fake::Log(DosCall::CurrentDirectory, code);
    const uint8_t number = drive == 0 ? static_cast<uint8_t>(machine->currentDrive + 1) : drive;
    auto found = machine->currentDirectories.find(number);
    if (found == machine->currentDirectories.end()) return fake::Log(DosCall::CurrentDirectory, kDosInvalidDrive);
    std::snprintf(buffer, kDosDirectoryCapacity, "%s", found->second.c_str());
    return fake::Log(DosCall::CurrentDirectory, 0);
}

uint8_t DosMajorVersion() { return machine->dosVersion; }

uint16_t DosExtendedError() { return machine->extendedError; }

bool DosTakeCriticalError(uint8_t& code, bool& onDisk) {
    if (!machine->criticalPending) return false;
    machine->criticalPending = false;
    code = machine->criticalCode;
    onDisk = machine->criticalOnDisk;
    return true;
}

// --- console, keyboard, program ---

void ConsoleClear() { ++machine->consoleClears; }

void ConsoleWrite(const uint8_t* text, int16_t length) {
    machine->console.append(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

void ConsoleLineEnd() {
    machine->console += '\n';
    machine->modeAtLineEnd.push_back(machine->VideoMode());
}

bool KeyboardTakeKey() {
    if (machine->keyPolls++ == 0) {
        machine->consoleAtFirstPoll = machine->console.size();
        machine->pixelsAtFirstPoll.clear();
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 160; ++x) machine->pixelsAtFirstPoll.push_back(machine->Pixel(x, y));
        }
    }
    if (machine->keyboardInputEnded) EndProgram(0);
    if (machine->pollsBeforeKey > 0) {
        --machine->pollsBeforeKey;
        return false;
    }
    return true;
}

int16_t ReadCommandTail(uint8_t* buffer, int16_t capacity) {
    const std::string& tail = machine->commandTail;
    int16_t count = 0;
    while (count + 1 < capacity && static_cast<size_t>(count) < tail.size()) {
        buffer[count] = static_cast<uint8_t>(tail[static_cast<size_t>(count)]);
        ++count;
    }
    buffer[count] = 0x0D;
    return count;
}

void EndProgram(uint8_t exitCode) {
    machine->handles.clear();  // DOS closes every open file
    machine->ended = true;
    machine->exitCode = exitCode;
    if (!machine->inRun) {
        std::fprintf(stderr, "EndProgram(%d) outside a program run\n", exitCode);
        std::abort();
    }
    LeaveCoreSteps(kCoreEndedProgram);
    std::abort();  // not reached
}

// --- sines and cosines, which the toolkit links but the viewer never reaches ---

long double ExtendedSine(long double radians) { return std::sin(radians); }
long double ExtendedCosine(long double radians) { return std::cos(radians); }
