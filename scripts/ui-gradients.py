#!/usr/bin/env python3
"""Writes the UI kit's gradient pictures (assets/Resources/UI/*.png) with the standard library.

SVG gradients are avoided in the kit: the SVG rasteriser the engine uses swaps their colour
channels, so the soft backgrounds are generated as PNG here instead.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "UI")


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def write_png(name, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b = pixel(x, y)
            rows += bytes((max(0, min(255, int(r + 0.5))), max(0, min(255, int(g + 0.5))), max(0, min(255, int(b + 0.5)))))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


def background():
    w, h = 540, 960
    stops = [(0.0, hexrgb("#DCE5FF")), (0.55, hexrgb("#F2F5FF")), (1.0, hexrgb("#FFF1E4"))]
    # Soft discs: centre, radius (in this picture's pixels), colour, opacity.
    discs = [((490, 80), 110, hexrgb("#4F74F6"), 0.10), ((45, 280), 70, hexrgb("#FFEB04"), 0.18),
             ((465, 830), 130, hexrgb("#F1592C"), 0.08), ((80, 910), 60, hexrgb("#4F74F6"), 0.08)]

    def pixel(x, y):
        t = (y / (h - 1)) * 0.9 + (x / (w - 1)) * 0.1
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                c = lerp(c0, c1, (t - t0) / (t1 - t0))
                break
        for (cx, cy), r, col, a in discs:
            d = math.hypot(x - cx, y - cy)
            cover = max(0.0, min(1.0, r - d + 0.5))
            if cover > 0:
                c = lerp(c, col, a * cover)
        return c

    write_png("bg_gradient.png", w, h, pixel)


def title_bar():
    w, h = 540, 100
    a, b = hexrgb("#4F74F6"), hexrgb("#6F8BFA")

    def pixel(x, y):
        c = lerp(a, b, x / (w - 1))
        d = math.hypot(x - 490, y - 15)
        if d < 45:
            c = lerp(c, (255, 255, 255), 0.10 * max(0.0, min(1.0, 45 - d + 0.5)))
        return c

    write_png("title_bar.png", w, h, pixel)


if __name__ == "__main__":
    background()
    title_bar()
