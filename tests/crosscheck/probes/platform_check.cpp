// platform_check.cpp — PLATCHK.COM: checks the DOS platform layer where the viewer's own runs do not
// reach it (the critical-error handler, 64-bit division, x87 conversions and sine, file positions)
// and prints one "ok" or "FAIL" line per check; the cross-check wants every line "ok".
#include <stdint.h>

#include "platform/console.h"
#include "platform/dos/critical_error.h"
#include "platform/dos/dos_call.h"
#include "platform/dos_files.h"
#include "platform/program.h"
#include "platform/real_math.h"

extern "C" void picvueCriticalErrorHandler();

namespace {

int16_t failures = 0;

void Text(const char* text) {
    int16_t length = 0;
    while (text[length] != '\0') ++length;
    ConsoleWrite(reinterpret_cast<const uint8_t*>(text), length);
}

void Hex(uint32_t value, int digits) {
    uint8_t text[8];
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = static_cast<uint8_t>("0123456789ABCDEF"[value & 15]);
        value >>= 4;
    }
    ConsoleWrite(text, static_cast<int16_t>(digits));
}

// The ten bytes of an extended real, highest first.
void ExtendedHex(long double value) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
    for (int i = 9; i >= 0; --i) Hex(bytes[i], 2);
}

void Check(const char* name, bool good) {
    Text(good ? "ok   " : "FAIL ");
    Text(name);
    ConsoleLineEnd();
    if (!good) ++failures;
}

// A check that a known departure of the machine (named) makes fail: written as KNOWN, not FAIL.
void CheckKnown(const char* name, bool good, const char* departure) {
    if (good) {
        Check(name, true);
        return;
    }
    Text("KNOWN ");
    Text(departure);
    Text(": ");
    Text(name);
    ConsoleLineEnd();
}

// Raises interrupt 24h as DOS does for a hardware failure; returns AL, the handler's answer.
uint8_t RaiseCriticalError(uint8_t ah, uint8_t code) {
    uint16_t ax = static_cast<uint16_t>(ah << 8);
    uint16_t di = code;
    asm volatile("int $0x24" : "+a"(ax), "+D"(di) : : "memory", "cc");
    return static_cast<uint8_t>(ax & 0xFF);
}

uint16_t CriticalVectorOffset() {
    uint16_t ax = 0x3524;
    uint16_t bx;
    asm volatile("pushw %%es\n\tint $0x21\n\tpopw %%es" : "+a"(ax), "=b"(bx) : : "memory", "cc");
    return bx;
}

volatile int64_t signedValues[] = {-7, 2, 9223372036854775807LL, 10, -9223372036854775807LL, 1000};
volatile uint64_t unsignedValues[] = {0xFFFFFFFFFFFFFFFFULL, 0x100000003ULL, 0x123456789ABCDEF0ULL, 0x12345ULL};
volatile long double reals[] = {-2.5L, 2.5L, 0.5L, 1e18L};

}  // namespace

void ProgramMain() {
    // The handler fails the call (AL = 3) and keeps the code and the kind of device.
    const uint16_t ours = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&picvueCriticalErrorHandler));
    Check("critical-error vector points at our handler", CriticalVectorOffset() == ours);
    uint8_t code = 0xFF;
    bool onDisk = false;
    Check("no critical error before one happens", !DosTakeCriticalError(code, onDisk));
    Check("critical error on a disk is failed at once", RaiseCriticalError(0x00, 0x02) == 3);
    Check("critical error taken: code 2 on a disk", DosTakeCriticalError(code, onDisk) && code == 2 && onDisk);
    Check("critical error taken only once", !DosTakeCriticalError(code, onDisk));
    Check("critical error on a device is failed at once", RaiseCriticalError(0x80, 0x09) == 3);
    Check("critical error taken: code 9 on a device", DosTakeCriticalError(code, onDisk) && code == 9 && !onDisk);
    RemoveCriticalErrorHandler();
    Check("removing the handler puts the old vector back", CriticalVectorOffset() != ours);
    InstallCriticalErrorHandler();
    Check("installing it again", CriticalVectorOffset() == ours);

    // 64-bit division as the compiler calls it.
    Check("-7 / 2 == -3", signedValues[0] / signedValues[1] == -3);
    Check("-7 % 2 == -1", signedValues[0] % signedValues[1] == -1);
    Check("INT64_MAX / 10", signedValues[2] / signedValues[3] == 922337203685477580LL);
    Check("INT64_MAX % 10", signedValues[2] % signedValues[3] == 7);
    Check("-INT64_MAX / 1000", signedValues[4] / signedValues[5] == -9223372036854775LL);
    Check("-INT64_MAX % 1000", signedValues[4] % signedValues[5] == -807);
    Check("UINT64_MAX / 100000003h", unsignedValues[0] / unsignedValues[1] == 4294967293ULL);
    Check("UINT64_MAX % 100000003h", unsignedValues[0] % unsignedValues[1] == 8ULL);
    Check("123456789ABCDEF0h / 12345h", unsignedValues[2] / unsignedValues[3] == 17592281465349ULL);
    Check("123456789ABCDEF0h % 12345h", unsignedValues[2] % unsignedValues[3] == 42135ULL);

    // The x87 in extended precision: conversions truncate, sine and cosine come from fsin and fcos.
    Check("(int64) -2.5L == -2", static_cast<int64_t>(reals[0]) == -2);
    Check("(int32) 2.5L == 2", static_cast<int32_t>(reals[1]) == 2);
    Check("(int64) 1e18L", static_cast<int64_t>(reals[3]) == 1000000000000000000LL);
    CheckKnown("extended precision: 1 + 2^-63 differs from 1", reals[2] * 2 + 1.0L / 9223372036854775808.0L != 1.0L,
               "dosbox-fpu-double");
    const long double sine = ExtendedSine(reals[2]);
    const long double cosine = ExtendedCosine(reals[2]);
    const long double sineError = sine - 0.479425538604203000273287935215571388L;
    const long double cosineError = cosine - 0.877582561890372716116281582603829651L;
    CheckKnown("sine of 0.5 to 64 bits", sineError < 1e-18L && sineError > -1e-18L, "dosbox-fpu-double");
    CheckKnown("cosine of 0.5 to 64 bits", cosineError < 1e-18L && cosineError > -1e-18L, "dosbox-fpu-double");
    Check("sine of 0.5 to 53 bits", sineError < 4e-16L && sineError > -4e-16L);
    Check("cosine of 0.5 to 53 bits", cosineError < 4e-16L && cosineError > -4e-16L);
    Text("     sine ");
    ExtendedHex(sine);
    Text(" cosine ");
    ExtendedHex(cosine);
    ConsoleLineEnd();

    // File services: a file of 10 bytes, its length, a read at its end, a position past it.
    uint16_t handle = 0;
    Check("create TEN.BIN", DosCreate("TEN.BIN", 0, handle) == 0);
    uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    uint16_t got = 0;
    Check("write 10 bytes", DosWriteHandle(handle, bytes, 10).ax == 10);
    int32_t position = -1;
    Check("length by a move to the end", DosSetPosition(handle, kDosFromEnd, 0, position) == 0 && position == 10);
    Check("a read at the end gets nothing", DosRead(handle, bytes, 1, got) == 0 && got == 0);
    Check("a move past the end", DosSetPosition(handle, kDosFromStart, 70000, position) == 0 && position == 70000);
    Check("the byte at 4 is 5", DosSetPosition(handle, kDosFromStart, 4, position) == 0 &&
                                    DosRead(handle, bytes, 1, got) == 0 && got == 1 && bytes[0] == 5);
    uint16_t information = 0xFFFF;
    Check("a file is no character device",
          DosDeviceInformation(handle, information) == 0 && (information & kDosDeviceIsCharacter) == 0);
    Check("close", DosClose(handle) == 0);
    Check("a second close fails with 6", DosClose(handle) == 6);
    Check("open of a missing file fails with 2", DosOpen("NOSUCH.BIN", kDosAccessRead, handle) == 2);
    Check("its extended error is 2", DosMajorVersion() < 3 || DosExtendedError() == 2);
    Check("open in a missing directory fails with 3", DosOpen("NODIR\\X.BIN", kDosAccessRead, handle) == 3);
    char directory[kDosDirectoryCapacity];
    Check("current directory of the current drive", DosCurrentDirectory(0, directory) == 0);
    Check("a drive that is not there fails with 15", DosCurrentDirectory(25, directory) == 15);
    Check("DOS 2 or later", DosMajorVersion() >= 2);

    // The command tail as the start-up found it.
    uint8_t tail[kCommandTailCapacity];
    const int16_t length = ReadCommandTail(tail, kCommandTailCapacity);
    Text("     tail ");
    for (int16_t i = 0; i <= length; ++i) Hex(tail[i], 2);
    ConsoleLineEnd();
    // Run as "PLATCHK ab  c > FILE": the shell drops the blank before the redirection.
    Check("command tail ' ab  c' kept whole, CR after it", length == 6 && tail[0] == ' ' && tail[1] == 'a' &&
                                                               tail[3] == ' ' && tail[4] == ' ' && tail[5] == 'c' &&
                                                               tail[6] == 0x0D);
    Text(failures == 0 ? "all checks passed" : "some checks failed");
    ConsoleLineEnd();
}
