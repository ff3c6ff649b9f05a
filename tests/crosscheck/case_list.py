"""case_list.py — the cross-check's cases: the viewer's endings and pictures (made here, written by
our MGE writer, or shipped), the toolkit scripts for the runner, and a case's folder as both sides
run it.
"""
import os
import random
import subprocess
import tempfile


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
    def __init__(self, name, program, args, files=None, key=b"k", exclude=(), mkdirs=(), on_screen=False,
                 status=None):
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
        # The exit code (DOS's ERRORLEVEL) the run must end with: for the viewer 0 for a picture
        # shown and the usage screen, 1 for a failure; None: the same as the host's, whatever it is.
        self.status = status if status is not None or program != "picvue" else 0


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
    # The failures end with exit code 1.
    failing = lambda name, args, files=None, **kw: Case(name, "picvue", args, files, status=1, **kw)
    cases.append(failing("missing-file", ["NOTHERE"]))
    cases.append(failing("missing-file-on-screen", ["NOTHERE"], on_screen=True))
    cases.append(failing("missing-directory", ["NODIR\\PIC"]))
    cases.append(failing("bad-name-two-dots", ["PIC.X"], pic(data=small)))
    cases.append(failing("bad-name-long-base", ["LONGNAME9"]))
    cases.append(failing("bad-name-mgex", ["A.MGEX"]))
    cases.append(failing("bad-name-dot-part", ["SUB\\.MGE"], mkdirs=["SUB"]))
    cases.append(failing("device-name", ["KYBD:"]))
    cases.append(failing("device-name-lower", ["lpt1:x"]))
    cases.append(failing("not-standard", ["PIC"], pic(compression=1, data=small)))
    cases.append(failing("not-standard-on-screen", ["PIC"], pic(compression=1, data=small), on_screen=True))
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
    '# crosscheck-exclude: NAME ...' among the first five names the exclusions that apply to it;
    '# crosscheck-keyboard' there runs it with the keyboard as its input and the key k typed."""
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
            key = b"k"
            for line in text.splitlines()[:5]:
                if line.startswith(b"# crosscheck-exclude:"):
                    exclude = line.split(b":", 1)[1].decode().split()
                if line.strip() == b"# crosscheck-keyboard":
                    key = None
            # Every script that reads pixels back meets DOSBox's 0Dh.
            if b"ReadPixel" in text and "dosbox-read-pixel" not in exclude:
                exclude.append("dosbox-read-pixel")
            number += 1
            name = "S%02d.PVS" % number
            cases.append(Case("script-" + entry[:-4], "runner", [name], {name: text}, key=key, exclude=exclude))
    return cases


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

