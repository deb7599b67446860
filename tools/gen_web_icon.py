#!/usr/bin/env python3
"""Draws the page's home-screen icons (icon-192.png, icon-512.png) into the
folder given: a road running up into the distance with its centre dashes and
a car on it, on the game's night blue. Standard library only."""
import struct
import sys
import zlib
from pathlib import Path

BACKGROUND = (13, 20, 32)
ROAD = (58, 64, 78)
EDGE = (232, 238, 248)
DASH = (242, 182, 49)
CAR = (214, 48, 58)
GLASS = (30, 40, 58)


def inside_road(u, v):
    """Road: a trapezoid narrowing towards the top (v = 0 top, 1 bottom)."""
    half = 0.06 + 0.34 * v
    return abs(u - 0.5) <= half, half


def pixel(u, v):
    on_road, half = inside_road(u, v)
    if not on_road or v < 0.12:
        return BACKGROUND
    d = abs(u - 0.5)
    if d > half - 0.018 * (0.3 + v):
        return EDGE
    # centre dashes grow towards the viewer
    if d < 0.006 + 0.01 * v and int((v ** 0.5) * 14) % 2 == 0:
        return DASH
    # the car, in the oncoming lane, overtaking
    cu, cv, cw, ch = 0.40, 0.70, 0.085, 0.15
    if abs(u - cu) < cw and abs(v - cv) < ch:
        if abs(v - (cv - 0.05)) < 0.035 and abs(u - cu) < cw - 0.02:
            return GLASS
        return CAR
    return ROAD


def png(size):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row.extend(pixel((x + 0.5) / size, (y + 0.5) / size))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
