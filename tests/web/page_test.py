#!/usr/bin/env python3
"""page_test.py — the page in Debian's headless chromium, served on 127.0.0.1 by this test: every
sample and a few odd files opened through the page's own file input, each look's canvas compared
pixel for pixel with what the host programs give (picvue with PICVUE_DISPLAY=png:, mgeconv --look
native), the messages with picvue's own, keys and buttons, the PNG download, the whole-number scale,
the script box against picvue-script, an unreadable file, dropped files, a disk image and a zip of
it, and the MGE maker against mgewrite --from (maker_check.py); screenshots of the page are left in
the output folder."""

import argparse
import base64
import struct
import zlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import types

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import maker_check  # noqa: E402
import png_pixels  # noqa: E402

checks = {"passed": 0, "failed": 0}


def check(ok, what):
    checks["passed" if ok else "failed"] += 1
    print(f"{'ok  ' if ok else 'FAIL'} {what}", flush=True)
    return ok


def make_odd_files(folder, samples):
    """A truncated picture, an uncompressed one, and two files that are not MGE pictures at all."""
    sunset = open(os.path.join(samples, "SUNSET.MGE"), "rb").read()
    open(os.path.join(folder, "TRUNC.MGE"), "wb").write(sunset[:4000])
    header = bytearray(51)
    header[1:17] = bytes([0, 1, 2, 3, 4, 5, 37, 53, 7, 8, 17, 10, 34, 35, 52, 63])
    header[18] = 1  # compression byte: not the standard compressed kind
    header[19:19 + 8] = b"RAW DATA"
    data = bytes(((x // 10) << 4 | (y // 13)) & 0xFF for y in range(200) for x in range(160))
    open(os.path.join(folder, "RAW.MGE"), "wb").write(bytes(header) + data)
    open(os.path.join(folder, "NOTES.TXT"), "wb").write(b"These are notes, not a picture.\n" * 40)
    # A PNG's bytes: position 19 is 0 there, so the DOS viewer would take it; the page names it.
    shutil.copy(os.path.join(os.path.dirname(samples), "docs", "images", "viewer", "TESTCARD.png"),
                os.path.join(folder, "CARD.PNG"))


# The files of make_odd_files that are plainly no picture, and what picvue and mgeconv call them.
FOREIGN = {"NOTES.TXT": "not an MGE picture (text)", "CARD.PNG": "not an MGE picture (a PNG picture)"}


def host_view(picvue, path, scratch):
    """picvue's console output and screen (RGB, or None when it showed none) for the file at `path`."""
    folder = tempfile.mkdtemp(dir=scratch)
    shutil.copy(path, os.path.join(folder, "PIC.MGE"))
    png = os.path.join(folder, "screen.png")
    env = dict(os.environ, PICVUE_DISPLAY=f"png:{png}")
    done = subprocess.run([picvue, "pic"], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    text = done.stdout.replace(b"\x07", b"").decode("latin-1").rstrip("\n")
    return text, (png_pixels.read_rgb(png) if os.path.exists(png) else None)


def phys_chunk(path):
    """The pHYs chunk's (x, y, unit) of the PNG at `path`, its CRC checked; None when it has none."""
    data = open(path, "rb").read()
    at = 8
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if kind == b"pHYs":
            return struct.unpack(">IIB", body) if zlib.crc32(kind + body) == crc else "bad CRC"
        at += 12 + length
    return None


def check_containers(browser, picvue, mgewrite, samples, scratch):
    """A Disk BASIC image (written by mgewrite --disk) and a zip holding it, a loose picture and a
    climbing name: the page lists the pictures inside by their containers, each showing picvue's
    screen of the loose file, and the refused member its one line."""
    import zipfile
    sunset, card, test = (os.path.join(samples, n) for n in ("SUNSET.MGE", "CARD320.MGE", "TESTCARD.MGE"))
    disk = os.path.join(scratch, "pics.dsk")
    subprocess.run([mgewrite, "--disk", disk, sunset, card], check=True, capture_output=True)
    archive = os.path.join(scratch, "pictures.zip")
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        z.write(disk, "games/DISK1.DSK")
        z.write(test, "TESTCARD.MGE")
        z.writestr("README.TXT", "not a picture")
        z.writestr("../EVIL.MGE", open(test, "rb").read())
        # Names that would act as markup, on a terminal, or show reversed: shown as picvue shows them.
        z.writestr('<img src=x onerror="document.body.dataset.injected=1">.mge', open(test, "rb").read())
        z.writestr("a\x1b[31m\nb\u202egnp.mge", open(test, "rb").read())
    expected = [("pics.dsk:SUNSET.MGE", sunset), ("pics.dsk:CARD320.MGE", card),
                ("pictures.zip:games/DISK1.DSK:SUNSET.MGE", sunset), ("pictures.zip:games/DISK1.DSK:CARD320.MGE", card),
                ("pictures.zip:TESTCARD.MGE", test), ("pictures.zip:../EVIL.MGE", None),
                ('pictures.zip:<img src=x onerror="document.body.dataset.injected=1">.mge', test),
                ("pictures.zip:a\\x1B[31m\\x0Ab\\xE2\\x80\\xAEgnp.mge", test)]
    field = browser.command("DOM.querySelector", nodeId=browser.command("DOM.getDocument")["root"]["nodeId"], selector="#open")
    browser.command("DOM.setFileInputFiles", nodeId=field["nodeId"], files=[disk, archive])
    for index, (name, loose) in enumerate(expected):
        if index > 0:
            key(browser, "ArrowRight", "ArrowRight")
        want = f"{name} ({index + 1} of {len(expected)})"
        try:
            browser.wait_for(f"document.getElementById('name').textContent === {want!r}", seconds=10)
        except RuntimeError:
            pass
        shown = browser.evaluate("document.getElementById('name').textContent")
        wait_ready(browser, index, "tandy")
        title = browser.evaluate("document.title")
        check(shown == want and title == f"{name} — picvue", f"the page lists {name} ({shown}; title {title!r})")
        message = browser.evaluate("document.getElementById('message').hidden ? '' : document.getElementById('message').textContent")
        if loose is None:
            check(message == "refused: its name climbs out of the archive", f"{name}: refused in one line ({message!r})")
            continue
        page_screen = canvas(browser)
        host_screen = host_view(picvue, loose, scratch)[1]
        check(same_pixels(page_screen, host_screen), f"{name}: the Tandy look equals picvue's screen of the loose file "
              f"({describe(page_screen, host_screen)})")
    injected = browser.evaluate("[document.querySelectorAll('img').length, document.body.dataset.injected ?? null]")
    check(injected == [0, None], f"a member's name is never taken as markup ({injected})")


def zip_of_one_member(name, data, count, deflated):
    """A zip whose `count` central entries all name one stored member `name` holding `data` (deflated
    or not): a small file that lists a member over and over."""
    packed = data
    if deflated:
        packer = zlib.compressobj(9, zlib.DEFLATED, -15)
        packed = packer.compress(data) + packer.flush()
    method, crc, encoded = (8 if deflated else 0), zlib.crc32(data), name.encode()
    sizes = (crc, len(packed), len(data), len(encoded))
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, method, 0, 0, *sizes, 0) + encoded + packed
    entry = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, method, 0, 0, *sizes, 0, 0, 0, 0, 0, 0) + encoded
    return local + entry * count + struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(entry) * count, len(local), 0)


def check_hostile_zips(browser, samples, scratch):
    """Small zips that unpack to far more than they hold, nested: the page lists what it took out
    at once and ends the list with one line for the rest."""
    card = open(os.path.join(samples, "TESTCARD.MGE"), "rb").read()
    nested = zip_of_one_member("a.mge", card, 20, False)  # 20 ** 4 pictures in 23 KB
    for _ in range(3):
        nested = zip_of_one_member("a.zip", nested, 20, False)
    # Each level under the 512 MiB of one archive; nine times eight members of 60 MiB in all.
    bomb = zip_of_one_member("b.zip", zip_of_one_member("zero.mge", bytes(60 << 20), 8, True), 9, False)
    cases = [("nested.zip", nested, "holds more than 4096 members, those inside its containers counted; the rest is not read"),
             ("bomb.zip", bomb, "unpacks to more than 512 MiB (a zip bomb?); the rest is not read")]
    field = browser.command("DOM.querySelector", nodeId=browser.command("DOM.getDocument")["root"]["nodeId"], selector="#open")
    for name, data, last_line in cases:
        path = os.path.join(scratch, name)
        open(path, "wb").write(data)
        browser.command("DOM.setFileInputFiles", nodeId=field["nodeId"], files=[path])
        try:
            count = browser.wait_for(f"document.body.dataset.ready === '0:tandy' && document.getElementById('name')"
                                     f".textContent.startsWith({name + ':'!r}) && document.getElementById('name').textContent", seconds=30)
        except RuntimeError as error:
            check(False, f"{name} ({len(data)} bytes): the page lists its pictures within 30 seconds ({error})")
            continue
        total = int(count.rsplit(" of ", 1)[1].rstrip(")"))
        shown = browser.evaluate(f"(() => {{ for (let i = 1; i < {total}; i++) document.getElementById('next').click();"
                                 " return [document.getElementById('name').textContent, document.getElementById('message').textContent]; })()")
        check(total <= 4097 and shown[1] == last_line,
              f"{name} ({len(data)} bytes): {total} entries listed at once, the last one line for the rest ({shown})")


def host_script(runner, path, scratch):
    """picvue-script's output (standard output, then its error line) and final screen for a script file."""
    folder = tempfile.mkdtemp(dir=scratch)
    png = os.path.join(folder, "screen.png")
    done = subprocess.run([runner, path], cwd=folder, env=dict(os.environ, PICVUE_DISPLAY=f"png:{png}"),
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    text = (done.stdout + done.stderr).replace(b"\x07", b"").decode("latin-1").rstrip("\n")
    return done.returncode, text, (png_pixels.read_rgb(png) if os.path.exists(png) else None)


def check_scripts(browser, runner, examples, scratch):
    """Every example script and one that fails, typed into the page's script box and run there."""
    failing = os.path.join(scratch, "fails.pvs")
    open(failing, "w").write('SetVideoMode 8 -1\nDrawBox 10 10 60 40 12 1\nlet s "U"\nTurtleDraw 20 20 s 15\nprint s\n')
    scripts = sorted(os.path.join(examples, n) for n in os.listdir(examples) if n.endswith(".pvs")) + [failing]
    for path in scripts:
        name = os.path.basename(path)
        if path == failing:
            browser.evaluate(f"document.getElementById('script').value = {json.dumps(open(path).read())}")
        else:
            browser.evaluate(f"(() => {{ const s = document.getElementById('example'); s.value = '{name}';"
                             " s.dispatchEvent(new Event('change')); })()")
            browser.wait_for(f"document.getElementById('script').value === {json.dumps(open(path).read())}")
        browser.evaluate("document.getElementById('run-script').click()")
        browser.wait_for("document.body.dataset.ready === 'script'")
        status, text, screen = host_script(runner, path, scratch)
        shown = browser.evaluate("document.getElementById('message').textContent").split("\n")
        ending = ["every line ran", "an operation failed", "a line was refused", "stopped after 5 seconds"][status]
        # The page writes its warnings among the other lines, as they come; the host's go to
        # standard error, after standard output: each side's warnings are compared on their own.
        warning = lambda line: ": warning: " in line
        page_lines, host_lines = shown[:-1], text.split("\n") if text else []
        same_text = ([l for l in page_lines if not warning(l)] == [l for l in host_lines if not warning(l)] and
                     [l for l in page_lines if warning(l)] == [l for l in host_lines if warning(l)])
        check(shown[-1] == f"(script: {ending})" and same_text,
              f"script {name}: the page writes what picvue-script writes ({text!r}, {ending})")
        page_screen = canvas(browser)
        check(same_pixels(page_screen, screen) if screen else page_screen is None,
              f"script {name}: the final screen equals picvue-script's ({describe(page_screen, screen)})")
        # The look buttons and the side panel follow what is shown: the script's screen.
        panel = browser.evaluate("""[[...document.querySelectorAll('[name=look]')].some(b => b.checked),
          document.getElementById('name').textContent, document.getElementById('title').textContent,
          document.title, [...document.querySelectorAll('#registers tr')].map(r => r.cells[2].textContent.trim())]""")
        numbers = all(cell.isdigit() and int(cell) < 16 for cell in panel[4]) and len(panel[4]) == 16
        check(panel[:4] == [False, "picvue-script: its final screen", "—", "picvue-script — picvue"]
              and (numbers if screen else all(cell == "—" for cell in panel[4])),
              f"script {name}: no look chosen, the side panel tells the script's screen ({panel[:4]})")
        browser.evaluate("document.getElementById('script').value = ''")


def host_png(mgeconv, path, scratch, *options):
    """mgeconv's PNG of the file at `path` with `options`, as RGB, converting whatever the file holds
    (as the page does); None when it converts none."""
    folder = tempfile.mkdtemp(dir=scratch)
    shutil.copy(path, os.path.join(folder, "PIC.MGE"))
    done = subprocess.run([mgeconv, *options, "--any", "-o", folder, os.path.join(folder, "PIC.MGE")],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    tandy = "--look" in options and options[options.index("--look") + 1] in ("tandy", "viewer")
    png = os.path.join(folder, "PIC-tandy.png" if tandy else "PIC.png")
    return png_pixels.read_rgb(png) if done.returncode == 0 and os.path.exists(png) else None


CANVAS = """(() => {
  const c = document.getElementById('screen');
  if (c.hidden) return null;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
  return [c.width, c.height, btoa(s)];
})()"""


def canvas(browser):
    got = browser.evaluate(CANVAS)
    return None if got is None else (got[0], got[1], base64.b64decode(got[2]))


def same_pixels(page, host):
    return page is not None and host is not None and page == host


def describe(page, host):
    if page is None or host is None:
        return f"page {'none' if page is None else 'shown'}, host {'none' if host is None else 'shown'}"
    if page[:2] != host[:2]:
        return f"page {page[0]}x{page[1]}, host {host[0]}x{host[1]}"
    differ = sum(1 for i in range(0, len(page[2]), 3) if page[2][i:i + 3] != host[2][i:i + 3])
    return f"{differ} pixels differ"


KEY_CODES = {"ArrowRight": 39, "ArrowLeft": 37, "l": ord("L")}


def key(browser, name, code):
    for kind in ("keyDown", "keyUp"):
        browser.command("Input.dispatchKeyEvent", type=kind, key=name, code=code, windowsVirtualKeyCode=KEY_CODES[name])


def wait_ready(browser, index, look):
    return browser.wait_for(f"document.body.dataset.ready === '{index}:{look}'")


def wait_file(path, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if os.path.exists(path) and os.path.getsize(path) > 0:
            return True
        time.sleep(0.1)
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--web", required=True, help="the built page folder (build/web)")
    parser.add_argument("--picvue", required=True)
    parser.add_argument("--mgeconv", required=True)
    parser.add_argument("--runner", required=True, help="picvue-script")
    parser.add_argument("--examples", required=True, help="the script runner's examples")
    parser.add_argument("--samples", required=True)
    parser.add_argument("--mgewrite", required=True)
    parser.add_argument("--out", required=True, help="where the screenshot and downloads go")
    parser.add_argument("--maker", action="store_true", help="the page was built with its MGE maker: check it too")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="picvue-web-test-")
    server = browser = None
    try:
        pictures = sorted(os.path.join(args.samples, n) for n in os.listdir(args.samples) if n.endswith(".MGE"))
        make_odd_files(scratch, args.samples)
        pictures += [os.path.join(scratch, n) for n in ("TRUNC.MGE", "RAW.MGE", "NOTES.TXT", "CARD.PNG")]

        server = devtools.Server(args.web)
        browser = devtools.Browser()
        browser.command("Emulation.setDeviceMetricsOverride", width=1280, height=800, deviceScaleFactor=1, mobile=False)
        browser.command("Page.enable")
        browser.command("Runtime.enable")
        browser.command("Page.navigate", url=server.url)
        browser.wait_for("document.body && document.body.dataset.loaded === 'yes'")
        document = browser.command("DOM.getDocument")
        field = browser.command("DOM.querySelector", nodeId=document["root"]["nodeId"], selector="#open")
        browser.command("DOM.setFileInputFiles", nodeId=field["nodeId"], files=pictures)

        for index, path in enumerate(pictures):
            name = os.path.basename(path)
            wait_ready(browser, index, "tandy")
            host_text, host_screen = host_view(args.picvue, path, scratch)
            if name in FOREIGN:
                # Plainly no picture: named as picvue's browse and mgeconv name it, nothing drawn.
                host_text, host_screen = FOREIGN[name], None
            page_text = browser.evaluate("document.getElementById('message').hidden ? '' : document.getElementById('message').textContent")
            check(page_text == host_text, f"{name}: the page says what picvue says ({host_text or 'nothing'!r}; page {page_text!r})")
            page_screen = canvas(browser)
            if host_screen is None:
                check(page_screen is None, f"{name}: no Tandy-look picture, as picvue shows none")
            else:
                check(same_pixels(page_screen, host_screen), f"{name}: Tandy look equals picvue's screen ({describe(page_screen, host_screen)})")

            browser.evaluate("document.querySelector('[name=look][value=native]').click()")
            wait_ready(browser, index, "native")
            native = host_png(args.mgeconv, path, scratch, "--look", "native")
            page_native = canvas(browser)
            if name in FOREIGN:
                check(page_native is None, f"{name}: no native look either, as mgeconv makes none")
            elif native is not None:
                check(same_pixels(page_native, native), f"{name}: native look equals mgeconv --look native ({describe(page_native, native)})")
            key(browser, "l", "KeyL")  # back to the Tandy look
            wait_ready(browser, index, "tandy")
            if index + 1 < len(pictures):
                if index % 2 == 0:
                    key(browser, "ArrowRight", "ArrowRight")
                else:
                    browser.evaluate("document.getElementById('next').click()")

        # Back by key and by button, to the sunset.
        sunset = next(i for i, p in enumerate(pictures) if p.endswith("SUNSET.MGE"))
        last = len(pictures) - 1
        key(browser, "ArrowLeft", "ArrowLeft")
        check(wait_ready(browser, last - 1, "tandy"), "the left arrow goes to the previous picture")
        while int(browser.evaluate("document.body.dataset.ready").split(":")[0]) > sunset:
            browser.evaluate("document.getElementById('previous').click()")
            time.sleep(0.02)
        wait_ready(browser, sunset, "tandy")
        facts = browser.evaluate("[...document.querySelectorAll('aside dd')].map(d => d.textContent)")
        check(facts[1] == "SUNSET" and facts[2].startswith("0 ") and facts[3].startswith("0"),
              f"the facts beside the sunset: title, palette type, compression ({facts})")
        registers = browser.evaluate("[...document.querySelectorAll('#registers tr')].map(r => [...r.cells].map(c => c.textContent.trim()))")
        palette = open(pictures[sunset], "rb").read()[1:17]
        check([r[:3] for r in registers] == [[str(k), f"{palette[k]:02X}", str(k)] for k in range(16)],
              f"the 16 palette registers: byte and the colour the viewer programmed ({registers[:2]}...)")

        # Downloads: the current view, 4:3, as mgeconv --aspect gives each look.
        downloads = os.path.join(args.out, "downloads")
        shutil.rmtree(downloads, ignore_errors=True)
        os.makedirs(downloads)
        browser.command("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        for look, expected in (("tandy", ("tandy", "SUNSET-tandy.png")), ("native", ("native", "SUNSET-native.png"))):
            if look == "native":
                browser.evaluate("document.querySelector('[name=look][value=native]').click()")
                wait_ready(browser, sunset, "native")
            browser.evaluate("document.getElementById('download').click()")
            saved = os.path.join(downloads, expected[1])
            reference = host_png(args.mgeconv, pictures[sunset], scratch, "--look", expected[0], "--aspect")
            got = png_pixels.read_rgb(saved) if wait_file(saved) else None
            check(same_pixels(got, reference), f"download in the {look} look equals mgeconv --look {expected[0]} --aspect ({describe(got, reference)})")
            square = phys_chunk(saved) if got else None
            check(square == (1, 1, 0), f"the download in the {look} look says its pixels are square in pHYs ({square})")
        # The native look on a composite monitor, whatever the palette type says.
        browser.evaluate("(() => { const m = document.getElementById('monitor'); m.value = 'composite';"
                         " m.dispatchEvent(new Event('change')); })()")
        wait_ready(browser, sunset, "native")
        composite = host_png(args.mgeconv, pictures[sunset], scratch, "--look", "native", "--monitor", "composite")
        page_composite = canvas(browser)
        check(same_pixels(page_composite, composite),
              f"the composite monitor's native look equals mgeconv --monitor composite ({describe(page_composite, composite)})")
        browser.evaluate("(() => { const m = document.getElementById('monitor'); m.value = 'auto';"
                         " m.dispatchEvent(new Event('change')); })()")
        key(browser, "l", "KeyL")
        wait_ready(browser, sunset, "tandy")

        # Size: 4:3 and inside the stage; with the whole-number scale, whole device pixels per row.
        fit = browser.evaluate("""(() => { const c = document.getElementById('screen').getBoundingClientRect();
          const s = document.getElementById('stage').getBoundingClientRect();
          return [c.width, c.height, s.width, s.height]; })()""")
        check(abs(fit[0] * 3 - fit[1] * 4) < 1 and fit[0] <= fit[2] + 0.5 and fit[1] <= fit[3] + 0.5
              and (abs(fit[0] - fit[2]) < 1 or abs(fit[1] - fit[3]) < 1), f"the picture is 4:3 and as large as fits ({fit})")
        browser.command("Page.captureScreenshot", format="png")  # a frame for the layout
        browser.command("Emulation.setDeviceMetricsOverride", width=1280, height=800, deviceScaleFactor=1, mobile=False)
        shot = browser.command("Page.captureScreenshot", format="png")
        rows = browser.evaluate("new Set([...document.querySelector('header').children]"
                                ".map(e => Math.round(e.getBoundingClientRect().top + e.getBoundingClientRect().height / 2))).size")
        check(rows == 1, f"at 1280 pixels wide the toolbar is one row ({rows} rows)")
        open(os.path.join(args.out, "page.png"), "wb").write(base64.b64decode(shot["data"]))
        browser.evaluate("document.getElementById('whole').click()")
        whole = browser.evaluate("document.getElementById('screen').getBoundingClientRect().height * devicePixelRatio")
        check(round(whole) % 200 == 0 and whole >= 200 and whole <= fit[3] + 0.5, f"whole-number scale: {whole} device pixels for 200 rows")

        check_scripts(browser, args.runner, args.examples, scratch)
        browser.evaluate("document.querySelector('[name=look][value=tandy]').click()")
        back = browser.wait_for("document.body.dataset.ready.endsWith(':tandy') && [document.getElementById('name').textContent,"
                                " document.querySelector('[name=look][value=tandy]').checked]")
        check(back and back[0].endswith(f"of {len(pictures)})") and back[1],
              f"a look chosen after a script shows the picture again, and the panel tells it ({back})")

        # A file the browser cannot read: the core's own error number comes back, the module lives on.
        card = base64.b64encode(open(pictures[0], "rb").read()).decode()
        unreadable = browser.evaluate("""import('./picvue.js').then((m) => {
          const r = m.viewPicture(null);
          return [r.failure && r.failure.number, r.failure && r.failure.text, r.tandy.console, r.tandy.image === null]; })""")
        check(unreadable == [75, "Path/File access error", "UNKNOWN SYSTEM ERROR- Error Number: 75 ", True],
              f"an unreadable file gives error number 75 and the viewer's line ({unreadable})")
        again = browser.evaluate(f"""import('./picvue.js').then((m) => {{
          const bytes = Uint8Array.from(atob('{card}'), (c) => c.charCodeAt(0));
          const i = m.viewPicture(bytes).tandy.image; let s = '';
          for (let k = 0; k < i.data.length; k += 4) s += String.fromCharCode(i.data[k], i.data[k + 1], i.data[k + 2]);
          return btoa(s); }})""")
        first = host_view(args.picvue, pictures[0], scratch)[1]
        check(first is not None and base64.b64decode(again) == first[2], "after a failure the module still shows a picture exactly")
        # Dropped files replace the opened ones.
        drop = {"items": [], "files": [pictures[-1], pictures[0]], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            browser.command("Input.dispatchDragEvent", type=kind, x=300, y=300, data=drop)
        dropped = browser.wait_for("document.body.dataset.ready === '0:tandy' && document.getElementById('name').textContent")
        first_dropped = FOREIGN.get(os.path.basename(pictures[-1])) or host_view(args.picvue, pictures[-1], scratch)[0]
        check(dropped == f"{os.path.basename(pictures[-1])} (1 of 2)"
              and browser.evaluate("document.getElementById('message').textContent") == first_dropped,
              f"two dropped files are opened, the first shown ({dropped})")

        # A large file chosen, and at once two small ones: the later choice is what stays shown,
        # however long the large one takes to read.
        big = os.path.join(scratch, "BIG.MGE")
        with open(big, "wb") as out:
            out.write(open(pictures[0], "rb").read())
            out.truncate(100 << 20)
        field = browser.command("DOM.querySelector", nodeId=browser.command("DOM.getDocument")["root"]["nodeId"], selector="#open")
        browser.command("DOM.setFileInputFiles", nodeId=field["nodeId"], files=[big])
        browser.command("DOM.setFileInputFiles", nodeId=field["nodeId"], files=[pictures[1], pictures[2]])
        latest = f"{os.path.basename(pictures[1])} (1 of 2)"
        browser.wait_for(f"document.getElementById('name').textContent === {latest!r}")
        deadline = time.time() + 8
        shown = latest
        while time.time() < deadline and shown == latest:
            time.sleep(0.2)
            shown = browser.evaluate("document.getElementById('name').textContent")
        check(shown == latest, f"the latest choice of files stays shown, not an earlier, slower one ({shown})")

        check_containers(browser, args.picvue, args.mgewrite, args.samples, scratch)
        check_hostile_zips(browser, args.samples, scratch)
        if args.maker:
            page = types.SimpleNamespace(check=check, canvas=canvas, host_view=host_view, picvue=args.picvue,
                                         same_pixels=same_pixels, describe=describe)
            maker_check.check_maker(browser, page, args.mgewrite, scratch, args.out)

        exceptions = [e for e in browser.events if e.get("method") == "Runtime.exceptionThrown"]
        check(not exceptions, f"no uncaught exception in the page ({exceptions[:1]})")
    except Exception as error:  # a broken page or browser is a failure with its reason, not a crash
        check(False, f"the run could not go on: {error}")
    finally:
        if browser is not None:
            browser.stop()
        if server is not None:
            server.stop()
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{checks['passed']} passed, {checks['failed']} failed")
    return 1 if checks["failed"] or not checks["passed"] else 0


if __name__ == "__main__":
    sys.exit(main())
