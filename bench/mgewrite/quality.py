#!/usr/bin/env python3
"""quality.py — mgewrite --from on natural pictures against two baselines, as a table.

For each picture: the error after a small blur (picture_quality error: a Gaussian of one row in
linear light, then the mean OKLab distance x 100) of
  - common: the 16 most common of the monitor's 64 colours, undithered (picture_quality common);
  - ImageMagick: its best 16-colour result over the same 64 colours, the least error of several
    ways (its own 16 colours snapped to the 64 and the picture remapped to them undithered, with
    Floyd-Steinberg and with Riemersma; and dithered to all 64 then reduced to 16);
  - mgewrite --from with each --dither.
All start from the same picture fitted to 320 x 200 (picture_quality fitted). With --images DIR it
also writes each picture before (JPEG) and after (mgewrite's diffusion, PNG), at 640 x 480.
"""
import argparse, os, subprocess, sys, tempfile

def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)

def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--mgewrite", required=True)
    parser.add_argument("--mgeconv", required=True)
    parser.add_argument("--quality", required=True, help="bench/mgewrite/picture_quality")
    parser.add_argument("--monitor", default="rgb", choices=["rgb", "composite"])
    parser.add_argument("--images", help="folder for the before and after pictures")
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()
    rows = []
    with tempfile.TemporaryDirectory() as work:
        colours = os.path.join(work, "colours.png")
        run(args.quality, "colours", args.monitor, os.path.join(work, "colours.ppm"))
        run("convert", os.path.join(work, "colours.ppm"), colours)
        for picture in args.pictures:
            name = os.path.splitext(os.path.basename(picture))[0]
            at = lambda suffix: os.path.join(work, name + suffix)
            run(args.quality, "fitted", picture, at("-fitted.ppm"))
            run("convert", at("-fitted.ppm"), at("-fitted.png"))
            run(args.quality, "common", args.monitor, picture, at("-common.ppm"))
            run("convert", at("-common.ppm"), at("-common.png"))
            # ImageMagick's own 16 colours, snapped to the monitor's 64.
            run("convert", at("-fitted.png"), "+dither", "-colors", "16", "-unique-colors",
                "+dither", "-remap", colours, at("-im16.png"))
            magick = {}
            for label, dither in (("its 16, undithered", ["+dither"]),
                                  ("its 16, Floyd-Steinberg", ["-dither", "FloydSteinberg"]),
                                  ("its 16, Riemersma", ["-dither", "Riemersma"])):
                out = at("-im-%d.png" % len(magick))
                run("convert", at("-fitted.png"), *dither, "-remap", at("-im16.png"), out)
                magick[out] = label
            out = at("-im-%d.png" % len(magick))
            run("convert", at("-fitted.png"), "-dither", "FloydSteinberg", "-remap", colours,
                "+dither", "-colors", "16", "+dither", "-remap", colours, out)
            magick[out] = "all 64 dithered, then 16"
            ours = {}
            for dither in ("none", "ordered", "diffusion"):
                folder = at("-" + dither)
                os.makedirs(folder)
                mge = os.path.join(folder, dither.upper()[:8] + ".MGE")
                run(args.mgewrite, "--from", picture, "--monitor", args.monitor, "--dither", dither, "-o", mge)
                run(args.mgeconv, "-q", "--force", "-o", folder, mge)
                ours[dither] = mge[:-4] + ".png"
            made = [at("-common.png")] + list(magick) + list(ours.values())
            result = subprocess.run([args.quality, "error", picture] + made, check=True, capture_output=True, text=True)
            errors = {line.split(" ", 1)[1]: float(line.split(" ", 1)[0]) for line in result.stdout.splitlines()}
            best = min(magick, key=lambda path: errors[path])
            rows.append((name, errors[at("-common.png")], errors[best], magick[best],
                         errors[ours["none"]], errors[ours["ordered"]], errors[ours["diffusion"]]))
            if args.images:
                os.makedirs(args.images, exist_ok=True)
                run("convert", at("-fitted.png"), "-sample", "640x480!", "-quality", "85", os.path.join(args.images, name + "-before.jpg"))
                run("convert", ours["diffusion"], "-sample", "640x480!", os.path.join(args.images, name + "-after.png"))
    print("| picture | common 16, undithered | ImageMagick's best (how) | mgewrite none | mgewrite ordered | mgewrite diffusion |")
    print("|---|---:|---:|---:|---:|---:|")
    for name, common, magick, how, none, ordered, diffusion in rows:
        print("| %s | %.2f | %.2f (%s) | %.2f | %.2f | %.2f |" % (name, common, magick, how, none, ordered, diffusion))

if __name__ == "__main__":
    sys.exit(main())
