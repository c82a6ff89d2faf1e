#!/usr/bin/env python3
"""Draws the pixel-art sources of the calculators' pictures (run by hand, not by the build).

Writes, next to this folder: segments.txt (the mini calculator's seven-segment digits, dot and
ERROR sign), minikalk.txt (its keypad), mkalkkey.txt (its key help), degrad0.txt, degrad1.txt,
mem0.txt, mem1.txt (the engineering calculator's indicators) and kalkkey.txt (its key help).
Text is set in font C (assets/fonts/font_c.txt), so the pictures speak the program's own type.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)
FONT_C = os.path.join(HERE, "..", "..", "fonts", "font_c.txt")

LETTER = "KD.SPVOCMRGLNBYW"  # colour number -> pixel-art letter


def load_font(path):
    glyphs = {}
    code = None
    rows = []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("=="):
            if code is not None:
                glyphs[code] = rows
            code = int(line.split()[1], 16)
            rows = []
        elif code is not None and line and line[0] in ".#":
            rows.append(line)
    if code is not None:
        glyphs[code] = rows
    return glyphs


FONT = load_font(FONT_C)


class Canvas:
    def __init__(self, w, h, colour=2):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def bar(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.put(x, y, c)

    def bevel(self, x1, y1, x2, y2, light=15, dark=0):
        for x in range(x1, x2 + 1):
            self.put(x, y1, light)
            self.put(x, y2, dark)
        for y in range(y1, y2 + 1):
            self.put(x1, y, light)
            self.put(x2, y, dark)

    def text_width(self, codes):
        return sum(len(FONT[c][0]) for c in codes)

    def text(self, x, y, codes, c, bold=False):
        for code in codes:
            rows = FONT[code]
            for dy, row in enumerate(rows):
                for dx, bit in enumerate(row):
                    if bit == "#":
                        self.put(x + dx, y + dy, c)
                        if bold:
                            self.put(x + dx + 1, y + dy, c)
            x += len(rows[0])
        return x

    def centred(self, x1, x2, y, codes, c, bold=False):
        w = self.text_width(codes) + (1 if bold else 0)
        self.text(x1 + (x2 - x1 + 1 - w) // 2, y, codes, c, bold)

    def source(self, header):
        lines = [header]
        for row in self.px:
            lines.append("".join(LETTER[c] for c in row))
        return "\n".join(lines) + "\n"


def cp852(text):
    return list(text.encode("cp852"))


def write(name, comment, body):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("# " + comment + "\n# Drawn by recipes/draw_calc_pictures.py.\n\n" + body)


# --- Seven-segment digits (colour 11 on black) -------------------------------------------

SEGMENTS = {
    "a": [(x, 0) for x in range(1, 7)] + [(x, 1) for x in range(2, 6)],
    "b": [(7, y) for y in range(1, 6)] + [(6, y) for y in range(2, 6)],
    "c": [(7, y) for y in range(8, 13)] + [(6, y) for y in range(8, 12)],
    "d": [(x, 13) for x in range(1, 7)] + [(x, 12) for x in range(2, 6)],
    "e": [(0, y) for y in range(8, 13)] + [(1, y) for y in range(8, 12)],
    "f": [(0, y) for y in range(1, 6)] + [(1, y) for y in range(2, 6)],
    "g": [(x, 6) for x in range(2, 6)] + [(x, 7) for x in range(2, 6)],
}
DIGITS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"]
LIT = 11


def segment_glyph(canvas, x0, segments):
    for s in segments:
        for x, y in SEGMENTS[s]:
            canvas.put(x0 + x, y, LIT)


def segments_source():
    parts = []
    for d, segs in enumerate(DIGITS):
        c = Canvas(8, 14, 0)
        segment_glyph(c, 0, segs)
        parts.append("# The digit %d.\n" % d + c.source("picture SegmentDigit%dPicture 8 14" % d))
    dot = Canvas(2, 2, LIT)
    parts.append("# The decimal point; two of them side by side make the minus sign.\n" +
                 dot.source("picture SegmentDotPicture 2 2"))
    err = Canvas(56, 15, 0)
    # E r r o r: capital E, then the small forms a seven-segment display can show.
    for i, segs in enumerate(["adefg", "eg", "eg", "cdeg", "eg"]):
        segment_glyph(err, i * 12, segs)
    parts.append("# The error sign: ERROR in the same segments.\n" + err.source("picture SegmentErrorPicture 56 15"))
    return "\n".join(parts)


# --- The mini calculator's keypad --------------------------------------------------------

BACKSPACE = "<-"
MINI_ROWS = [["C", BACKSPACE, "%", "\u00f7"], ["7", "8", "9", "\u00d7"], ["4", "5", "6", "-"],
             ["1", "2", "3", "+"], ["0", ".", "+/-", "="]]


def mini_face(c, r):
    if c == 0 and r == 0:
        return 9, 15  # red face, white label: the clear key
    if c == 3 or (c, r) in ((1, 0), (2, 0), (2, 4)):
        return 1, 15  # dark operator keys
    return 3, 0       # light digit keys


def mini_label(label):
    if label == BACKSPACE:
        return None
    return cp852(label)


def draw_backspace(canvas, x, y, colour):
    # A left arrow 12 pixels long, centred on the key face.
    cx, cy = x + 11, y + 10
    for i in range(12):
        canvas.put(cx + i, cy, colour)
        canvas.put(cx + i, cy + 1, colour)
    for i in range(1, 5):
        canvas.put(cx + i, cy - i, colour)
        canvas.put(cx + i, cy + 1 + i, colour)


def minikalk_source():
    pad = Canvas(157, 138)
    for r, row in enumerate(MINI_ROWS):
        for c, label in enumerate(row):
            x, y = c * 41, r * 29
            face, ink = mini_face(c, r)
            pad.bar(x + 1, y + 1, x + 32, y + 20, face)
            pad.bevel(x, y, x + 33, y + 21)
            codes = mini_label(label)
            if codes is None:
                draw_backspace(pad, x, y, ink)
            else:
                pad.centred(x + 1, x + 32, y + 4, codes, ink, bold=True)
    return pad.source("picture Picture 157 138")


def key_help_source(title, grid, cell_w, cell_h, width):
    """A table of keys: each cell shows the key's label and, below it, what the keyboard types."""
    rows = len(grid)
    cols = len(grid[0])
    height = 20 + rows * cell_h + 4
    pic = Canvas(width, height, 15)
    pic.centred(0, width - 1, 3, cp852(title), 0, bold=True)
    left = (width - cols * cell_w) // 2
    for r, row in enumerate(grid):
        for c, (label, keys) in enumerate(row):
            x, y = left + c * cell_w, 20 + r * cell_h
            pic.bar(x + 1, y + 1, x + cell_w - 2, y + cell_h - 2, 3)
            pic.bevel(x, y, x + cell_w - 1, y + cell_h - 1, 15, 1)
            pic.centred(x, x + cell_w - 1, y + 1, label, 0)
            pic.centred(x, x + cell_w - 1, y + 13, cp852(keys), 8)
    return pic.source("picture Picture %d %d" % (width, height))


def mkalkkey_source():
    keys = [[("C", "C Del"), ("<-", "Bksp"), ("%", "%"), ("\u00f7", "/")],
            [("7", "7"), ("8", "8"), ("9", "9"), ("\u00d7", "*")],
            [("4", "4"), ("5", "5"), ("6", "6"), ("-", "-")],
            [("1", "1"), ("2", "2"), ("3", "3"), ("+", "+")],
            [("0", "0"), (".", ". ,"), ("+/-", "M _"), ("=", "= Enter")]]
    grid = [[(cp852(a), b) for a, b in row] for row in keys]
    return key_help_source("Klawisze kalkulatora", grid, 52, 27, 220)


def kalkkey_source():
    pi, div = [0x8A], [0xF6]
    x, y = cp852("x"), [0xD7]
    small1, small2, slash = [0xC9], [0xCA], [0xBC]
    rows = [
        [("Mode", "F2"), ("Const", "F3"), ("Mem", "m"), ("M+", "s"), ("MR/C", "r")],
        [("Pomoc", "F1"), (pi, "p"), ("Int", ""), ("Abs", ""), ("Rnd #", "")],
        [("Shift", "Tab"), ("Hyp", ""), ("Round", ""), ("Frac", ""), ("Sgn", "")],
        [("Sin", ""), ("Cos", ""), ("Tan", ""), ("Log", ""), ("Ln", "")],
        [(x + y, "^"), (x + small2, "k"), (x + small1 + slash + y, ""), ("(", "("), (")", ")")],
        [("7", "7"), ("8", "8"), ("9", "9"), ("Del", "Bksp"), ("AC", "Del")],
        [("4", "4"), ("5", "5"), ("6", "6"), ("x", "*"), (div, "/")],
        [("1", "1"), ("2", "2"), ("3", "3"), ("+", "+"), ("-", "-")],
        [("0", "0"), (".", ". ,"), ("EE", "e"), ("Ans", "a"), ("EXEC", "Enter")],
    ]
    grid = [[(cp852(a) if isinstance(a, str) else a, b) for a, b in row] for row in rows]
    return key_help_source("Klawisze i ich skróty", grid, 54, 27, 290)


def indicator_source(text, lit):
    pic = Canvas(40, 9)
    ink = 8 if lit else 1
    # A 5 x 7 block font would be too big next to the display's font; these are font C's
    # capitals from row 2 down, which fit the 9 rows between the display and the keys.
    codes = cp852(text)
    w = pic.text_width(codes)
    x0 = (40 - w) // 2
    for code in codes:
        rows = FONT[code][2:11]
        for dy, row in enumerate(rows):
            for dx, bit in enumerate(row):
                if bit == "#":
                    pic.put(x0 + dx, dy, ink)
        x0 += len(FONT[code][0])
    return pic.source("picture Picture 40 9")


def main():
    write("segments.txt", "The mini calculator's seven-segment display: colour 11 on black.", segments_source())
    write("minikalk.txt", "KALK\\MiniKalk.Bin: the mini calculator's keypad, 4 x 5 keys of 34 x 22.",
          minikalk_source())
    write("mkalkkey.txt", "KALK\\MKalkKey.bin: the mini calculator's keys and their keyboard keys.",
          mkalkkey_source())
    write("kalkkey.txt", "KALK\\KalkKey.bin: the engineering calculator's keys and their keyboard keys.",
          kalkkey_source())
    write("degrad0.txt", "KALK\\DegRad0.bin: angles in degrees.", indicator_source("DEG", True))
    write("degrad1.txt", "KALK\\DegRad1.bin: angles in radians.", indicator_source("RAD", True))
    write("mem0.txt", "KALK\\Mem0.bin: the memory is empty.", indicator_source("MEM", False))
    write("mem1.txt", "KALK\\Mem1.bin: the memory holds a number.", indicator_source("MEM", True))


if __name__ == "__main__":
    main()
