#!/usr/bin/env python3
"""runner_screen_dos_test.py — RUNNER.COM in a DOSBox window (machine=tandy, under an Xvfb of its
own), as a person sees it: a mode 8 picture with print lines stays on the screen until a key is
typed, its print lines on the title row only, and then the 40-column text mode it found comes back
with the C:\\> prompt on a clean text screen.

Screenshots of the window (ImageMagick's import) are read pixel by pixel: the window shows each
mode 8 pixel as 4 x 2 of its own. Exits 77 (CTest's skip) without dosbox, Xvfb, xdotool, import or
RUNNER.COM.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from dosbox_config import tandy_config  # noqa: E402

SKIP = 77

# The picture: a grid of 16 x 20-pixel boxes whose colours run along the diagonals, so a picture
# moved by a text row (8 pixels) or more shows other colours in most boxes.
PICTURE_SCRIPT = """SetVideoMode 8 -1
for j 0 9
for i 0 9
DrawBox i*16 j*20 i*16+15 j*20+19 ((i+j) MOD 14 + 1) 1
end
end
let s "A LINE LONGER THAN THE LAST"
for n 1 30
print s
end
let t "XY"
print t
"""

# The line print leaves on the title row last: t="XY", six characters.
LAST_LINE_LENGTH = 6


def box_colour(x, y):
    """The picture's colour at mode 8 pixel (x, y)."""
    return (x // 16 + y // 20) % 14 + 1


# A .COM program that sets video mode 1 (40 x 25 text): mov ax,1; int 10h; ret.
MODE_40_COLUMNS = bytes([0xB8, 0x01, 0x00, 0xCD, 0x10, 0xC3])

# The screen's 16 colours as DOSBox shows them.
COLOURS = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
           (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
           (255, 85, 255), (255, 255, 85), (255, 255, 255)]



class Screen:
    """A screenshot: width, height and rows of (r, g, b)."""

    def __init__(self, ppm):
        fields = []
        at = 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            start = at
            while not ppm[at:at + 1].isspace():
                at += 1
            fields.append(ppm[start:at])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[at + 1:]

    def rgb(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def colour(self, x, y):
        """The screen colour nearest the window's pixel (x, y)."""
        r, g, b = self.rgb(x, y)
        return min(range(16), key=lambda c: (COLOURS[c][0] - r) ** 2 + (COLOURS[c][1] - g) ** 2 +
                   (COLOURS[c][2] - b) ** 2)

    def mode8(self, x, y):
        """The colour of mode 8 pixel (x, y), 160 x 200 over the whole window."""
        return self.colour((4 * x + 2) * self.width // 640, (2 * y + 1) * self.height // 400)


def start_xvfb():
    """An X server of our own and its display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


class DosboxWindow:
    """DOSBox's window on `display`: found by its name, screenshotted, sent keys."""

    def __init__(self, display):
        self.environment = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        self.environment.pop("SDL_VIDEODRIVER", None)
        self.window = None
        self.last = None  # the last screenshot, as PPM

    def run(self, command):
        """Runs an X tool on the display."""
        return subprocess.run(command, env=self.environment, capture_output=True, timeout=30)

    def find(self, deadline):
        """Waits for the window until `deadline`; True when it appeared."""
        while time.monotonic() < deadline:
            found = self.run(["xdotool", "search", "--name", "DOSBox"]).stdout.split()
            if found:
                self.window = found[0].decode()
                return True
            time.sleep(0.2)
        return False

    def screenshot(self):
        """The window as it looks now, or None when it could not be taken."""
        taken = self.run(["import", "-window", self.window, "-depth", "8", "ppm:-"])
        if taken.returncode != 0 or not taken.stdout:
            return None
        self.last = taken.stdout
        return Screen(taken.stdout)

    def key(self, name):
        """Types the key `name` (an X key name) into the window."""
        self.run(["xdotool", "key", "--window", self.window, name])


def wait_for(window, check, deadline):
    """The first screenshot before `deadline` of which `check` holds, or the last one taken."""
    screen = None
    while time.monotonic() < deadline:
        screen = window.screenshot() or screen
        if screen and check(screen):
            return screen, True
        time.sleep(0.25)
    return screen, False


def picture_faults(screen):
    """How the held screen departs from the picture under a title row holding the last line only."""
    faults = []
    wrong = [(x, y) for y in range(8, 200) for x in range(160) if screen.mode8(x, y) != box_colour(x, y)]
    if wrong:
        x, y = wrong[0]
        faults.append("%d pixels below the title row are not the picture's, the first (%d, %d): colour %d, not %d" %
                      (len(wrong), x, y, screen.mode8(x, y), box_colour(x, y)))
    for cell in range(20):
        lit = [screen.mode8(x, y) for y in range(8) for x in range(cell * 8, cell * 8 + 8)]
        if cell < LAST_LINE_LENGTH and 15 not in lit:
            faults.append("title row cell %d shows no character of the last print line" % cell)
        if cell >= LAST_LINE_LENGTH and any(lit):
            faults.append("title row cell %d, past the last print line, is not blank" % cell)
    return faults


def shows_picture(screen):
    """True when two of the picture's boxes are on the screen."""
    return screen.mode8(150, 190) == box_colour(150, 190) and screen.mode8(4, 100) == box_colour(4, 100)


def text_screen_faults(screen):
    """How the screen after the key departs from a 40-column text screen with only the prompt on it."""
    faults = []
    lit = [(x, y) for y in range(0, screen.height, 2) for x in range(screen.width)
           if screen.colour(x, y) != 0]
    if any(screen.colour(x, y) not in (7, 15) for x, y in lit):
        faults.append("the text screen shows colours of the picture")
    if not lit:
        faults.append("the text screen shows no prompt")
        return faults
    # "C:\>" and the cursor, five characters: 16 window pixels each in 40 columns, 8 in 80.
    right = max(x for x, _ in lit) * 640 // screen.width
    bottom = max(y for _, y in lit) * 400 // screen.height
    if not 64 <= right < 80:
        faults.append("the prompt ends at x = %d: not five characters of a 40-column mode" % right)
    if bottom >= 64:
        faults.append("something is drawn at y = %d, below the prompt" % bottom)
    return faults


def stop(process):
    process.kill()
    process.wait()


def start_dosbox(work, conf, deadline, faults):
    """Xvfb and DOSBox's window on it: (server, window, dosbox), or None with the reasons in `faults`.
    A start whose window does not come within 30 s is tried once more: on a loaded machine a start
    has been seen to hang, which says nothing of RUNNER.COM."""
    for attempt in range(2):
        server, display = start_xvfb()
        window = DosboxWindow(display)
        log_path = os.path.join(work, "dosbox-%d.log" % attempt)
        with open(log_path, "wb") as log:
            dosbox = subprocess.Popen(["dosbox", "-conf", conf], cwd=work, env=window.environment,
                                      stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        if window.find(min(deadline, time.monotonic() + 30)):
            return server, window, dosbox
        faults.append("no DOSBox window appeared on %r (DOSBox %s)" %
                      (display, "still running" if dosbox.poll() is None else "ended with %d" % dosbox.returncode))
        with open(log_path, "rb") as log:
            faults += ["dosbox: " + line for line in log.read().decode(errors="replace").splitlines()[-15:]]
        stop(dosbox)
        server.terminate()
        server.wait()
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dos-dir", required=True, help="the folder holding RUNNER.COM")
    parser.add_argument("--out", help="where the last screenshot is left when the test fails")
    parser.add_argument("--timeout", type=int, default=90, help="seconds each wait may take (default 90)")
    args = parser.parse_args()
    for tool in ("dosbox", "Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print("%s is not installed; skipping" % tool)
            return SKIP
    runner = os.path.join(args.dos_dir, "RUNNER.COM")
    if not os.path.exists(runner):
        print("%s was not built; skipping" % runner)
        return SKIP

    work = tempfile.mkdtemp(prefix="picvue-runner-screen-")
    shutil.copy(runner, os.path.join(work, "RUNNER.COM"))
    with open(os.path.join(work, "MODE40.COM"), "wb") as handle:
        handle.write(MODE_40_COLUMNS)
    with open(os.path.join(work, "PICTURE.PVS"), "w", newline="\r\n") as handle:
        handle.write(PICTURE_SCRIPT)
    conf = os.path.join(work, "dosbox.conf")
    with open(conf, "w") as handle:
        handle.write(tandy_config(work, ["MODE40", "RUNNER PICTURE.PVS"], frameskip=0, cycles="max"))

    faults = []
    started = start_dosbox(work, conf, time.monotonic() + args.timeout, faults)
    if started is None:
        for fault in faults:
            print("FAIL: " + fault)
        shutil.rmtree(work, ignore_errors=True)
        return 1
    server, window, dosbox = started
    faults = []
    try:
        deadline = time.monotonic() + args.timeout
        # The picture with its last print line: RUNNER.COM has ended its script and holds the screen.
        held, seen = wait_for(window, lambda s: shows_picture(s) and not picture_faults(s), deadline)
        if not seen:
            faults.append("the finished picture was never on the screen")
            faults += picture_faults(held) if held else ["no screenshot"]
            return 1
        time.sleep(1.5)
        still = window.screenshot()
        if still is None or not shows_picture(still) or picture_faults(still):
            faults.append("the picture did not stay on the screen without a key")
            return 1
        window.key("space")
        after, back = wait_for(window, lambda s: not text_screen_faults(s), time.monotonic() + args.timeout)
        if not back:
            faults.append("after the key the screen is not the text screen RUNNER.COM started in")
            faults += text_screen_faults(after) if after else ["no screenshot"]
            return 1
        return 0
    finally:
        for fault in faults:
            print("FAIL: " + fault)
        if faults and args.out and window.last:
            with open(os.path.join(args.out, "runner_screen_last.ppm"), "wb") as handle:
                handle.write(window.last)
            print("the last screenshot: " + os.path.join(args.out, "runner_screen_last.ppm"))
        if not faults:
            print("ok: the picture held until the key, print lines on its title row only, 40 columns put back")
        stop(dosbox)
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
