#!/usr/bin/env python3
"""Draws the location tree's 28 pictures (16x16 PNG) into Application/res/tree.

    tools/treeimages/make_tree_images.py

Run again after changing a picture here; the PNG files are kept in the
repository. Only the standard library is needed.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "Application", "res", "tree")

BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (150, 150, 150, 255)
DARK_GREY = (90, 90, 90, 255)
LIGHT_GREY = (200, 200, 200, 255)
YELLOW = (250, 210, 40, 255)
RED = (220, 40, 30, 255)
BLUE = (30, 90, 220, 255)
CYAN = (40, 210, 230, 255)
GREEN = (20, 170, 40, 255)
BEIGE = (235, 215, 170, 255)
BROWN = (150, 110, 60, 255)
ORANGE = (245, 150, 20, 255)
NAVY = (30, 60, 160, 255)


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * 16 for _ in range(16)]

    def set(self, x, y, c):
        if 0 <= x < 16 and 0 <= y < 16:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill=None, outline=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge and outline:
                    self.set(x, y, outline)
                elif fill:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def polygon(self, pts, fill, outline=None):
        for y in range(16):
            for x in range(16):
                if inside(pts, x + 0.5, y + 0.5):
                    self.set(x, y, fill)
        if outline:
            for i in range(len(pts)):
                a, b = pts[i], pts[(i + 1) % len(pts)]
                self.line(round(a[0]), round(a[1]), round(b[0]), round(b[1]), outline)

    def disc(self, cx, cy, r, c):
        for y in range(16):
            for x in range(16):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def png(self, path):
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 6, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def inside(pts, x, y):
    result = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def bar(colour):
    c = Canvas()
    c.rect(5, 1, 10, 14, colour, BLACK)
    return c


def post():
    c = Canvas()
    c.rect(2, 2, 13, 4, BROWN, BLACK)
    c.rect(7, 4, 8, 14, BROWN, BLACK)
    return c


def envelope(fill, mark=None):
    c = Canvas()
    c.rect(1, 4, 14, 13, fill, BLACK)
    c.line(1, 4, 7, 9, BLACK)
    c.line(14, 4, 8, 9, BLACK)
    if mark:
        # A question mark over the envelope.
        for x, y in [(6, 0), (7, 0), (8, 0), (9, 1), (8, 2), (7, 3)]:
            c.set(x, y, mark)
        c.set(7, 5, mark)
    return c


def phone(screen=CYAN):
    c = Canvas()
    c.rect(4, 1, 11, 14, DARK_GREY, BLACK)
    c.rect(5, 3, 10, 7, screen)
    for y in (9, 11):
        for x in (5, 7, 9):
            c.set(x, y, WHITE)
    return c


def sending_phone():
    c = phone()
    c.line(12, 4, 15, 1, GREEN)
    c.set(14, 1, GREEN)
    c.set(15, 2, GREEN)
    c.line(12, 6, 15, 6, GREEN)
    return c


def failed_phone():
    c = phone()
    c.disc(11, 11, 4.5, RED)
    c.disc(11, 11, 3, (0, 0, 0, 0))
    c.line(8, 14, 14, 8, RED)
    return c


def repeater():
    c = Canvas()
    c.polygon([(5, 0), (11, 0), (16, 5), (16, 11), (11, 16), (5, 16), (0, 11), (0, 5)], NAVY)
    c.line(8, 3, 8, 13, WHITE)
    c.line(5, 13, 11, 13, WHITE)
    c.line(5, 4, 6, 6, WHITE)
    c.line(11, 4, 10, 6, WHITE)
    c.line(3, 3, 4, 7, WHITE)
    c.line(13, 3, 12, 7, WHITE)
    return c


def database_key():
    c = Canvas()
    c.rect(0, 0, 15, 15, BEIGE, BROWN)
    c.disc(5, 8, 3, RED)
    c.set(4, 7, BEIGE)
    c.rect(7, 7, 13, 8, RED)
    c.rect(11, 9, 11, 10, RED)
    c.rect(13, 9, 13, 11, RED)
    return c


def warning():
    c = Canvas()
    c.polygon([(8, 0.5), (15.5, 15), (0.5, 15)], YELLOW, BLACK)
    c.rect(7, 5, 8, 10, BLACK)
    c.rect(7, 12, 8, 13, BLACK)
    return c


def logger(fill, drop=None, bell=False, outline=False):
    c = Canvas()
    # A luggage tag: a body with a cut corner and a hole.
    c.polygon([(1, 5), (5, 1), (14, 1), (14, 11), (5, 11), (1, 7)], fill, BLACK)
    c.set(4, 6, BLACK)
    if drop:
        c.polygon([(10, 4), (13, 10), (7, 10)], drop)
        c.disc(10, 11, 3, drop)
    if bell:
        c.polygon([(1, 14.5), (2.5, 10), (5.5, 10), (7, 14.5)], ORANGE, BLACK)
        c.set(4, 15, BLACK)
        c.set(4, 9, BLACK)
    if outline:
        c.rect(0, 0, 15, 15, None, GREEN)
    return c


def logger_image(active, leak, alarm, other_setting):
    if active:
        fill, drop = (RED, BLUE) if leak else (YELLOW, None)
    else:
        fill, drop = (GREY, CYAN) if leak else (GREY, None)
    return logger(fill, drop, alarm, other_setting)


def images():
    pics = {
        0: bar(BLUE),
        1: bar(GREY),
        2: post(),
        3: envelope(WHITE, RED),
        4: envelope(LIGHT_GREY),
        5: sending_phone(),
        6: sending_phone(),
        7: failed_phone(),
        8: repeater(),
        9: database_key(),
        10: phone(),
        15: warning(),
    }
    # (active, leak) for each logger position, standard setting and others.
    standard = {11: (True, False), 12: (True, True), 13: (False, False), 14: (False, True)}
    for index, (active, leak) in standard.items():
        pics[index] = logger_image(active, leak, False, False)
    with_alarm = {16: (True, False), 17: (True, True), 18: (False, False), 19: (False, True)}
    for index, (active, leak) in with_alarm.items():
        pics[index] = logger_image(active, leak, True, False)
    other = {
        20: (True, True, False), 21: (True, True, True), 22: (True, False, False), 23: (True, False, True),
        24: (False, True, False), 25: (False, True, True), 26: (False, False, False), 27: (False, False, True),
    }
    for index, (active, leak, alarm) in other.items():
        pics[index] = logger_image(active, leak, alarm, True)
    return pics


def write_resource(out, pictures, name_format):
    """Writes each picture into the folder out, named by name_format from its
    key, and beside the folder the .qrc that lists them, named after it."""
    folder = os.path.basename(os.path.normpath(out))
    names = [(key, name_format % key) for key in sorted(pictures)]
    os.makedirs(out, exist_ok=True)
    for key, name in names:
        pictures[key].png(os.path.join(out, name))
    with open(os.path.join(out, "..", folder + ".qrc"), "w") as f:
        f.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
        for _, name in names:
            f.write("    <file>%s/%s</file>\n" % (folder, name))
        f.write("</qresource>\n</RCC>\n")


def main():
    write_resource(OUT, images(), "%02d.png")


if __name__ == "__main__":
    main()
