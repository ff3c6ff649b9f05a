"""maker_check.py — the page's "make an MGE" box as a person uses it: a PNG made in the test chosen,
made with set choices, downloaded, and the bytes held against what mgewrite --from makes of the
same file with the same options; the made picture shown as an opened picture is; a picture of the
monitor's own colours dropped on the box comes back exactly in the native look; a GIF made into
mgewrite's bytes, an animated one and a file that is no picture refused in one line."""

import base64
import os
import struct
import subprocess
import time
import zlib


def write_png(path, width, height, pixel):
    """An 8-bit RGB PNG (no gamma, colour profile or other chunks) of pixel(x, y) -> (r, g, b)."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def write_gif(path, width, height, palette, index, frames=1):
    """A GIF of `frames` frames of index(x, y) into `palette` (4 colours). Its LZW data starts afresh
    (a clear code) every two pixels, so every code is one of 3 bits and no table is needed."""
    bits = []
    for y in range(height):
        for x in range(width):
            if (y * width + x) % 2 == 0:
                bits.append(4)
            bits.append(index(x, y))
    bits.append(5)
    packed, value, count = bytearray(), 0, 0
    for code in bits:
        value |= code << count
        count += 3
        while count >= 8:
            packed.append(value & 0xFF)
            value >>= 8
            count -= 8
    if count:
        packed.append(value)
    data = b"".join(bytes([len(packed[i:i + 255])]) + packed[i:i + 255] for i in range(0, len(packed), 255)) + b"\0"
    frame = (b"\x21\xf9\x04\x00\x0a\x00\x00\x00" + b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
             + b"\x02" + data)
    header = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF1, 0, 0) + bytes(c for rgb in palette for c in rgb)
    open(path, "wb").write(header + frame * frames + b"\x3b")


def scene(x, y):
    """A small picture with smooth ramps, a disc and hard edges: every choice of the maker counts."""
    r = (x * 255) // 149
    g = (y * 255) // 89
    b = 200 if (x - 95) ** 2 + (y - 40) ** 2 < 22 ** 2 else (x * y) % 97
    if 10 <= x < 40 and 55 <= y < 80:
        r, g, b = 250, 245, 40
    return r, g, b


def start_mgewrite(mgewrite, source, options, out):
    """mgewrite --from started on `source`, to make `out` while the page makes its own."""
    process = subprocess.Popen([mgewrite, "--from", source, *options, "-o", out], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    return process, out


def made_bytes(started):
    """The bytes a started mgewrite made, None when it failed."""
    process, out = started
    return open(out, "rb").read() if process.wait(timeout=600) == 0 else None


def set_choices(browser, monitor, dither, fit, colours, screen="coco"):
    """The box's choices set as a person sets them; one change event makes the picture again."""
    browser.evaluate(f"""(() => {{
      document.getElementById('make-for').value = '{screen}';
      document.getElementById('make-monitor').value = '{monitor}';
      document.getElementById('make-dither').value = '{dither}';
      document.getElementById('make-fit').value = '{fit}';
      const colours = document.getElementById('make-colours');
      colours.value = '{colours}';
      colours.dispatchEvent(new Event('change'));
    }})()""")


def made_count(browser):
    made = browser.evaluate("document.body.dataset.made || '0:'")
    return int(made.split(":")[0])


def wait_made(browser, after):
    """The next making after `after` finished: 'made' or 'error'."""
    return browser.wait_for(f"(document.body.dataset.made || '0:').split(':')[0] > {after}"
                            " && document.body.dataset.made.split(':')[1]", seconds=120)


def downloaded(folder, name, seconds=30):
    """The bytes of the file the page saved as `name` in `folder`, once whole; None if none came."""
    path = os.path.join(folder, name)
    deadline = time.time() + seconds
    while time.time() < deadline:
        if os.path.exists(path) and not any(n.endswith(".crdownload") for n in os.listdir(folder)):
            data = open(path, "rb").read()
            os.remove(path)
            return data
        time.sleep(0.1)
    return None


def check_maker(browser, page, mgewrite, scratch, out):
    """`page` gives the page test's check, canvas, host_view (and picvue for it), same_pixels and
    describe; a screenshot of the page with the box open is left in `out` as maker.png."""
    check = page.check
    browser.wait_for("!document.getElementById('maker-box').hidden")
    browser.evaluate("document.getElementById('maker-box').open = true")
    downloads = os.path.join(out, "made")
    os.makedirs(downloads, exist_ok=True)
    for name in os.listdir(downloads):
        os.remove(os.path.join(downloads, name))
    browser.command("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    source = os.path.join(scratch, "maker test.png")
    write_png(source, 150, 90, scene)

    palette = [(20, 20, 60), (230, 120, 30), (90, 200, 90), (250, 250, 250)]
    rings = lambda x, y: ((x - 40) ** 2 + (y - 25) ** 2) // 150 % 4  # noqa: E731
    still, animated = os.path.join(scratch, "rings.gif"), os.path.join(scratch, "moving.gif")
    write_gif(still, 90, 60, palette, rings)
    write_gif(animated, 90, 60, palette, rings, frames=2)

    field = browser.command("DOM.querySelector", nodeId=browser.command("DOM.getDocument")["root"]["nodeId"], selector="#make-from")
    cases = [("rgb", "diffusion", "contain", 16, "coco"), ("composite", "ordered", "cover", 16, "coco"),
             ("rgb", "none", "stretch", 6, "coco"), ("composite", "diffusion", "stretch", 16, "coco"),
             ("rgb", "diffusion", "cover", 16, "tandy")]
    options = [["--monitor", m, "--dither", d, "--fit", f, "--colours", str(c), "--for", s] for m, d, f, c, s in cases]
    references = [start_mgewrite(mgewrite, source, o, os.path.join(scratch, f"MADE{i}.MGE")) for i, o in enumerate(options)]
    gif_reference = start_mgewrite(mgewrite, still, ["--monitor", "rgb"], os.path.join(scratch, "RINGS.MGE"))
    for index, (monitor, dither, fit, colours, screen) in enumerate(cases):
        before = made_count(browser)
        if index == 0:
            # The box's defaults are mgewrite's: the picture is made as soon as it is chosen.
            browser.command("DOM.setFileInputFiles", nodeId=field["nodeId"], files=[source])
        else:
            set_choices(browser, monitor, dither, fit, colours, screen)
        ending = wait_made(browser, before)
        what = " ".join(options[index])
        status = browser.evaluate("document.getElementById('make-status').textContent")
        check(ending == "made" and status.startswith("made MAKERTES.MGE of maker test.png (150 × 90): "),
              f"maker {what}: made, and the box says so ({status!r})")
        browser.evaluate("document.getElementById('make-download').click()")
        got = downloaded(downloads, "MAKERTES.MGE")
        want = made_bytes(references[index])
        sizes = "none downloaded" if got is None else f"{len(got)} bytes, mgewrite's {len(want or b'')}"
        check(got is not None and got == want, f"maker {what}: the downloaded MGE is byte for byte mgewrite --from's ({sizes})")
        # Shown as an opened picture: the viewer's screen of that file, named in the side panel.
        browser.evaluate("document.querySelector('[name=look][value=tandy]').click()")
        shown = browser.wait_for("document.body.dataset.ready.endsWith(':tandy') && document.getElementById('name').textContent")
        screen = page.canvas(browser)
        host = page.host_view(page.picvue, os.path.join(scratch, f"MADE{index}.MGE"), scratch)[1]
        check(shown.startswith("MAKERTES.MGE (") and page.same_pixels(screen, host),
              f"maker {what}: the made picture is shown as picvue shows the file ({shown}; {page.describe(screen, host)})")

    browser.evaluate("document.querySelector('[name=look][value=native]').click()")
    browser.wait_for("document.body.dataset.ready.endsWith(':native')")
    shot = browser.command("Page.captureScreenshot", format="png")
    open(os.path.join(out, "maker.png"), "wb").write(base64.b64decode(shot["data"]))

    # A picture in 5 of the RGB monitor's colours on the screen's own 320 x 200, dropped on the box:
    # its native look is the picture itself.
    colours = [(0, 0, 0), (255, 255, 255), (170, 0, 85), (0, 170, 255), (85, 255, 0)]
    exact = os.path.join(scratch, "five.png")
    block = lambda x, y: colours[(x // 16 + y // 10 + (x * y) % 3) % 5]  # noqa: E731
    write_png(exact, 320, 200, block)
    before = made_count(browser)
    set_choices(browser, "rgb", "diffusion", "contain", 16)
    wait_made(browser, before)
    before = made_count(browser)
    box = browser.evaluate("(() => { const r = document.getElementById('maker-box').getBoundingClientRect();"
                           " return [r.left + r.width / 2, r.top + 12]; })()")
    drop = {"items": [], "files": [exact], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        browser.command("Input.dispatchDragEvent", type=kind, x=box[0], y=box[1], data=drop)
    ending = wait_made(browser, before)
    browser.evaluate("document.querySelector('[name=look][value=native]').click()")
    name = browser.wait_for("document.body.dataset.ready.endsWith(':native') && document.getElementById('name').textContent")
    native = page.canvas(browser)
    wanted = (320, 200, bytes(c for y in range(200) for x in range(320) for c in block(x, y)))
    check(ending == "made" and name.startswith("FIVE.MGE (") and page.same_pixels(native, wanted),
          f"a picture of the monitor's own colours dropped on the box comes back exactly ({name}; {page.describe(native, wanted)})")
    browser.evaluate("document.querySelector('[name=look][value=tandy]').click()")

    # A GIF, decoded exactly by both, is made into the same bytes; an animated one is refused as
    # mgewrite refuses it.
    before = made_count(browser)
    browser.command("DOM.setFileInputFiles", nodeId=field["nodeId"], files=[still])
    ending = wait_made(browser, before)
    browser.evaluate("document.getElementById('make-download').click()")
    got = downloaded(downloads, "RINGS.MGE")
    want = made_bytes(gif_reference)
    check(ending == "made" and want is not None and got == want, "a GIF made by the page is byte for byte mgewrite --from's")
    before = made_count(browser)
    browser.command("DOM.setFileInputFiles", nodeId=field["nodeId"], files=[animated])
    ending = wait_made(browser, before)
    status = browser.evaluate("document.getElementById('make-status').textContent")
    host = subprocess.run([mgewrite, "--from", animated, "-o", os.path.join(scratch, "MOVING.MGE")], capture_output=True)
    check(ending == "error" and status == "moving.gif: an animated GIF (more than one frame): give one still picture"
          and host.stderr.decode().endswith(": an animated GIF (more than one frame): give one still picture\n"),
          f"an animated GIF is refused in one line, as mgewrite refuses it ({status!r})")

    # No picture at all: one line, nothing to download; the name shown escaped (a direction
    # override in it would show it reversed).
    notes = os.path.join(scratch, "no\u202etes.png")
    open(notes, "w").write("not a picture\n" * 20)
    before = made_count(browser)
    browser.command("DOM.setFileInputFiles", nodeId=field["nodeId"], files=[notes])
    ending = wait_made(browser, before)
    status = browser.evaluate("[document.getElementById('make-status').textContent, document.getElementById('make-download').disabled]")
    check(ending == "error" and status == ["no\\xE2\\x80\\xAEtes.png: not a picture the browser can decode (PNG, JPEG, GIF)", True],
          f"a file that is no picture is refused in one line, nothing to download ({status})")
