// start.S — the .COM entry: checks for a 64 KB segment, sets up the stack, zeroes BSS, readies the
// x87, runs the static constructors and enters PicvueDosStart. CS = DS = ES = SS = the PSP segment.
	.code16
	.section .text.start,"ax"
	.globl _start
_start:
	cld
	// PSP offset 2 holds the first segment past the memory DOS gave us; we need all 64 KB.
	movw 2, %ax
	movw %cs, %bx
	subw %bx, %ax
	cmpw $0x1000, %ax
	jae 1f
	movw $no_memory, %dx
	movb $0x09, %ah
	int $0x21
	movw $0x4C00, %ax
	int $0x21
1:
	cli
	movw %cs, %ax
	movw %ax, %ss
	movl $0xFFFC, %esp
	sti
	xorl %ebp, %ebp
	// Zero BSS.
	movw $__bss_start, %di
	movw $__bss_end, %cx
	subw %di, %cx
	xorb %al, %al
	rep stosb
	fninit
	// Static constructors, in the order the linker laid them out.
	movw $__init_array_start, %si
2:
	cmpw $__init_array_end, %si
	jae 3f
	movl (%si), %eax
	pushw %si
	calll *%eax
	popw %si
	addw $4, %si
	jmp 2b
3:
	calll PicvueDosStart
	movw $0x4C00, %ax
	int $0x21

	.section .rodata.start,"a"
no_memory:
	.ascii "Not enough memory$"
