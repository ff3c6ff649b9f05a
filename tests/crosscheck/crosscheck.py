#!/usr/bin/env python3
"""crosscheck.py — runs the DOS build under DOSBox and the host build on the same inputs and
compares display memory byte for byte, the palette and border, and the console text.

The DOS side runs each case as HARNESS.COM DUMP.BIN program args > OUT.TXT < KEY.TXT in one
DOSBox session (machine=tandy, headless, bounded by a timeout); the host side runs the host build
with PICVUE_DISPLAY=dump:FILE. Both dumps have the same layout (README.md). Every case that
differs is reported with its input, the first differing offsets and the two values; effects where
DOSBox's BIOS departs from what the program relies on are excluded by the names that
dosbox_findings.md gives.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's skip return code for this test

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


# ----------------------------------------------------------------------------------------------
# Inputs

def mge(palette=None, palette_type=0, compression=0, title=b"", data=b"", terminate=True):
    """The bytes of an MGE file: first byte, 16 palette bytes, type, compression, 32 title bytes, data."""
    palette = bytes(range(16)) if palette is None else bytes(palette)
    raw_title = title[:32]
    if terminate and len(raw_title) < 32:
        raw_title = raw_title + b"\0" * (32 - len(raw_title))
    return b"\0" + palette + bytes([palette_type, compression]) + raw_title + bytes(data)


def runs(rng, count, max_run=255, xor_share=0.1, wide=False):
    """`count` random (count, value) pairs of colours 0-15; some values have bit 7 set (drawn by
    exclusive-or). `wide` lets bits 4-6 be set too."""
    out = bytearray()
    for _ in range(count):
        value = rng.randrange(128) if wide else rng.randrange(16)
        if rng.random() < xor_share:
            value |= 0x80
        out += bytes([rng.randrange(1, max_run + 1), value & 0xFF])
    return bytes(out)


def full_screen(rng):
    """Runs that cover all 160 x 200 pixels and then some, no end pair."""
    out = bytearray()
    covered = 0
    while covered < 160 * 200 + 400:
        n = rng.randrange(1, 40)
        out += bytes([n, rng.randrange(16)])
        covered += n
    return bytes(out)


def spills(files):
    """True when a picture among `files` has a value byte with bits 4-6 set (DOSBox's 0Ch spills them)."""
    for name, data in files.items():
        # The pairs start at file offset 51: counts at odd offsets, values after them.
        if name.upper().endswith(".MGE") and any(value & 0x70 and count
                                                 for count, value in zip(data[51::2], data[52::2])):
            return True
    return False


class Case:
    def __init__(self, name, program, args, files=None, key=b"k", exclude=(), mkdirs=(), on_screen=False):
        exclude = tuple(exclude)
        if program == "picvue" and files and spills(files) and "dosbox-colour-spill" not in exclude:
            exclude += ("dosbox-colour-spill",)
        self.name = name
        self.program = program      # "picvue" or "runner"
        self.args = args            # command-line words, joined by single blanks on DOS
        self.files = files or {}    # name -> bytes, written into the case's folder
        self.key = key              # standard input (the key file); None: the key K is typed into
                                    # the BIOS keyboard buffer before the start instead
        self.exclude = exclude
        self.mkdirs = tuple(mkdirs)
        # On DOS the console text goes to the screen, not a file: the text screen is compared with
        # the host's console text instead (the program clears it through the BIOS first).
        self.on_screen = on_screen


def viewer_cases(samples_dir, mgewrite):
    rng = random.Random(1985)
    cases = []
    pic = lambda **kw: {"PIC.MGE": mge(**kw)}
    small = runs(rng, 60)
    # Endings before the display is touched.
    cases.append(Case("usage-empty", "picvue", []))
    cases.append(Case("usage-question", "picvue", ["?"]))
    cases.append(Case("usage-question-inside", "picvue", ["PIC?"]))
    cases.append(Case("usage-on-screen", "picvue", [], on_screen=True))
    cases.append(Case("missing-file", "picvue", ["NOTHERE"]))
    cases.append(Case("missing-file-on-screen", "picvue", ["NOTHERE"], on_screen=True))
    cases.append(Case("missing-directory", "picvue", ["NODIR\\PIC"]))
    cases.append(Case("bad-name-two-dots", "picvue", ["PIC.X"], pic(data=small)))
    cases.append(Case("bad-name-long-base", "picvue", ["LONGNAME9"]))
    cases.append(Case("bad-name-mgex", "picvue", ["A.MGEX"]))
    cases.append(Case("bad-name-dot-part", "picvue", ["SUB\\.MGE"], mkdirs=["SUB"]))
    cases.append(Case("device-name", "picvue", ["KYBD:"]))
    cases.append(Case("device-name-lower", "picvue", ["lpt1:x"]))
    cases.append(Case("not-standard", "picvue", ["PIC"], pic(compression=1, data=small)))
    # Pictures.
    cases.append(Case("lower-case-name", "picvue", ["pic"], pic(title=b"Lower", data=small)))
    cases.append(Case("with-extension", "picvue", ["PIC.MGE"], pic(title=b"Ext", data=small)))
    cases.append(Case("in-subdirectory", "picvue", ["SUB\\PIC"], {"SUB\\PIC.MGE": mge(title=b"Sub", data=small)},
                      mkdirs=["SUB"]))
    cases.append(Case("palette-type-0", "picvue", ["PIC"],
                      pic(palette=[rng.randrange(256) for _ in range(16)], palette_type=0, data=runs(rng, 200))))
    cases.append(Case("palette-type-1", "picvue", ["PIC"],
                      pic(palette=[rng.randrange(256) for _ in range(16)], palette_type=1, data=runs(rng, 200))))
    cases.append(Case("palette-type-255", "picvue", ["PIC"],
                      pic(palette=[rng.randrange(64) for _ in range(16)], palette_type=255, data=runs(rng, 200))))
    cases.append(Case("colours-above-15", "picvue", ["PIC"], pic(data=runs(rng, 300, wide=True, xor_share=0.3)),
                      exclude=["dosbox-colour-spill"]))
    cases.append(Case("xor-runs", "picvue", ["PIC"], pic(title=b"XOR", data=runs(rng, 400, xor_share=0.6))))
    cases.append(Case("full-screen", "picvue", ["FULL"], {"FULL.MGE": mge(title=b"Full screen", data=full_screen(rng))}))
    cases.append(Case("past-last-row", "picvue", ["PIC"], pic(data=full_screen(rng) + runs(rng, 50))))
    cases.append(Case("zero-count-runs", "picvue", ["PIC"],
                      pic(data=b"\0\x55" + runs(rng, 20) + b"\0\x33" + runs(rng, 20) + b"\0\0" + runs(rng, 20))))
    cases.append(Case("short-file-10", "picvue", ["PIC"], {"PIC.MGE": bytes(range(1, 11))}))
    cases.append(Case("empty-file", "picvue", ["PIC"], {"PIC.MGE": b""}))
    cases.append(Case("data-odd-end", "picvue", ["PIC"], pic(data=runs(rng, 30) + b"\x07")))
    cases.append(Case("key-input-ended", "picvue", ["PIC"], pic(title=b"No key", data=small), key=b""))
    cases.append(Case("key-typed-while-drawing", "picvue", ["PIC"], pic(title=b"Typed", data=full_screen(rng)), key=None))
    cases.append(Case("extended-key", "picvue", ["PIC"], pic(data=small), key=b"\0\x3b"))
    # Titles of every length, blanks, and one without a terminator.
    for length in range(0, 33):
        title = bytes(rng.choice(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -!")
                      for _ in range(length))
        if length:
            title = bytes([title[0] if title[0] != 32 else 65]) + title[1:]
        cases.append(Case("title-%02d" % length, "picvue", ["PIC"],
                          pic(title=title, data=runs(rng, 30), terminate=length < 32)))
    cases.append(Case("title-blanks", "picvue", ["PIC"], pic(title=b" " * 12, data=small)))
    cases.append(Case("title-blank-letter", "picvue", ["PIC"], pic(title=b" A", data=small)))
    cases.append(Case("title-32-blanks", "picvue", ["PIC"], pic(title=b" " * 32, data=small, terminate=False)))
    cases.append(Case("title-high-bytes", "picvue", ["PIC"], pic(title=bytes([0x80, 0xB0, 0xDB, 0xFE, 7, 9]), data=small)))
    # Pictures written by our MGE writer, when it is built.
    if mgewrite:
        for pattern in mgewrite_patterns(mgewrite):
            data = run_mgewrite(mgewrite, pattern)
            if data is not None:
                cases.append(Case("mgewrite-" + pattern, "picvue", ["PIC"], {"PIC.MGE": data}))
    # The shipped samples.
    if samples_dir and os.path.isdir(samples_dir):
        for entry in sorted(os.listdir(samples_dir)):
            if entry.upper().endswith(".MGE") and len(entry) <= 12:
                with open(os.path.join(samples_dir, entry), "rb") as handle:
                    base = entry[:-4].upper()
                    cases.append(Case("sample-" + base.lower(), "picvue", [base], {base + ".MGE": handle.read()}))
    return cases


def mgewrite_patterns(mgewrite):
    try:
        text = subprocess.run([mgewrite, "--help"], capture_output=True, text=True, timeout=10).stdout
    except (OSError, subprocess.SubprocessError):
        return []
    names = []
    for word in ("testcard", "sunset"):
        if word in text:
            names.append(word)
    return names


def run_mgewrite(mgewrite, pattern):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "PIC.MGE")
        try:
            result = subprocess.run([mgewrite, "--pattern", pattern, "-o", out], capture_output=True, timeout=30)
        except (OSError, subprocess.SubprocessError):
            return None
        if result.returncode != 0 or not os.path.exists(out):
            return None
        with open(out, "rb") as handle:
            return handle.read()


def runner_cases(script_dirs):
    """Every toolkit script (*.pvs) in `script_dirs`, each run as S<n>.PVS. A comment line
    '# crosscheck-exclude: NAME ...' among the first five names the exclusions that apply to it."""
    cases = []
    number = 0
    for folder in script_dirs:
        if not folder or not os.path.isdir(folder):
            continue
        for entry in sorted(os.listdir(folder)):
            path = os.path.join(folder, entry)
            if not entry.endswith(".pvs") or not os.path.isfile(path):
                continue
            with open(path, "rb") as handle:
                text = handle.read()
            exclude = []
            for line in text.splitlines()[:5]:
                if line.startswith(b"# crosscheck-exclude:"):
                    exclude = line.split(b":", 1)[1].decode().split()
            # Every script that reads pixels back meets DOSBox's 0Dh.
            if b"ReadPixel" in text and "dosbox-read-pixel" not in exclude:
                exclude.append("dosbox-read-pixel")
            number += 1
            name = "S%02d.PVS" % number
            cases.append(Case("script-" + entry[:-4], "runner", [name], {name: text}, exclude=exclude))
    return cases


# ----------------------------------------------------------------------------------------------
# Running

DOSBOX_CONF = """[sdl]
output=surface
[dosbox]
machine=tandy
memsize=4
[render]
frameskip=10
[cpu]
core=normal
cputype=386
cycles={cycles}
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
[autoexec]
mount c "{root}"
c:
CALL RUNALL.BAT
exit
"""


def dos_program_name(program):
    return {"picvue": "PICVUE.COM", "runner": "RUNNER.COM"}[program]


def prepare(case, folder):
    os.makedirs(folder, exist_ok=True)
    for sub in case.mkdirs:
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    for name, data in case.files.items():
        path = os.path.join(folder, *name.split("\\"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as handle:
            handle.write(data)
    with open(os.path.join(folder, "KEY.TXT"), "wb") as handle:
        handle.write(b"k" if case.key is None else case.key)


def run_dosbox(cases, dos_dir, root, timeout, cycles):
    """All cases in one DOSBox session; returns the seconds it took."""
    for name in ("HARNESS.COM", "PICVUE.COM", "RUNNER.COM", "PLATCHK.COM"):
        if os.path.exists(os.path.join(dos_dir, name)):
            shutil.copy(os.path.join(dos_dir, name), os.path.join(root, name))
    commands = []
    if os.path.exists(os.path.join(root, "PLATCHK.COM")):
        commands.append("\\PLATCHK.COM ab  c > \\PLATCHK.TXT")
    for index, case in enumerate(cases):
        folder = "C%03d" % index
        prepare(case, os.path.join(root, folder))
        tail = " ".join(case.args)
        commands.append("cd \\%s" % folder)
        if case.on_screen:
            commands.append("\\HARNESS.COM DUMP.BIN \\%s %s < KEY.TXT" % (dos_program_name(case.program), tail))
        elif case.key is None:
            commands.append("\\HARNESS.COM /K DUMP.BIN \\%s %s > OUT.TXT" % (dos_program_name(case.program), tail))
        else:
            commands.append("\\HARNESS.COM DUMP.BIN \\%s %s > OUT.TXT < KEY.TXT" % (dos_program_name(case.program), tail))
    # DOSBox's autoexec holds only a few lines: the cases go into a batch file.
    with open(os.path.join(root, "RUNALL.BAT"), "w", newline="\r\n") as handle:
        handle.write("@echo off\n" + "\n".join(commands) + "\n")
    conf = os.path.join(root, "crosscheck.conf")
    with open(conf, "w") as handle:
        handle.write(DOSBOX_CONF.format(root=root, cycles=cycles))
    environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    environment.pop("DISPLAY", None)
    started = time.monotonic()
    try:
        subprocess.run(["dosbox", "-conf", conf, "-exit"], cwd=root, env=environment, timeout=timeout,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        print("crosscheck: DOSBox did not finish within %d s; cases without a dump fail" % timeout)
    return time.monotonic() - started


def run_host(case, host, folder, timeout):
    prepare(case, folder)
    environment = dict(os.environ, PICVUE_DISPLAY="dump:" + os.path.join(folder, "DUMP.BIN"))
    with open(os.path.join(folder, "KEY.TXT"), "rb") as key:
        try:
            result = subprocess.run([host] + case.args, cwd=folder, env=environment, stdin=key,
                                    capture_output=True, timeout=timeout)
            return result.stdout, result.returncode
        except subprocess.TimeoutExpired:
            return None, None


def read_file(path):
    try:
        with open(path, "rb") as handle:
            return handle.read()
    except OSError:
        return None


# ----------------------------------------------------------------------------------------------
# Comparing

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


def compare(case, dos_out, dos_dump, host_out, host_dump, host_status):
    if case.on_screen:
        return compare_screen(case, dos_dump, host_out)
    problems = []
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
    if host_status is not None and dt[48] != host_status:
        problems.append("exit code: host %d, DOS %d" % (host_status, dt[48]))
    dos_mode, host_mode = dt[46] & 0x7F, ht[46] & 0x7F
    if dt[47] != ht[47]:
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dos-dir", required=True, help="folder holding HARNESS.COM, PICVUE.COM (and RUNNER.COM)")
    parser.add_argument("--host-picvue", required=True, help="the host picvue executable")
    parser.add_argument("--host-runner", help="the host picvue-script executable")
    parser.add_argument("--scripts", action="append", default=[],
                        help="a folder of toolkit scripts (*.pvs) for the runner; may be repeated")
    parser.add_argument("--samples", help="folder of shipped .MGE pictures")
    parser.add_argument("--mgewrite", help="our MGE writer, for generated pictures")
    parser.add_argument("--work", help="folder to run in (default: a temporary one, removed afterwards)")
    parser.add_argument("--only", help="run only the cases whose name contains this text")
    parser.add_argument("--list", action="store_true", help="list the cases and exit")
    parser.add_argument("--timeout", type=int, default=180, help="seconds the whole DOSBox session may take (default 180)")
    parser.add_argument("--cycles", default="max", help="DOSBox cycles setting (default max)")
    args = parser.parse_args()

    cases = viewer_cases(args.samples, args.mgewrite)
    runner_ok = args.host_runner and os.path.exists(os.path.join(args.dos_dir, "RUNNER.COM"))
    if runner_ok:
        cases += runner_cases(args.scripts)
    if args.only:
        cases = [case for case in cases if args.only in case.name]
    if args.list:
        for case in cases:
            print(case.name, " ".join(case.args), ("exclude: " + " ".join(case.exclude)) if case.exclude else "")
        return 0
    if shutil.which("dosbox") is None:
        print("crosscheck: dosbox is not installed; skipping the DOS cross-check")
        return SKIP
    for needed in ("HARNESS.COM", "PICVUE.COM"):
        if not os.path.exists(os.path.join(args.dos_dir, needed)):
            # The DOS build is left out when g++ cannot emit -m16 code (dos/CMakeLists.txt says so).
            print("crosscheck: %s is missing from %s; skipping the DOS cross-check" % (needed, args.dos_dir))
            return SKIP

    work = args.work or tempfile.mkdtemp(prefix="picvue-crosscheck-")
    root = os.path.join(work, "dos")
    host_root = os.path.join(work, "host")
    shutil.rmtree(root, ignore_errors=True)
    shutil.rmtree(host_root, ignore_errors=True)
    os.makedirs(root)
    os.makedirs(host_root)
    seconds = run_dosbox(cases, args.dos_dir, root, args.timeout, args.cycles)
    failures = 0
    checks = read_file(os.path.join(root, "PLATCHK.TXT"))
    if os.path.exists(os.path.join(root, "PLATCHK.COM")):
        lines = checks.decode("latin1").splitlines() if checks else []
        bad = [line for line in lines if line.startswith("FAIL")]
        known = [line for line in lines if line.startswith("KNOWN")]
        good = bool(lines) and not bad and lines[-1] == "all checks passed"
        print("%s platform checks (PLATCHK.COM): %d lines, %d known departures" %
              ("ok  " if good else "FAIL", len(lines), len(known)))
        for line in bad + known:
            print("       " + line)
        failures += not good
    for index, case in enumerate(cases):
        folder = "C%03d" % index
        host = os.path.abspath(args.host_picvue if case.program == "picvue" else args.host_runner)
        host_out, host_status = run_host(case, host, os.path.join(host_root, folder), 60)
        problems = compare(case,
                           read_file(os.path.join(root, folder, "OUT.TXT")),
                           read_file(os.path.join(root, folder, "DUMP.BIN")),
                           host_out,
                           read_file(os.path.join(host_root, folder, "DUMP.BIN")), host_status)
        dump = read_file(os.path.join(root, folder, "DUMP.BIN"))
        ticks = int.from_bytes(dump[MEMORY + 50:MEMORY + 54], "little") if dump and len(dump) == MEMORY + TRAILER else 0
        label = "ok  " if not problems else "FAIL"
        note = (" [excluded: %s]" % ", ".join(case.exclude)) if case.exclude else ""
        print("%s %-24s %-22s %5.2f s in DOS%s" % (label, case.name, " ".join(case.args)[:22], ticks / 18.2065, note))
        for problem in problems:
            print("       " + problem)
        failures += bool(problems)
    print("crosscheck: %d cases, %d differ; DOSBox session %.1f s" % (len(cases), failures, seconds))
    for name in sorted({name for case in cases for name in case.exclude}):
        print("  excluded by name: %s — %s" % (name, EXCLUSIONS.get(name, "(unknown name)")))
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
