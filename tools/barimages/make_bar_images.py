#!/usr/bin/env python3
"""Draws the pictures of the graph pane's bars, screen and paper (PNG), into Application/res/graph.

    tools/barimages/make_bar_images.py

Red shades for a leak day, green shades otherwise. Each colour has a body
(16 x 1, repeated along the bar), a level cap (16 x 8, the rounded top end
of a bar that grows upward) and a spread cap (16 x 8, the rounded bottom end
of a bar that grows downward). The paper pictures are the same at 50 columns
and 20-row caps. Run again after changing a picture here; the
PNG files are kept in the repository. Only the standard library is needed.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "Application", "res", "graph")
WIDTH = 16
CAP_ROWS = 8

# Dark edge, mid tone, highlight of each colour family.
LEAK = ((120, 0, 0), (215, 30, 30), (255, 150, 140))
NO_LEAK = ((0, 90, 20), (30, 170, 60), (160, 235, 170))


def shade(colours, x, width=WIDTH):
    """The colour of column x: dark at the edges, lightest left of centre, like a tube."""
    dark, mid, light = colours
    if x in (0, width - 1):
        return dark
    centre = 5.5 * width / WIDTH
    t = min(abs(x - centre) / (9.5 * width / WIDTH), 1.0)
    return tuple(round(light[i] + (mid[i] - light[i]) * t) for i in range(3))


def body(colours, width=WIDTH):
    return [[shade(colours, x, width) + (255,) for x in range(width)]]


def cap(colours, tip_at_top, width=WIDTH, cap_rows=CAP_ROWS):
    """A rounded end: the rows nearest the tip are narrower."""
    dark = colours[0]
    scale = cap_rows // CAP_ROWS
    rows = []
    for r in range(cap_rows):
        # Distance from the tip, 0 at the tip row.
        d = r if tip_at_top else cap_rows - 1 - r
        inset = max(0, 3 - d // scale) * scale  # narrower towards the tip
        row = []
        for x in range(width):
            if x < inset or x >= width - inset:
                row.append((0, 0, 0, 0))
            elif d < scale or x < inset + scale or x >= width - inset - scale:
                row.append(dark + (255,))
            else:
                row.append(shade(colours, x, width) + (255,))
        rows.append(row)
    return rows


def png(path, px):
    height, width = len(px), len(px[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in px)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


PICTURES = {
    166: cap(LEAK, True),
    167: body(LEAK),
    170: cap(LEAK, False),
    171: cap(NO_LEAK, False),
    172: body(NO_LEAK),
    173: cap(NO_LEAK, True),
    191: body(NO_LEAK, 50),
    192: cap(NO_LEAK, True, 50, 20),
    193: cap(NO_LEAK, False, 50, 20),
    194: cap(LEAK, True, 50, 20),
    195: cap(LEAK, False, 50, 20),
    196: body(LEAK, 50),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for number, px in PICTURES.items():
        png(os.path.join(OUT, "%d.png" % number), px)
