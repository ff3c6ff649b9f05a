#!/usr/bin/env python3
"""mgeconv_vs_imagemagick.py — pictures per second and PNG sizes of mgeconv against its peers (ImageMagick, netpbm's pnmtopng) on the same pixels, and its CPU against the floor.

Two corpora of N pictures: a synthetic one (bands, boxes, dithered ramps, noise; a fresh palette
each) and one of full pictures: 320 x 200 with both pixels of every data byte drawn (mgewrite's test
card and sunset with --both-nibbles, a fresh palette each; or the MGE files given with --real, taken
in turn).
For each, the same 320 x 200 native-look pixels as binary PPMs; the MGEs converted with mgeconv
(one run, all cores; the viewer look; -j 1; -j twice the cores) and the PPMs with `mogrify -format
png` (one batch, and `xargs -P CORES` batches of 50) and with pnmtopng (one process a picture,
`xargs -P CORES`), each into a fresh folder and the median of a few runs, all in one run so that
they share the machine's load. Prints the rates, the mean PNG size, the ratio to the fastest
parallel peer, and with --floor the ratio of mgeconv -j 1's CPU a picture to the floor that
conversion_floor measures (a trivial process shared by the batch, reading the file, the
expansion alone, the PNG encode alone through the same PNG writer at the same level, writing the
PNG). Speeds are measured here, never asserted by a test.

    bench/converter/mgeconv_vs_imagemagick.py --mgeconv build/mgeconv \\
        --floor build/bench/converter/conversion_floor [--count 1000]
"""
import argparse
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import time


def rgb_monitor(byte):
    """The colour of a palette byte read as R1 G1 B1 R0 G0 B0 (bits 5 to 0)."""
    r = ((byte >> 5) & 1) * 2 + ((byte >> 2) & 1)
    g = ((byte >> 4) & 1) * 2 + ((byte >> 1) & 1)
    b = ((byte >> 3) & 1) * 2 + (byte & 1)
    return bytes((r * 85, g * 85, b * 85))


def make_data(rng):
    """32000 data bytes (160 a row, two pixels each) in one of several styles."""
    data = bytearray(32000)
    style = rng.randrange(5)
    if style == 0:  # horizontal bands
        y = 0
        while y < 200:
            height = rng.randrange(1, 30)
            value = rng.randrange(256)
            data[y * 160:(y + height) * 160] = bytes([value]) * (160 * min(height, 200 - y))
            y += height
    elif style == 1:  # boxes over a background
        data[:] = bytes([rng.randrange(256)]) * 32000
        for _ in range(rng.randrange(5, 60)):
            x0, y0 = rng.randrange(160), rng.randrange(200)
            w, h = rng.randrange(1, 80), rng.randrange(1, 100)
            value = bytes([rng.randrange(256)])
            for y in range(y0, min(200, y0 + h)):
                x1 = min(160, x0 + w)
                data[y * 160 + x0:y * 160 + x1] = value * (x1 - x0)
    elif style == 2:  # dithered ramp
        a, b = rng.randrange(16), rng.randrange(16)
        for y in range(200):
            for x in range(160):
                t = (x * 16) // 160
                threshold = ((x & 3) * 4 + (y & 3) * 7) % 16
                hi = a if t < threshold else b
                lo = b if (t + 3) % 16 < threshold else a
                data[y * 160 + x] = hi << 4 | lo
    elif style == 3:  # noise in a few colours
        colours = [rng.randrange(256) for _ in range(rng.randrange(2, 6))]
        data[:] = bytes(rng.choice(colours) for _ in range(32000))
    else:  # vertical stripes and a diagonal
        widths = [rng.randrange(1, 12) for _ in range(8)]
        for y in range(200):
            row = bytearray()
            i = 0
            while len(row) < 160:
                row += bytes([(i * 37 + y // 25) & 0xFF]) * widths[i % 8]
                i += 1
            data[y * 160:(y + 1) * 160] = row[:160]
            data[y * 160 + (y * 160 // 200)] = 0xFF
    return data


def encode_runs(data):
    """(count, value) pairs for the data bytes, then the (0, 0) end pair."""
    out = bytearray()
    i = 0
    n = len(data)
    while i < n:
        value = data[i]
        j = i + 1
        while j < n and j - i < 255 and data[j] == value:
            j += 1
        out += bytes((j - i, value))
        i = j
    return out + b"\0\0"


def make_pictures(folder, count, seed):
    rng = random.Random(seed)
    mges, ppms = [], []
    for k in range(count):
        palette = bytes(rng.randrange(64) for _ in range(16))
        data = make_data(rng)
        title = ("BENCH %d" % k).encode().ljust(32, b"\0")
        header = b"\0" + palette + b"\0\0" + title
        mge = os.path.join(folder, "mge", "P%04d.MGE" % k)
        with open(mge, "wb") as f:
            f.write(header + encode_runs(data))
        colours = [rgb_monitor(b) for b in palette]
        pair = [colours[v >> 4] + colours[v & 15] for v in range(256)]
        ppm = os.path.join(folder, "ppm", "P%04d.ppm" % k)
        with open(ppm, "wb") as f:
            f.write(b"P6\n320 200\n255\n" + b"".join(pair[v] for v in data))
        mges.append(mge)
        ppms.append(ppm)
    return mges, ppms


def expand(mge):
    """The native-look data bytes of an MGE file's (count, value) pairs (or its raw data)."""
    data = bytearray(32000)
    if len(mge) > 18 and mge[18] != 0:
        raw = mge[51:51 + 32000]
        data[:len(raw)] = raw
        return data
    out, at = 0, 51
    while at + 2 < len(mge) and out < 32000:
        count, value = mge[at], mge[at + 1]
        if count == 0 and value == 0:
            break
        n = min(count, 32000 - out)
        data[out:out + n] = bytes([value]) * n
        out += n
        at += 2
    return data


def copy_pictures(folder, sources, count):
    """`count` pictures taken in turn from the MGE files `sources`, and their pixels as PPMs."""
    mges, ppms = [], []
    for k in range(count):
        with open(sources[k % len(sources)], "rb") as f:
            mge = f.read()
        path = os.path.join(folder, "mge", "R%04d.MGE" % k)
        with open(path, "wb") as f:
            f.write(mge)
        colours = [rgb_monitor(b) for b in mge[1:17].ljust(16, b"\0")]
        pair = [colours[v >> 4] + colours[v & 15] for v in range(256)]
        ppm = os.path.join(folder, "ppm", "R%04d.ppm" % k)
        with open(ppm, "wb") as f:
            f.write(b"P6\n320 200\n255\n" + b"".join(pair[v] for v in expand(mge)))
        mges.append(path)
        ppms.append(ppm)
    return mges, ppms


def make_full_pictures(folder, count, seed, mgewrite):
    """`count` full pictures made by mgewrite (the test card and the sunset in turn, each pixel's
    colour in both nibbles of its byte, 20 palettes), copied as distinct files."""
    rng = random.Random(seed)
    made = os.path.join(folder, "made")
    os.makedirs(made, exist_ok=True)
    sources = []
    for k in range(20):
        palette = ",".join(str(rng.randrange(64)) for _ in range(16))
        pattern = ("testcard", "sunset")[k % 2]
        path = os.path.join(made, "M%02d.MGE" % k)
        subprocess.run([mgewrite, "-o", path, "--pattern", pattern, "--both-nibbles", "--palette", palette,
                        "--title", "%s %d" % (pattern.upper(), k)], check=True)
        sources.append(path)
    return copy_pictures(folder, sources, count)


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command, out_folder, repeats):
    """Median wall time and median CPU time (user + system, all processes) of `repeats` runs of
    `command`, each writing into a fresh `out_folder`."""
    walls, cpus = [], []
    for _ in range(repeats):
        shutil.rmtree(out_folder, ignore_errors=True)
        os.makedirs(out_folder)
        os.sync()  # no write-back of earlier runs (or of the 200 MB of PPMs) during this one
        time.sleep(0.2)
        cpu = children_cpu()
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        walls.append(time.perf_counter() - start)
        cpus.append(children_cpu() - cpu)
    return sorted(walls)[len(walls) // 2], sorted(cpus)[len(cpus) // 2]


def mean_size(folder):
    """The mean size in bytes of the PNGs in `folder`."""
    sizes = [os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder) if n.endswith(".png")]
    return sum(sizes) / len(sizes) if sizes else 0.0


def floor_of(floor, mges, level):
    """conversion_floor's figures (microseconds) for the pictures."""
    result = subprocess.run([floor, "--repeats", "3", "--level", str(level)] + mges, check=True, capture_output=True,
                            text=True)
    return {line.split()[0]: float(line.split()[1]) for line in result.stdout.splitlines()}


def run_corpus(name, mgeconv, mogrify, pnmtopng, floor, folder, mges, ppms, repeats, level):
    out = lambda sub: os.path.join(folder, sub)
    cores = os.cpu_count()
    load = os.getloadavg()[0]
    lv = ["--level", str(level)]
    runs = [
        ("mgeconv native look, all cores", "out-native", [mgeconv, "-q"] + lv + ["-o", out("out-native")] + mges),
        ("mgeconv viewer look, all cores", "out-viewer",
         [mgeconv, "-q", "--look", "viewer"] + lv + ["-o", out("out-viewer")] + mges),
        ("mgeconv native look, -j 1", "out-single", [mgeconv, "-q", "-j", "1"] + lv + ["-o", out("out-single")] + mges),
        ("mgeconv native look, -j %d" % (2 * cores), "out-double",
         [mgeconv, "-q", "-j", str(2 * cores)] + lv + ["-o", out("out-double")] + mges),
        ("mgeconv native, all cores, level 1", "out-level1", [mgeconv, "-q", "--level", "1", "-o", out("out-level1")] + mges),
        ("mgeconv native, all cores, level 9", "out-level9", [mgeconv, "-q", "--level", "9", "-o", out("out-level9")] + mges),
        ("ImageMagick mogrify, one batch", "out-magick", [mogrify, "-format", "png", "-path", out("out-magick")] + ppms),
        ("ImageMagick mogrify, xargs -P %d" % cores, "out-magick-p",
         ["sh", "-c", 'printf "%s\\n" "$@" | xargs -P ' + str(cores) + ' -n 50 "' + mogrify + '" -format png -path "'
          + out("out-magick-p") + '"', "sh"] + ppms),
    ]
    if pnmtopng:
        runs.append(("pnmtopng, xargs -P %d" % cores, "out-pnm",
                     ["sh", "-c", 'printf "%s\\n" "$@" | xargs -P ' + str(cores) + ' -I{} sh -c \'"' + pnmtopng
                      + '" "$1" > "' + out("out-pnm") + '/$(basename "$1" .ppm).png"\' _ {}', "sh"] + ppms))
    results = [(label, timed(command, out(sub), repeats), mean_size(out(sub))) for label, sub, command in runs]
    load_after = os.getloadavg()[0]
    count = len(mges)
    print("== %s: %d pictures; machine: %d cores, load average %.1f before the runs, %.1f after"
          " (other work skews the wall times; the CPU times per picture are steadier)"
          % (name, count, cores, load, load_after))
    for label, (wall, cpu), size in results:
        print("%-36s %8.0f pictures/s  (%.3f s wall, %.3f ms CPU a picture)  %7.0f bytes a PNG"
              % (label, count / wall, wall, 1000 * cpu / count, size))
    native = results[0][1]
    peers = [r for r in results if not r[0].startswith("mgeconv")]
    parallel = [r for r in peers if "xargs" in r[0]]
    fastest = min(parallel, key=lambda r: r[1][0])
    smallest = min(peers, key=lambda r: r[2])
    print("mgeconv all cores against the fastest parallel peer (%s): %.1f x pictures per second (goal: 10 x)"
          % (fastest[0], fastest[1][0] / native[0]))
    print("mgeconv's PNGs at level %d: %.0f bytes against the smallest peer's (%s) %.0f: %.2f x (goal: at most 1 x)"
          % (level, results[0][2], smallest[0], smallest[2], results[0][2] / smallest[2]))
    print("ratio to ImageMagick's one batch, CPU a picture: %.1f x native, %.1f x viewer"
          % (results[6][1][1] / native[1], results[6][1][1] / results[1][1][1]))
    print("-j %d against all cores, wall: %.2f x" % (2 * cores, results[3][1][0] / native[0]))
    if floor:
        # The floor and mgeconv -j 1 measured in turn, so that each ratio pairs runs of the same moment.
        pairs = []
        for _ in range(repeats):
            f = floor_of(floor, mges, level)
            wall, cpu = timed([mgeconv, "-q", "-j", "1"] + lv + ["-o", out("out-single")] + mges, out("out-single"), 1)
            per_picture = f["floor"] + f["process"] / count
            safe = per_picture - f["write"] + f["write-unnamed"]
            pairs.append((1e6 * cpu / count / per_picture, 1e6 * cpu / count / safe, f, 1e6 * cpu / count))
        pairs.sort(key=lambda p: p[0])
        ratio, safe_ratio, f, mine = pairs[len(pairs) // 2]
        print("floor a picture: read %.1f + expand %.1f + encode %.1f + write %.1f us, and a trivial process"
              " (%.0f us) shared by %d: %.1f us; mgeconv -j 1 beside it: %.1f us"
              % (f["read"], f["expand"], f["encode"], f["write"], f["process"], count,
                 f["floor"] + f["process"] / count, mine))
        print("ratio mgeconv -j 1 / floor (the same deflate at level %d), CPU a picture: %.2f x, median of %d pairs"
              " (%.2f to %.2f; goal: 1.2 x)" % (level, ratio, len(pairs), pairs[0][0], pairs[-1][0]))
        print("writing as mgeconv does (an unnamed file linked into place, never seen half-written) costs"
              " %.1f us against %.1f; with it in the floor the ratio is %.2f x" % (f["write-unnamed"], f["write"], safe_ratio))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mgeconv", required=True, help="the mgeconv executable")
    parser.add_argument("--floor", help="the conversion_floor executable (build with -DPICVUE_BENCH=ON)")
    parser.add_argument("--count", type=int, default=1000, help="pictures in each corpus (default 1000)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--repeats", type=int, default=3, help="runs of each converter; the median counts")
    parser.add_argument("--real", nargs="*", default=None,
                        help="MGE files of full pictures for the second corpus, taken in turn (default: made by mgewrite)")
    parser.add_argument("--mgewrite", help="the mgewrite executable (default: beside mgeconv)")
    parser.add_argument("--keep", help="make the pictures in this folder and keep them")
    parser.add_argument("--level", type=int, default=6, help="mgeconv's --level for its main rows (default 6)")
    args = parser.parse_args()
    mogrify = shutil.which("mogrify", path="/usr/bin:/bin") or shutil.which("mogrify")
    if mogrify is None:
        sys.exit("mgeconv_vs_imagemagick: mogrify not found (apt-get install imagemagick)")
    pnmtopng = shutil.which("pnmtopng", path="/usr/bin:/bin") or shutil.which("pnmtopng")
    if pnmtopng is None:
        print("mgeconv_vs_imagemagick: pnmtopng not found (apt-get install netpbm): left out", file=sys.stderr)
    mgeconv = os.path.abspath(args.mgeconv)
    floor = os.path.abspath(args.floor) if args.floor else None
    mgewrite = os.path.abspath(args.mgewrite or os.path.join(os.path.dirname(mgeconv), "mgewrite"))
    if args.real is None and not os.access(mgewrite, os.X_OK):
        sys.exit("mgeconv_vs_imagemagick: %s not found (build the mgewrite target, or give --mgewrite or --real)"
                 % mgewrite)

    top = args.keep or tempfile.mkdtemp(prefix="mgeconv-bench-")
    try:
        for name in ("synthetic", "full pictures"):
            folder = os.path.join(top, name.replace(" ", "-"))
            for sub in ("mge", "ppm"):
                os.makedirs(os.path.join(folder, sub), exist_ok=True)
            made = time.perf_counter()
            if name == "synthetic":
                mges, ppms = make_pictures(folder, args.count, args.seed)
            elif args.real is not None:
                mges, ppms = copy_pictures(folder, args.real, args.count)
            else:
                mges, ppms = make_full_pictures(folder, args.count, args.seed, mgewrite)
            print("made %d pictures in %.1f s (%s)" % (args.count, time.perf_counter() - made, folder))
            run_corpus(name, mgeconv, mogrify, pnmtopng, floor, folder, mges, ppms, args.repeats, args.level)
    finally:
        if not args.keep:
            shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    main()
