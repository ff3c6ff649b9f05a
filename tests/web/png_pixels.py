"""png_pixels.py — the RGB pixels of a PNG file (palette-indexed at 1, 2, 4 or 8 bits, or 8-bit RGB
and RGBA), for comparing what the page drew with what the host programs wrote."""

import struct
import zlib


def _unfilter(raw, width, height, bits_per_pixel):
    stride = (width * bits_per_pixel + 7) // 8
    step = max(1, bits_per_pixel // 8)
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line
    return rows


def read_rgb(path):
    """(width, height, bytes of width * height RGB triples)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, idat, palette = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
    if interlace != 0:
        raise ValueError(f"{path}: interlaced PNGs are not read here")
    channels = {3: 1, 2: 3, 6: 4}[colour_type]
    rows = _unfilter(zlib.decompress(idat), width, height, depth * channels)
    out = bytearray()
    for line in rows:
        if colour_type == 3:
            per_byte = 8 // depth
            for x in range(width):
                index = (line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                out += palette[3 * index:3 * index + 3]
        else:
            for x in range(width):
                out += line[x * channels:x * channels + 3]
    return width, height, bytes(out)
