// video_recorder.cpp — the INT 10h hook of the cross-check harness and the copy it takes.
#include "tests/crosscheck/harness/video_recorder.h"

#include "platform/dos/dos_call.h"

extern "C" {
__attribute__((used)) uint8_t harnessDisplayCopy[kDumpMemorySize];
__attribute__((used)) VideoRecord harnessCopyRecord;
__attribute__((used)) VideoRecord harnessLiveRecord;
__attribute__((used)) uint8_t harnessCopied = 0;
// The old INT 10h vector: offset, then segment, as a far jump takes it.
__attribute__((used)) uint16_t harnessOldVideoVector[2] = {0, 0};
void harnessVideoHook();
void harnessTakeCopy();
}

// Every field is addressed through CS (this program's segment): the hook runs with the program
// under test's DS. Offsets: palette 0, paletteSet 16, border 32, borderSet 33, backgroundCalls 34, modeBitCorrections 35,
// lastBackgroundBx 36, mode 38, reason 39.
asm(".code16\n"
    "\t.section .text.harnessVideoHook,\"ax\"\n"
    "\t.globl harnessVideoHook\n"
    "harnessVideoHook:\n"
    "\tpushfw\n"
    "\tcmpw $0x1000, %ax\n"
    "\tjne 1f\n"
    "\tpushw %si\n"
    "\tmovzbw %bl, %si\n"
    "\tandw $15, %si\n"
    "\tmovb %bh, %cs:harnessLiveRecord(%si)\n"
    "\tmovb $1, %cs:harnessLiveRecord+16(%si)\n"
    "\tpopw %si\n"
    "\tjmp 9f\n"
    "1:\tcmpw $0x1001, %ax\n"
    "\tjne 2f\n"
    "\tmovb %bh, %cs:harnessLiveRecord+32\n"
    "\tandb $15, %cs:harnessLiveRecord+32\n"
    "\tmovb $1, %cs:harnessLiveRecord+33\n"
    "\tjmp 9f\n"
    "2:\tcmpb $0x0B, %ah\n"
    "\tjne 3f\n"
    "\tcmpb $255, %cs:harnessLiveRecord+34\n"
    "\tje 21f\n"
    "\tincb %cs:harnessLiveRecord+34\n"
    "21:\tmovw %bx, %cs:harnessLiveRecord+36\n"
    "\ttestb %bh, %bh\n"
    "\tjnz 9f\n"
    "\tmovb %bl, %cs:harnessLiveRecord+32\n"
    "\tandb $15, %cs:harnessLiveRecord+32\n"
    "\tmovb $1, %cs:harnessLiveRecord+33\n"
    "\tjmp 9f\n"
    "3:\tcmpb $0x0F, %ah\n"
    "\tjne 7f\n"
    // 0Fh: the machine reports the mode without the keep-memory bit, as the Tandy BIOS does;
    // DOSBox leaves bit 7 of the last mode set in AL. Each correction is counted.
    "\tpopfw\n"
    "\tpushfw\n"
    "\tlcallw *%cs:harnessOldVideoVector\n"
    "\ttestb $0x80, %al\n"
    "\tjz 71f\n"
    "\tandb $0x7F, %al\n"
    "\tcmpb $255, %cs:harnessLiveRecord+35\n"
    "\tje 71f\n"
    "\tincb %cs:harnessLiveRecord+35\n"
    "71:\tiretw\n"
    "7:\ttestb %ah, %ah\n"
    "\tjnz 9f\n"
    // A mode set: copy when a text mode replaces a graphics mode (4 to 6, 8 to 10), the first time only.
    "\tcmpb $0, %cs:harnessCopied\n"
    "\tjne 5f\n"
    "\tpushw %ax\n"
    "\tandb $0x7F, %al\n"
    "\tcmpb $4, %al\n"
    "\tjb 31f\n"
    "\tcmpb $6, %al\n"
    "\tjbe 4f\n"
    "\tcmpb $8, %al\n"
    "\tjb 31f\n"
    "\tcmpb $10, %al\n"
    "\tjbe 4f\n"
    "31:\tpushw %ds\n"
    "\tpushw $0x40\n"
    "\tpopw %ds\n"
    "\tmovb 0x49, %al\n"
    "\tpopw %ds\n"
    "\tandb $0x7F, %al\n"
    "\tcmpb $4, %al\n"
    "\tjb 4f\n"
    "\tcmpb $6, %al\n"
    "\tjbe 32f\n"
    "\tcmpb $8, %al\n"
    "\tjb 4f\n"
    "\tcmpb $10, %al\n"
    "\tja 4f\n"
    "32:\tmovb $1, %cs:harnessLiveRecord+39\n"
    "\tcalll harnessTakeCopy\n"
    "4:\tpopw %ax\n"
    // Every mode set brings back the power-on palette and border.
    "5:\tpushw %si\n"
    "\txorw %si, %si\n"
    "\tpushw %ax\n"
    "6:\n"
    "\tmovw %si, %ax\n"
    "\tmovb %al, %cs:harnessLiveRecord(%si)\n"
    "\tmovb $0, %cs:harnessLiveRecord+16(%si)\n"
    "\tincw %si\n"
    "\tcmpw $16, %si\n"
    "\tjb 6b\n"
    "\tpopw %ax\n"
    "\tpopw %si\n"
    "\tmovb $0, %cs:harnessLiveRecord+32\n"
    "\tmovb $0, %cs:harnessLiveRecord+33\n"
    "9:\tpopfw\n"
    "\tljmpw *%cs:harnessOldVideoVector\n"
    // Copies B800:0000-7FFF and the live record; DS and ES are the caller's on entry.
    "\t.globl harnessTakeCopy\n"
    "harnessTakeCopy:\n"
    "\tpushfw\n"
    "\tpushal\n"
    "\tpushw %ds\n"
    "\tpushw %es\n"
    "\tcld\n"
    "\tpushw %cs\n"
    "\tpopw %es\n"
    "\tpushw $0x40\n"
    "\tpopw %ds\n"
    "\tmovb 0x49, %al\n"
    "\tmovb %al, %cs:harnessLiveRecord+38\n"
    "\tpushw $0xB800\n"
    "\tpopw %ds\n"
    "\txorw %si, %si\n"
    "\tmovw $harnessDisplayCopy, %di\n"
    "\tmovw $0x4000, %cx\n"
    "\trep movsw\n"
    "\tpushw %cs\n"
    "\tpopw %ds\n"
    "\tmovw $harnessLiveRecord, %si\n"
    "\tmovw $harnessCopyRecord, %di\n"
    "\tmovw $40, %cx\n"
    "\trep movsb\n"
    "\tmovb $1, %cs:harnessCopied\n"
    "\tpopw %es\n"
    "\tpopw %ds\n"
    "\tpopal\n"
    "\tpopfw\n"
    "\tretl\n"
    "\t.text\n"
    ".code16gcc\n");

void InstallVideoRecorder() {
    for (uint8_t i = 0; i < 16; ++i) {
        harnessLiveRecord.palette[i] = i;
        harnessLiveRecord.paletteSet[i] = 0;
    }
    const FarAddress old = GetInterruptVector(0x10);
    harnessOldVideoVector[0] = old.offset;
    harnessOldVideoVector[1] = old.segment;
    PointInterruptAt(0x10, &harnessVideoHook);
}

void RemoveVideoRecorder() { SetInterruptVector(0x10, FarAddress{harnessOldVideoVector[0], harnessOldVideoVector[1]}); }

bool VideoRecorderCopied() { return harnessCopied != 0; }

void VideoRecorderCopyNow() {
    harnessLiveRecord.reason = 2;
    asm volatile("calll harnessTakeCopy" : : : "memory");
}
