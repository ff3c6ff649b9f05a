// harness_main.cpp — HARNESS.COM: runs a DOS program under the video recorder and writes its dump.
//
//   HARNESS [/K] dumpfile program [arguments]
//
// /K puts the key K (scan code 25h, code 6Bh) into the BIOS keyboard buffer before the program
// starts, as if it had been typed while the program was busy.
// The program inherits the harness's standard handles, so its console text goes wherever the
// harness's own output was redirected. The dump file (dump_layout.h) holds display memory
// B800:0000-7FFF as the program left it (taken when it set a text mode over a graphics mode, or
// else when it ended), then the trailer: the video record, the exit code and the termination type
// of the program and the BIOS timer ticks (18.2 a second) the run took. The harness ends with the
// program's own exit code, so that a batch file's ERRORLEVEL after it is the program's; its own
// failures end it with 255.
#include <stdint.h>

#include "platform/dos/dos_call.h"
#include "runtime/decimal_digits.h"
#include "tests/crosscheck/harness/video_recorder.h"

namespace {

constexpr uint16_t kTailCount = 0x80;
constexpr uint16_t kTailText = 0x81;

char dumpName[80];
char programName[80];
uint8_t childTail[128];
uint8_t blankFcb[16] = {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, 0, 0, 0};

// The EXEC parameter block: environment (0: a copy of ours), tail, two FCBs, as far pointers.
struct ExecBlock {
    uint16_t environment;
    uint16_t tailOffset, tailSegment;
    uint16_t fcb1Offset, fcb1Segment;
    uint16_t fcb2Offset, fcb2Segment;
} __attribute__((packed)) execBlock;

uint16_t Offset(const void* pointer) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer)); }

uint16_t Segment() {
    uint16_t segment;
    asm("movw %%cs, %w0" : "=r"(segment));
    return segment;
}

uint8_t PspByte(uint16_t offset) {
    uint8_t value;
    asm volatile("movb (%k1), %0" : "=q"(value) : "r"(static_cast<uint32_t>(offset)) : "memory");
    return value;
}

void Write(const char* text) {
    uint16_t length = 0;
    while (text[length] != '\0') ++length;
    DosWriteHandle(2, text, length);
}

void WriteNumber(uint16_t value) {
    uint8_t digits[kDecimalDigitsCapacity];
    const int16_t count = FormatDecimalDigits(value, digits);
    char text[kDecimalDigitsCapacity + 1];
    for (int16_t i = 0; i < count; ++i) text[i] = static_cast<char>(digits[i]);
    text[count] = '\0';
    Write(text);
}

[[noreturn]] void Fail(const char* message, uint16_t code) {
    Write("HARNESS: ");
    Write(message);
    if (code != 0) {
        Write(", DOS error ");
        WriteNumber(code);
    }
    Write("\r\n");
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4CFF)) : "memory");
    __builtin_unreachable();
}

bool stuffKey = false;

// Splits the tail into the dump name, the program name and the rest, which becomes the child's tail.
void ParseTail() {
    const uint16_t length = PspByte(kTailCount);
    uint16_t at = 0;
    auto word = [&](char* into) {
        while (at < length && PspByte(kTailText + at) == ' ') ++at;
        uint16_t n = 0;
        while (at < length && n < 79) {
            const uint8_t byte = PspByte(static_cast<uint16_t>(kTailText + at));
            if (byte == ' ' || byte == 0x0D) break;
            into[n++] = static_cast<char>(byte);
            ++at;
        }
        into[n] = '\0';
        return n;
    };
    word(dumpName);
    if ((dumpName[0] == '/' || dumpName[0] == '-') && (dumpName[1] == 'K' || dumpName[1] == 'k') &&
        dumpName[2] == '\0') {
        stuffKey = true;
        word(dumpName);
    }
    const bool help = dumpName[0] == '/' && dumpName[1] == '?';
    if (help || dumpName[0] == '\0' || word(programName) == 0) {
        Write(
            "Usage: HARNESS [/K] dumpfile program [arguments]\r\n"
            "Runs program with an INT 10h recorder and writes display memory and the palette,\r\n"
            "border and 0Bh calls it made to dumpfile. /K types the key K first.\r\n");
        asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00)) : "memory");
    }
    // The child's tail keeps everything after the program name, its leading blank included.
    uint16_t n = 0;
    while (at < length && n < 126) {
        const uint8_t byte = PspByte(static_cast<uint16_t>(kTailText + at));
        if (byte == 0x0D) break;
        childTail[1 + n++] = byte;
        ++at;
    }
    childTail[0] = static_cast<uint8_t>(n);
    childTail[1 + n] = 0x0D;
}

extern "C" {
__attribute__((used)) uint16_t harnessSavedSp;
__attribute__((used)) uint16_t harnessSavedSs;
__attribute__((used)) uint16_t harnessExecAx;
__attribute__((used)) uint8_t harnessExecCarry;
}

// EXEC (4B00h). DOS 2 loses every register but CS:IP across it, so SS:SP are kept through CS.
uint16_t Exec() {
    const uint16_t segment = Segment();
    execBlock = ExecBlock{0, Offset(childTail), segment, Offset(blankFcb), segment, Offset(blankFcb), segment};
    asm volatile(
        "pushal\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movw %%sp, %%cs:harnessSavedSp\n\t"
        "movw %%ss, %%cs:harnessSavedSs\n\t"
        "pushw %%cs\n\t"
        "popw %%es\n\t"
        "movw $0x4B00, %%ax\n\t"
        "int $0x21\n\t"
        "cli\n\t"
        "movw %%cs:harnessSavedSs, %%ss\n\t"
        "movw %%cs:harnessSavedSp, %%sp\n\t"
        "sti\n\t"
        "movw %%ax, %%cs:harnessExecAx\n\t"
        "setc %%cs:harnessExecCarry\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popal"
        :
        : "d"(Offset(programName)), "b"(Offset(&execBlock))
        : "memory", "cc");
    return harnessExecCarry ? harnessExecAx : 0;
}

// Zeroes display memory so that every run starts from the same screen.
void ZeroDisplayMemory() {
    asm volatile(
        "pushw %%es\n\t"
        "pushw $0xB800\n\t"
        "popw %%es\n\t"
        "xorw %%di, %%di\n\t"
        "xorw %%ax, %%ax\n\t"
        "movw $0x4000, %%cx\n\t"
        "cld\n\t"
        "rep stosw\n\t"
        "popw %%es"
        :
        :
        : "ax", "cx", "di", "memory", "cc");
}

// The BIOS timer tick count at 0040:006Ch.
uint32_t TimerTicks() {
    uint32_t ticks;
    asm volatile("pushw %%es\n\tpushw $0x40\n\tpopw %%es\n\tmovl %%es:0x6C, %0\n\tpopw %%es"
                 : "=r"(ticks)
                 :
                 : "memory");
    return ticks;
}

void WriteDump(uint8_t exitCode, uint8_t terminationType, uint32_t ticks) {
    DumpTrailer trailer = {};
    for (uint16_t i = 0; i < sizeof trailer.magic; ++i) trailer.magic[i] = kDumpMagic[i];
    trailer.video = harnessCopyRecord;
    trailer.exitCode = exitCode;
    trailer.terminationType = terminationType;
    for (uint16_t i = 0; i < 4; ++i) trailer.ticks[i] = static_cast<uint8_t>(ticks >> (8 * i));

    DosRegisters create{0x3C00, 0, 0, Offset(dumpName), 0, 0};
    if (CallDos(create)) Fail("cannot create the dump file", create.ax);
    const uint16_t handle = create.ax;
    const DosWriteResult memory = DosWriteHandle(handle, harnessDisplayCopy, kDumpMemorySize);
    if (memory.failed || memory.ax != kDumpMemorySize) Fail("cannot write the dump file", memory.ax);
    const DosWriteResult tail = DosWriteHandle(handle, &trailer, sizeof trailer);
    if (tail.failed || tail.ax != sizeof trailer) Fail("cannot write the dump file", tail.ax);
    DosRegisters close{0x3E00, handle, 0, 0, 0, 0};
    CallDos(close);
}

}  // namespace

extern "C" [[noreturn]] void PicvueDosStart() {
    ParseTail();
    // Keep this program's 64 KB segment and give the rest back, for the child.
    DosRegisters shrink{0x4A00, 0x1000, 0, 0, 0, 0};
    asm volatile("pushw %%es\n\tpushw %%cs\n\tpopw %%es\n\tint $0x21\n\tpopw %%es"
                 : "+a"(shrink.ax), "+b"(shrink.bx)
                 :
                 : "memory", "cc");

    // Text mode 3, then display memory all zero, before the recorder sees anything.
    uint16_t setMode = 0x0003;
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
                 : "+a"(setMode)
                 :
                 : "memory", "cc", "bx", "cx", "dx", "si", "di");
    ZeroDisplayMemory();

    if (stuffKey) {
        // INT 16h function 05h stores CH = scan code, CL = character code in the keyboard buffer.
        uint16_t store = 0x0500;
        uint16_t key = 0x256B;
        asm volatile("int $0x16" : "+a"(store), "+c"(key) : : "memory", "cc");
        if ((store & 0xFF) != 0) Fail("the keyboard buffer took no key", 0);
    }
    InstallVideoRecorder();
    const uint32_t startTicks = TimerTicks();
    const uint16_t failure = Exec();
    const uint32_t endTicks = TimerTicks();
    if (!VideoRecorderCopied()) VideoRecorderCopyNow();
    RemoveVideoRecorder();
    if (failure != 0) Fail("cannot run the program", failure);

    DosRegisters result{0x4D00, 0, 0, 0, 0, 0};
    CallDos(result);
    WriteDump(static_cast<uint8_t>(result.ax & 0xFF), static_cast<uint8_t>(result.ax >> 8), endTicks - startTicks);
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | (result.ax & 0xFF))) : "memory");
    __builtin_unreachable();
}
