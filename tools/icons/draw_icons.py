#!/usr/bin/env python3
"""Draws the program's small images into resources/images as PNG files.

Run it after changing a drawing; the PNG files are committed, so the build needs no Python.
Every image is drawn from code with a few primitives, which keeps the artwork reviewable.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "images")


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive corners
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)

    def triangle_right(self, x, yc, half, c):  # tip at x + half
        for d in range(half + 1):
            self.vline(x + d, yc - (half - d), yc + (half - d), c)

    def triangle_down(self, xc, y, half, c):  # tip at y + half
        for d in range(half + 1):
            self.hline(xc - (half - d), xc + (half - d), y + d, c)

    def triangle_up(self, xc, y, half, c):  # tip at y - half
        for d in range(half + 1):
            self.hline(xc - (half - d), xc + (half - d), y - d, c)

    def diamond(self, xc, yc, r, fill, edge):
        for y in range(yc - r, yc + r + 1):
            span = r - abs(y - yc)
            self.hline(xc - span, xc + span, y, fill)
            self.set(xc - span, y, edge)
            self.set(xc + span, y, edge)

    def disc(self, xc, yc, r, c):
        for y in range(yc - r, yc + r + 1):
            for x in range(xc - r, xc + r + 1):
                if (x - xc) ** 2 + (y - yc) ** 2 <= r * r + r // 2:
                    self.set(x, y, c)

    def save(self, name):
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9))
        png += chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
GRAY = (128, 128, 128, 255)
LIGHT = (210, 210, 210, 255)
ROW = (176, 196, 222, 255)       # an existing row
NEW = (60, 140, 60, 255)         # the row being inserted
BLUE = (51, 102, 204, 255)
HOVER = (225, 236, 252, 255)
BROWN = (139, 90, 43, 255)
RED = (204, 34, 34, 255)
DARK = (40, 40, 40, 255)


def insert_icon(kind):
    # About 20 x 26: existing rows as grey-blue bars, the new row in green, an arrow to it.
    c = Canvas(20, 26)
    if kind == "before":
        c.rect(6, 3, 18, 8, NEW)
        c.rect(2, 14, 18, 19, ROW)
        c.frame(2, 14, 18, 19, GRAY)
        c.triangle_up(3, 11, 2, BLUE)
        c.vline(3, 11, 13, BLUE)
    elif kind == "after":
        c.rect(2, 6, 18, 11, ROW)
        c.frame(2, 6, 18, 11, GRAY)
        c.rect(6, 17, 18, 22, NEW)
        c.triangle_down(3, 14, 2, BLUE)
        c.vline(3, 12, 14, BLUE)
    else:  # child: indented below its parent
        c.rect(1, 4, 18, 9, ROW)
        c.frame(1, 4, 18, 9, GRAY)
        c.vline(4, 10, 19, BLUE)
        c.hline(4, 7, 19, BLUE)
        c.rect(9, 16, 19, 21, NEW)
    c.save("insert_%s.png" % kind)


def toggle(name, plus, hover):
    # 9 x 9 tree toggle: a framed box with a minus (collapse) or plus (expand).
    c = Canvas(9, 9)
    c.rect(0, 0, 8, 8, HOVER if hover else WHITE)
    c.frame(0, 0, 8, 8, BLUE if hover else GRAY)
    c.hline(2, 6, 4, BLUE if hover else DARK)
    if plus:
        c.vline(4, 2, 6, BLUE if hover else DARK)
    c.save(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind in ("before", "after", "child"):
        insert_icon(kind)

    toggle("collapse.png", False, False)
    toggle("expand.png", True, False)
    toggle("collapse_hover.png", False, True)
    toggle("expand_hover.png", True, True)

    hatch = Canvas(8, 8)  # diagonal hatching for non-working time, tiles seamlessly
    for i in range(8):
        hatch.set(i, 7 - i, (128, 128, 128, 96))
    hatch.save("hatch.png")

    end = Canvas(7, 7)  # start point of a dependency line
    end.disc(3, 3, 2, DARK)
    end.save("endpoint.png")

    arrow = Canvas(7, 9)  # arrowhead at the successor's end of a dependency line
    arrow.triangle_right(1, 4, 4, DARK)
    arrow.save("predecessorarrow.png")

    start = Canvas(7, 9)  # actual start: a flag pointing right from a staff
    start.vline(0, 0, 8, DARK)
    start.triangle_right(1, 3, 3, NEW)
    start.save("actualstart.png")

    stop = Canvas(7, 9)  # actual stop: a flag pointing left from a staff
    stop.vline(6, 0, 8, DARK)
    for d in range(4):
        stop.vline(5 - d, 3 - (3 - d), 3 + (3 - d), RED)
    stop.save("actualstop.png")

    left = Canvas(5, 12)  # ends of a summary bar
    left.rect(0, 0, 4, 3, DARK)
    left.rect(0, 4, 1, 11, DARK)
    left.triangle_down(1, 4, 3, DARK)
    left.save("bracket-left.png")
    right = Canvas(5, 12)
    right.rect(0, 0, 4, 3, DARK)
    right.rect(3, 4, 4, 11, DARK)
    right.triangle_down(3, 4, 3, DARK)
    right.save("bracket-right.png")

    for name, colour in (("milestone_brown.png", BROWN), ("milestone_red.png", RED)):
        m = Canvas(11, 11)
        m.diamond(5, 5, 5, colour, DARK)
        m.save(name)

    app = Canvas(48, 48)  # the program's emblem: a Gantt chart in a rounded tile
    app.rect(2, 2, 45, 45, BLUE)
    app.rect(8, 10, 26, 15, WHITE)
    app.rect(18, 21, 38, 26, WHITE)
    app.rect(30, 32, 40, 37, WHITE)
    for x, y in ((2, 2), (45, 2), (2, 45), (45, 45)):
        app.set(x, y, (0, 0, 0, 0))
    app.save("applicationimage.png")

    company = Canvas(120, 40, WHITE)  # placeholder company mark, replaced per customer
    company.rect(4, 8, 27, 31, BLUE)
    company.hline(8, 23, 12, WHITE)
    company.hline(8, 23, 27, WHITE)
    for i in range(16):
        company.set(23 - i, 12 + i, WHITE)
    for i, w in enumerate((70, 55, 62)):
        company.rect(34, 11 + 7 * i, 34 + w, 14 + 7 * i, LIGHT)
    company.save("companyimage.png")

    header = Canvas(400, 60)  # dialog header: a soft blue band fading to white
    for x in range(400):
        t = x / 399
        colour = tuple(int(a + (b - a) * t) for a, b in zip((51, 102, 204), (255, 255, 255))) + (255,)
        header.vline(x, 0, 59, colour)
    header.save("dialogheaderimage.png")


if __name__ == "__main__":
    main()
