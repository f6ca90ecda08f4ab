#!/usr/bin/env python3
"""Draws the toolbar's edit and print pictures (16x16 PNG) into
Application/res/toolbar: scissors for Cut, two sheets for Copy, a clipboard for
Paste and a printer for Print.

    tools/toolbarimages/make_toolbar_images.py

Run again after changing a picture here; the PNG files are kept in the
repository. Only the standard library is needed (the drawing canvas is the
location tree's).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "treeimages"))
from make_tree_images import (BLACK, BROWN, DARK_GREY, GREEN, GREY, LIGHT_GREY, RED, WHITE,  # noqa: E402
                              Canvas, write_resource)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "Application", "res", "toolbar")


def ring(c, cx, cy, r_in, r_out, colour):
    for x in range(16):
        for y in range(16):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if r_in <= d <= r_out:
                c.set(x, y, colour)


def scissors():
    c = Canvas()
    # Two blades crossing at the pivot, opening upwards, each running down
    # into its handle's ring.
    c.line(5, 10, 11, 0, DARK_GREY)
    c.line(6, 10, 12, 0, GREY)
    c.line(10, 10, 4, 0, DARK_GREY)
    c.line(9, 10, 3, 0, GREY)
    c.set(7, 5, BLACK)
    c.set(8, 5, BLACK)
    # The handles' finger rings.
    ring(c, 4.5, 12.0, 1.5, 2.9, RED)
    ring(c, 11.5, 12.0, 1.5, 2.9, RED)
    return c


def sheet(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, WHITE, BLACK)
    for y in range(y0 + 2, y1 - 1, 2):
        c.line(x0 + 2, y, x1 - 2, y, GREY)


def two_sheets():
    c = Canvas()
    sheet(c, 1, 1, 9, 11)
    sheet(c, 6, 4, 14, 15)
    return c


def clipboard():
    c = Canvas()
    c.rect(2, 2, 13, 15, BROWN, BLACK)
    sheet(c, 4, 4, 11, 14)
    # The clip holding the sheet.
    c.rect(5, 0, 10, 3, LIGHT_GREY, DARK_GREY)
    c.rect(7, 0, 8, 0, DARK_GREY)
    return c


def printer():
    c = Canvas()
    # Paper going in at the back and coming out at the front.
    c.rect(4, 0, 11, 6, WHITE, BLACK)
    c.rect(1, 5, 14, 11, LIGHT_GREY, BLACK)
    c.line(2, 6, 13, 6, WHITE)
    c.rect(3, 9, 12, 15, WHITE, BLACK)
    c.line(5, 11, 10, 11, GREY)
    c.line(5, 13, 10, 13, GREY)
    c.set(12, 7, GREEN)
    return c


def images():
    return {
        "cut": scissors(),
        "copy": two_sheets(),
        "paste": clipboard(),
        "print": printer(),
    }


def main():
    write_resource(OUT, images(), "%s.png")


if __name__ == "__main__":
    main()
