#!/usr/bin/env python3
"""The largest per-channel difference between two PNG screenshots of the same size.

Usage: tools/png_diff.py A.png B.png
Prints: "<max difference 0-255> <pixels that differ> <pixels> <pixels that differ by more than 32>". Reads 8-bit RGB or RGBA,
non-interlaced PNGs (what the game's screenshots are) with the standard library only.
"""
import struct
import sys
import zlib


def decode(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color not in (2, 6) or interlace:
                raise SystemExit(f"{path}: only 8-bit RGB/RGBA non-interlaced PNGs are read")
            bpp = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    out = bytearray(stride * height)
    prev = bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return width, height, bpp, bytes(out)


def main():
    wa, ha, ba, a = decode(sys.argv[1])
    wb, hb, bb, b = decode(sys.argv[2])
    if (wa, ha, ba) != (wb, hb, bb):
        print(f"different sizes: {wa}x{ha}x{ba} and {wb}x{hb}x{bb}")
        return 1
    worst, differ, large = 0, 0, 0
    if a != b:
        for p in range(0, len(a), ba):
            d = max(abs(a[p + k] - b[p + k]) for k in range(ba))
            if d:
                differ += 1
                large += d > 32
                worst = max(worst, d)
    print(worst, differ, wa * ha, large)
    return 0


if __name__ == "__main__":
    sys.exit(main())
