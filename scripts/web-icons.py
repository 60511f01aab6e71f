#!/usr/bin/python3
"""Draws the page's icons from the loading screen's art: its sky, the snow hill and the snowball.

Usage: web-icons.py OUT_DIR. Writes icon-192.png, icon-512.png, icon-maskable-512.png (the art
inside the middle 80 %, for launchers that cut the icon to a shape), apple-touch-icon.png (180)
and favicon-32.png. Standard library only.
"""
import pathlib
import sys

import pngfile

SKY_TOP = (58, 128, 214)
SKY_LOW = (196, 226, 250)
HILL = (255, 255, 255)
BALL = (255, 255, 255)
BALL_SHADE = (150, 196, 236)
BALL_LIGHT = (214, 234, 250)
OUTLINE = (20, 50, 100)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def colour_at(x, y):
    """The icon's colour at (x, y) in 0..1 (y down)."""
    c = mix(SKY_TOP, SKY_LOW, min(max(y, 0.0), 1.0))
    if (x - 0.5) ** 2 + (y - 1.55) ** 2 < 0.78 ** 2:  # the hill
        c = HILL
    bx, by, r = 0.5, 0.5, 0.3
    d2 = (x - bx) ** 2 + (y - by) ** 2
    if d2 < (r + 0.015) ** 2:
        c = OUTLINE
    if d2 < r ** 2:
        c = BALL
        if (x - bx + 0.06) ** 2 + (y - by + 0.06) ** 2 > (r * 0.97) ** 2:  # shade on the lower right
            c = BALL_SHADE
        if (x - bx + 0.11) ** 2 + (y - by + 0.11) ** 2 < (r * 0.28) ** 2:  # highlight on the upper left
            c = BALL_LIGHT
    return c


def draw(size, inset=0.0, samples=2):
    """RGB rows; inset shrinks the art toward the middle (the rest is sky)."""
    rows = []
    scale = 1.0 - 2.0 * inset
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = ((px + (sx + 0.5) / samples) / size - inset) / scale
                    y = ((py + (sy + 0.5) / samples) / size - inset) / scale
                    c = colour_at(x, y)
                    for i in range(3):
                        acc[i] += c[i]
            row.extend(int(round(v / (samples * samples))) for v in acc)
        rows.append(bytes(row))
    return rows


def png(rows):
    return pngfile.encode(rows, level=9)


def main() -> int:
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    big = draw(512)
    icons = {"icon-512.png": big, "icon-maskable-512.png": draw(512, inset=0.1),
             "icon-192.png": draw(192), "apple-touch-icon.png": draw(180), "favicon-32.png": draw(32, samples=4)}
    for name, rows in icons.items():
        (out / name).write_bytes(png(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
