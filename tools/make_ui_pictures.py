#!/usr/bin/env python3
"""Draws the overlay's small pictures (a five-pointed star for the level-complete rating) as
white-on-transparent PNGs; widgets tint them with their colour. Standard library only:
    tools/make_ui_pictures.py [output folder]     (default: assets/ui)
The output is committed; rerun this after changing a picture."""
import math
import os
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4  # per side of a pixel, for smooth edges


def star(x, y):
    """Whether a point (0..1, y down) lies inside a five-pointed star centred in the square."""
    cx, cy, outer, inner = 0.5, 0.53, 0.48, 0.19
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    inside = False
    for i in range(10):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % 10]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def picture(shape):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter: none
        for px in range(SIZE):
            hits = sum(shape((px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE)
                       for sx in range(SAMPLES) for sy in range(SAMPLES))
            row += bytes([255, 255, 255, round(255 * hits / SAMPLES ** 2)])
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
                chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "ui")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "star.png")
    write_png(path, picture(star))
    print(path)


if __name__ == "__main__":
    main()
