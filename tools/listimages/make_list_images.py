#!/usr/bin/env python3
"""Draws the data pane's six cell pictures (16x16 PNG) into Application/res/list,
named by their bitmap numbers.

    tools/listimages/make_list_images.py

Run again after changing a picture here; the PNG files are kept in the
repository. Only the standard library is needed (the drawing canvas is the
location tree's).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "treeimages"))
from make_tree_images import BLACK, BLUE, BEIGE, BROWN, GREEN, GREY, RED, WHITE, Canvas, write_resource  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "Application", "res", "list")

LIGHT_BLUE = (150, 200, 250, 255)


def drop(outline=BLACK, fill=BLUE):
    c = Canvas()
    # A water drop: a point at the top, round below.
    c.polygon([(8, 1), (12.5, 9), (3.5, 9)], fill)
    c.disc(8, 10, 4.6, fill)
    c.line(8, 1, 4, 8, outline)
    c.line(8, 1, 12, 8, outline)
    for x, y in [(3, 9), (3, 10), (3, 11), (4, 12), (5, 13), (6, 14), (7, 14), (8, 14), (9, 14), (10, 14),
                 (11, 13), (12, 12), (13, 11), (13, 10), (13, 9)]:
        c.set(x, y, outline)
    c.set(6, 9, LIGHT_BLUE)
    c.set(6, 10, LIGHT_BLUE)
    return c


def crossed(c):
    # A red circle with a bar across it.
    for x in range(16):
        for y in range(16):
            d = ((x + 0.5 - 8) ** 2 + (y + 0.5 - 8) ** 2) ** 0.5
            if 6.5 <= d <= 7.9:
                c.set(x, y, RED)
    c.line(3, 3, 12, 12, RED)
    c.line(4, 3, 12, 11, RED)
    return c


def patched():
    c = drop()
    c.rect(5, 8, 11, 11, BEIGE, BROWN)
    c.line(6, 9, 10, 10, BROWN)
    return c


def note_sheet():
    c = Canvas()
    c.polygon([(2, 1), (11, 1), (14, 4), (14, 15), (2, 15)], WHITE, BLACK)
    c.line(11, 1, 11, 4, BLACK)
    c.line(11, 4, 14, 4, BLACK)
    for y in (6, 8, 10, 12):
        c.line(4, y, 12, y, GREY)
    return c


def images():
    return {
        154: drop(),
        155: crossed(drop()),
        156: patched(),
        157: note_sheet(),
        302: drop(GREEN),
        307: crossed(drop(GREEN)),
    }


def main():
    write_resource(OUT, images(), "%d.png")


if __name__ == "__main__":
    main()
