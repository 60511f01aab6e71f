#!/usr/bin/env python3
"""Shows a screenshot as a person with a colour-vision deficiency sees it.

    scripts/colour-vision.py shot.png deuteranopia out.png
    scripts/colour-vision.py shot.png all out.png      # normal, protan, deutan, tritan side by side

Uses the Machado, Oliveira and Fernandes (2009) matrices at full severity, applied to linear
RGB. Reads and writes 8-bit RGB or RGBA PNG files (as the game's --screenshot saves them) with the
standard library only.
"""
import sys

import pngfile

MATRICES = {
    "normal": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}
ALL = ("normal", "protanopia", "deuteranopia", "tritanopia")
GAP = 8


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        width, _, channels, rows = pngfile.decode(data)
    except ValueError as e:
        raise ValueError(f"{path}: {e}") from None
    return [[tuple(line[i:i + 3]) for i in range(0, width * channels, channels)] for line in rows]


def write_png(path, rows):
    with open(path, "wb") as f:
        f.write(pngfile.encode([bytes(c for px in row for c in px) for row in rows]))


TO_LINEAR = [(c / 255 / 12.92) if c <= 10 else ((c / 255 + 0.055) / 1.055) ** 2.4 for c in range(256)]


def to_srgb(v):
    v = min(1.0, max(0.0, v))
    v = 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(round(v * 255))


def simulate(rows, name):
    m = MATRICES[name]
    cache = {}
    out = []
    for row in rows:
        line = []
        for px in row:
            if px not in cache:
                lin = [TO_LINEAR[c] for c in px]
                cache[px] = tuple(to_srgb(sum(m[i][j] * lin[j] for j in range(3))) for i in range(3))
            line.append(cache[px])
        out.append(line)
    return out


def side_by_side(images):
    gap = [(255, 0, 255)] * GAP
    return [sum((img[y] + (gap if k < len(images) - 1 else []) for k, img in enumerate(images)), [])
            for y in range(len(images[0]))]


def main(argv):
    if len(argv) != 4 or (argv[2] not in MATRICES and argv[2] != "all"):
        print(__doc__.strip(), file=sys.stderr)
        print("kinds: " + ", ".join(ALL) + ", all", file=sys.stderr)
        return 2
    rows = read_png(argv[1])
    kinds = ALL if argv[2] == "all" else (argv[2],)
    write_png(argv[3], side_by_side([simulate(rows, k) for k in kinds]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
