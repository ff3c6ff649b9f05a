"""dump_compare.py — a case's DOS and host results compared: console text, exit code (as the
harness took it, as the batch file's ERRORLEVEL saw it, and as the case expects it), the dump's
reason and mode, palette, border and the display memory the mode shows, less what an exclusion
(dosbox_findings.md) leaves out.
"""

MEMORY = 0x8000
TRAILER = 64
GRAPHICS_MODES = (4, 5, 6, 8, 9, 10)
TEXT_MODES = (0, 1, 2, 3)

# Each graphics mode's display memory: row banks 8 KB apart, bytes a pixel row, pixels a byte.
LAYOUT = {4: (2, 80, 4), 5: (2, 80, 4), 6: (2, 80, 8), 8: (2, 80, 2), 9: (4, 160, 2), 10: (4, 160, 4)}
# Bytes of the text page: 25 rows of 40 or 80 cells, a character and an attribute each.
TEXT_PAGE = {0: 2000, 1: 2000, 2: 4000, 3: 4000}

# Exclusion names (see dosbox_findings.md) and what each leaves out of the comparison.
EXCLUSIONS = {
    "dosbox-read-pixel": "DOSBox's 0Dh reads 0 in modes 8/9 and packed pixels in mode 10: "
                         "display memory and console text are not compared",
    "dosbox-colour-spill": "DOSBox's 0Ch in modes 8/9 lets AL bits 4-6 spill into the left "
                           "neighbour of an odd pixel: only the right pixel of each byte is compared",
    "mode8-16k-window": "mode 8 entered with memory kept after mode 9 or 10 shows the upper 16 KB of "
                           "their memory under DOSBox (as a Tandy pages it), the lower on the host: memory not compared",
    "dos-stderr-on-screen": "on DOS standard error is the console, so the runner's error line is drawn "
                            "on the graphics screen: display memory is not compared",
    "dosbox-scroll-mode8": "DOSBox's 06h blanks only pixel rows 0-99 in mode 8: "
                           "bank offsets 0FA0h-1F3Fh are not compared",
    "dosbox-scroll-mode10": "DOSBox's 06h blanks mode 10 with packed pixels: display memory is not compared",
}


def pixel_of(mode, offset):
    """(x, y) of the first pixel that display-memory byte `offset` holds, or None off the screen."""
    banks, per_line, per_byte = LAYOUT[mode]
    bank, line_offset = divmod(offset % MEMORY, 0x2000)
    if bank >= banks:
        return None
    line, column = divmod(line_offset, per_line)
    y = line * banks + bank
    if y >= 200:
        return None
    x = (column // 2) * 8 if mode == 10 else column * per_byte
    return (x, y)


def text_screen(lines):
    """The 80 x 25 text page (character, attribute 07h) that `lines` leave on a cleared screen."""
    page = bytearray(b"\x20\x07" * (80 * 25))
    for row, line in enumerate(lines[:25]):
        for column, code in enumerate(line[:80]):
            page[(row * 80 + column) * 2] = code
    return bytes(page)


def compare_screen(case, dos_dump, host_out):
    if dos_dump is None or len(dos_dump) != MEMORY + TRAILER:
        return ["no DOS dump"]
    if host_out is None:
        return ["the host run timed out"]
    expected = text_screen(host_out.replace(b"\r\n", b"\n").split(b"\n"))
    got = dos_dump[:len(expected)]
    if got == expected:
        return []
    offset = next(i for i in range(len(expected)) if got[i] != expected[i])
    return ["text screen differs first at row %d column %d (%s): expected %r, got %r" %
            (offset // 160, offset % 160 // 2, "character" if offset % 2 == 0 else "attribute",
             expected[offset - offset % 160:offset - offset % 160 + 160:2],
             got[offset - offset % 160:offset - offset % 160 + 160:2])]


def compare_status(case, dos_dump, host_status, dos_level):
    """The exit code: the host's, the DOS program's (the harness's record of it and the ERRORLEVEL
    the batch file saw after it) and the case's expected one must all agree."""
    problems = []
    if case.status is not None and host_status is not None and host_status != case.status:
        problems.append("exit code on the host: %d, expected %d" % (host_status, case.status))
    if dos_dump is None or len(dos_dump) != MEMORY + TRAILER:
        return problems
    dos_status = dos_dump[MEMORY + 48]
    if case.status is not None and dos_status != case.status:
        problems.append("exit code on DOS: %d, expected %d" % (dos_status, case.status))
    if host_status is not None and dos_status != host_status:
        problems.append("exit code: host %d, DOS %d" % (host_status, dos_status))
    if dos_level != (dos_status if dos_status < 4 else "4 or more"):
        problems.append("ERRORLEVEL after the DOS run: %r, the program's exit code %d" % (dos_level, dos_status))
    return problems


def compare(case, dos_out, dos_dump, host_out, host_dump, host_status, dos_level):
    if case.on_screen:
        return compare_screen(case, dos_dump, host_out) + compare_status(case, dos_dump, host_status, dos_level)
    problems = compare_status(case, dos_dump, host_status, dos_level)
    normal = lambda text: text.replace(b"\r\n", b"\n")
    # ReadPixel results reach the console too, so that exclusion leaves the text out as well.
    text_excluded = "dosbox-read-pixel" in case.exclude
    if dos_out is None:
        problems.append("no DOS console output (the run did not happen)")
    elif host_out is None:
        problems.append("the host run timed out")
    elif normal(dos_out) != normal(host_out) and not text_excluded:
        problems.append("console text differs: host %r, DOS %r" % (normal(host_out)[:200], normal(dos_out)[:200]))
    if dos_dump is None or len(dos_dump) != MEMORY + TRAILER:
        problems.append("no DOS dump")
        return problems
    if host_dump is None or len(host_dump) != MEMORY + TRAILER:
        problems.append("no host dump")
        return problems
    dt, ht = dos_dump[MEMORY:], host_dump[MEMORY:]
    dos_mode, host_mode = dt[46] & 0x7F, ht[46] & 0x7F
    # RUNNER.COM puts the text mode it found back at its end, where the host's runner leaves the
    # graphics screen to its presenter: the DOS copy is then taken at that mode set, the host's at the end.
    runner_gave_back = case.program == "runner" and dt[47] == 1 and ht[47] == 2
    if dt[47] != ht[47] and not runner_gave_back:
        problems.append("dump taken for a different reason: host %d, DOS %d (1 text mode set, 2 end)" % (ht[47], dt[47]))
    if dos_mode != host_mode and (dos_mode in GRAPHICS_MODES or host_mode in GRAPHICS_MODES):
        problems.append("mode at the dump: host %d, DOS %d" % (host_mode, dos_mode))
    if host_mode in TEXT_MODES and case.program == "runner" and dos_mode == host_mode:
        # A script's text page holds only what its BIOS calls wrote (its console text is redirected).
        page = TEXT_PAGE[host_mode]
        differing = [o for o in range(page) if dos_dump[o] != host_dump[o]]
        if differing:
            problems.append("text page of mode %d: %d bytes differ, first at %04Xh: host %02Xh DOS %02Xh" %
                            (host_mode, len(differing), differing[0], host_dump[differing[0]], dos_dump[differing[0]]))
        return problems
    if host_mode not in GRAPHICS_MODES:
        return problems  # a text screen: nothing of ours to compare
    # The harness does not read the BIOS's own palette: it takes register i to hold colour i after
    # a mode set. In the CGA modes the BIOS loads the CGA's colours instead (and 0Bh sets the
    # background or foreground register), so there only the registers a 1000h call set are compared.
    registers = [i for i in range(16) if host_mode not in (4, 5, 6) or dt[24 + i]]
    if [dt[8 + i] for i in registers] != [ht[8 + i] for i in registers]:
        problems.append("palette: host %s, DOS %s (registers %s)" % (list(ht[8:24]), list(dt[8:24]), registers))
    if dt[40] != ht[40]:
        problems.append("border: host %d, DOS %d" % (ht[40], dt[40]))
    if any(name in case.exclude for name in ("dosbox-read-pixel",
                                             "mode8-16k-window", "dos-stderr-on-screen")) or (host_mode == 10 and "dosbox-scroll-mode10" in case.exclude):
        return problems
    # Only the bytes the mode shows: each bank's first 8000 bytes (100 or 50 lines). The rest is
    # not on the screen, and there the machines differ in ways that show nothing (DOSBox mirrors
    # mode 8's 16 KB at 4000h; the host keeps its power-on bytes where the harness zeroed them).
    banks = LAYOUT[host_mode][0]
    # DOSBox's spill lands only in the left (high-nibble) pixel of a byte: the right ones still count.
    mask = 0x0F if "dosbox-colour-spill" in case.exclude and host_mode in (8, 9) else 0xFF
    differing = []
    for offset in range(MEMORY):
        if offset // 0x2000 >= banks or offset % 0x2000 >= 0x1F40:
            continue
        if (dos_dump[offset] ^ host_dump[offset]) & mask == 0:
            continue
        if host_mode == 8 and "dosbox-scroll-mode8" in case.exclude and 0x0FA0 <= offset % 0x2000 < 0x1F40:
            continue
        differing.append(offset)
    if differing:
        shown = ", ".join("%04Xh%s host %02Xh DOS %02Xh" % (o, " (x,y)=%s" % (pixel_of(host_mode, o),)
                                                             if pixel_of(host_mode, o) else "",
                                                             host_dump[o], dos_dump[o]) for o in differing[:6])
        problems.append("display memory: %d bytes differ in mode %d: %s" % (len(differing), host_mode, shown))
    return problems

