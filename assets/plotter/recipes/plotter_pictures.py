"""Draws the plotter's picture sources: the toolbar pictures and pointer shapes (built into the
program), the intro picture "kreslik.bin" and the product icon "_wtico.bin".

    python3 assets/plotter/recipes/plotter_pictures.py

Running it overwrites the text files in ../builtin and ../pictures.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "pictures", "recipes"))
from pixelkit import Canvas, header, write_text  # noqa: E402

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def magnifier(c, sign):
    """A lens with a handle; sign '+', '-' or 'o' (a dotted target) inside."""
    c.disc(6, 6, 5, "K")
    c.disc(6, 6, 4, "W")
    c.set(4, 4, "S")
    c.set(5, 3, "S")
    for i in range(4):
        c.set(10 + i, 10 + i, "K")
        c.set(11 + i, 10 + i, "D")
        c.set(10 + i, 11 + i, "D")
    if sign in "+-":
        c.hline(4, 8, 6, "N")
    if sign == "+":
        c.vline(6, 4, 8, "N")
    if sign == "o":
        c.set(6, 6, "R")
        c.frame(4, 4, 8, 8, "R")


def toolbar_pictures():
    pics = []
    for name, sign, note in (("ZoomInPicture", "+", "Zoom in: a magnifier with a plus."),
                             ("ZoomOutPicture", "-", "Zoom out: a magnifier with a minus."),
                             ("ZoomPointPicture", "o", "Zoom at a point: a magnifier over a red target.")):
        c = Canvas(16, 16)
        magnifier(c, sign)
        pics.append((name, note, c))
    # Centre: the axes crossing in the middle with four arrows pointing to the origin.
    c = Canvas(16, 16)
    c.hline(1, 14, 7, "K")
    c.vline(7, 1, 14, "K")
    c.disc(7, 7, 1, "R")
    for (x, y, dx, dy) in ((2, 2, 1, 1), (12, 2, -1, 1), (2, 12, 1, -1), (12, 12, -1, -1)):
        for i in range(3):
            c.set(x + dx * i, y + dy * i, "B")
        c.set(x + dx * 2, y, "B")
        c.set(x, y + dy * 2, "B")
    pics.append(("CentrePicture", "Centre on the origin: axes with four arrows to the middle.", c))
    # Grid: a white sheet with dotted lines.
    c = Canvas(16, 16)
    c.rect(1, 1, 14, 14, "W")
    c.frame(1, 1, 14, 14, "K")
    for x in (5, 10):
        for y in range(2, 14, 2):
            c.set(x, y, "D")
    for y in (5, 10):
        for x in range(2, 14, 2):
            c.set(x, y, "D")
    pics.append(("GridPicture", "Grid on and off: a sheet with dotted lines.", c))
    # Roots: a curve crossing the axis, the crossings marked.
    c = Canvas(16, 16)
    c.hline(0, 15, 8, "K")
    prev = None
    for x in range(16):
        y = int(round(8 - 5 * math.sin((x - 1) * math.pi / 6.5)))
        if prev is not None:
            c.line(x - 1, prev, x, y, "N")
        prev = y
    for x in (1, 8, 14):
        c.rect(x - 1, 7, x + 1, 9, "R")
    pics.append(("RootsPicture", "Roots: a wave whose crossings of the axis are marked red.", c))
    # Integral: the area under a hump filled, with the integral sign.
    c = Canvas(16, 16)
    c.hline(0, 15, 13, "K")
    for x in range(3, 15):
        top = int(round(13 - 8 * math.sin((x - 3) * math.pi / 11)))
        c.vline(x, top, 12, "L")
        c.set(x, top, "G")
    c.vline(2, 2, 12, "K")
    c.set(3, 1, "K")
    c.set(4, 1, "K")
    c.set(1, 13, "K")
    c.set(0, 13, "K")
    pics.append(("IntegralPicture", "Integral: the integral sign beside a filled hump.", c))
    # Print: a printer with a sheet.
    c = Canvas(16, 16)
    c.rect(4, 1, 11, 6, "W")
    c.frame(4, 1, 11, 6, "K")
    c.hline(5, 10, 3, "D")
    c.rect(1, 6, 14, 12, "S")
    c.frame(1, 6, 14, 12, "K")
    c.hline(2, 13, 11, "D")
    c.set(12, 8, "G")
    c.rect(4, 11, 11, 14, "W")
    c.frame(4, 11, 11, 14, "K")
    pics.append(("PrintPicture", "Print: a printer with a sheet.", c))
    return pics


CROSS = [
    "-------K--------",
    "-------K--------",
    "-------K--------",
    "-------K--------",
    "-------K--------",
    "-------K--------",
    "----------------",
    "KKKKKK---KKKKKKK",
    "----------------",
    "-------K--------",
    "-------K--------",
    "-------K--------",
    "-------K--------",
    "-------K--------",
    "-------K--------",
    "----------------",
]

MAGNIFIER = [
    "---KKKKK--------",
    "--KWWWWWK-------",
    "-KWW---WWK------",
    "KWW-----WWK-----",
    "KW-------WK-----",
    "KW---X---WK-----",
    "KW-------WK-----",
    "KWW-----WWK-----",
    "-KWW---WWK------",
    "--KWWWWWWKK-----",
    "---KKKKKKWWK----",
    "---------KWWK---",
    "----------KWWK--",
    "-----------KWWK-",
    "------------KWK-",
    "-------------K--",
]

BOUND = [
    "-------KK-------",
    "------KWWK------",
    "-----KWWWWK-----",
    "-------WW-------",
    "-------WW-------",
    "---K---WW---K---",
    "--KW---WW---WK--",
    "-KWWWWWWWWWWWWK-",
    "--KW---WW---WK--",
    "---K---WW---K---",
    "-------WW-------",
    "-------WW-------",
    "-----KWWWWK-----",
    "------KWWK------",
    "-------KK-------",
    "----------------",
]


def pointer_rows(rows):
    """Black pixels and white pixels draw as themselves, '-' shows the screen."""
    assert len(rows) == 16 and all(len(r) == 16 for r in rows)
    return rows


def write_builtin():
    out = header(["The plotter's built-in pictures: the eight 16 x 16 toolbar pictures (also on",
                  "the zoom buttons of the range dialogs) and its three pointer shapes."])
    for name, note, c in toolbar_pictures():
        out.append("")
        out.append("# " + note)
        out.append("picture %s 16 16" % name)
        out += c.rows()
    out.append("")
    out.append("# Pointer shapes, 16 x 16: - see-through  K black  W white  X inverted.")
    for name, note, rows, hx, hy in (
            ("PlotCrossPointer", "The cross over the plot area, hot spot in its gap.", CROSS, 7, 7),
            ("PlotMagnifierPointer", "The magnifier of zooming at a point, hot spot at the lens centre.",
             MAGNIFIER, 5, 5),
            ("PlotBoundPointer", "The double arrow of picking integration bounds.", BOUND, 7, 7)):
        out.append("")
        out.append("# " + note)
        out.append("pointer %s %d %d" % (name, hx, hy))
        out += pointer_rows(rows)
    write_text(os.path.join(HERE, "builtin", "plotter.txt"), out)


# A 5 x 7 capital font for the title of the intro picture.
FONT = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "S": [".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."],
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "I": [".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "J": ["..XXX", "...X.", "...X.", "...X.", "...X.", "X..X.", ".XX.."],
    "U": ["X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "N": ["X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    " ": ["....."] * 7,
}


def text(c, x, y, s, colour, scale, shadow=None):
    for i, ch in enumerate(s):
        glyph = FONT[ch]
        for gy, row in enumerate(glyph):
            for gx, cell in enumerate(row):
                if cell == "X":
                    px = x + (i * 6 + gx) * scale
                    py = y + gy * scale
                    if shadow:
                        c.rect(px + 1, py + 1, px + scale, py + scale, shadow)
                    c.rect(px, py, px + scale - 1, py + scale - 1, colour)


def text_width(s, scale):
    return (len(s) * 6 - 1) * scale


def write_intro():
    w, h = 340, 255
    c = Canvas(w, h, "W")
    # The view of -4..4 x -3..3 as the plotter draws it: axes in face grey, dotted grid.
    xmin, xmax, ymin, ymax = -4.0, 4.0, -3.0, 3.0
    dx = (xmax - xmin) / 339
    dy = (ymax - ymin) / 254

    def col(x):
        return int(round((x - xmin) / dx))

    def row(y):
        return 254 - int(round((y - ymin) / dy))

    for k in range(-4, 5):
        for y in range(1, 254, 2):
            c.set(col(k), y, "S")
    for k in range(-3, 4):
        for x in range(1, 339, 2):
            c.set(x, row(k), "S")
    c.vline(col(0), 1, 253, ".")
    c.hline(1, 338, row(0), ".")
    # The area under the first hump of the sine, hatched in lime.
    for px in range(col(0), col(math.pi) + 1):
        top = row(math.sin(px * dx + xmin))
        for py in range(top + 1, row(0)):
            if (px + py) % 2 == 0:
                c.set(px, py, "L")
    # Curves: the sine in black (thick), the parabola 0.5x^2-2 in blue.
    prev = None
    for px in range(w):
        x = px * dx + xmin
        y = row(math.sin(x))
        if prev is not None:
            c.thick_line(px - 1, prev, px, y, "K", 2)
        prev = y
    prev = None
    for px in range(w):
        x = px * dx + xmin
        y = row(0.5 * x * x - 2)
        if prev is not None and -5 < y < h + 5 and -5 < prev < h + 5:
            c.line(px - 1, prev, px, y, "B")
        prev = y
    # The roots of the sine, marked red on the axis.
    for r in (-math.pi, 0.0, math.pi):
        c.rect(col(r) - 2, row(0) - 2, col(r) + 2, row(0) + 2, "R")
    # The title on a raised plate.
    title = "KRESLIK JUNIOR"
    tw = text_width(title, 3)
    x0 = (w - tw) // 2
    c.rect(x0 - 8, 14, x0 + tw + 8, 14 + 21 + 12, ".")
    c.bevel(x0 - 8, 14, x0 + tw + 8, 14 + 21 + 12, "W", "K")
    text(c, x0, 20, title, "N", 3, shadow="D")
    out = header(["The intro picture of the plot area: the sine and a parabola over the",
                  "initial range, the area under a hump and the roots marked, with the title."])
    out.append("")
    out.append("picture KreslikPicture %d %d" % (w, h))
    out += c.rows()
    write_text(os.path.join(HERE, "pictures", "kreslik.txt"), out)


def write_icon():
    c = Canvas(32, 24)
    c.rect(2, 2, 29, 21, "W")
    c.bevel(1, 1, 30, 22, "K", "W")
    c.hline(3, 28, 12, "D")
    c.vline(15, 3, 20, "D")
    prev = None
    for x in range(3, 29):
        y = int(round(12 - 7 * math.sin((x - 3) * 2 * math.pi / 25)))
        if prev is not None:
            c.line(x - 1, prev, x, y, "R")
        prev = y
    c.rect(22, 15, 27, 19, "N")
    c.set(23, 16, "Y")
    c.set(26, 18, "Y")
    out = header(["The product's small icon beside the plotter's description line: a wave",
                  "on a sheet with the Wertolan corner mark."])
    out.append("")
    out.append("picture WtIcon 32 24")
    out += c.rows()
    write_text(os.path.join(HERE, "pictures", "wtico.txt"), out)


if __name__ == "__main__":
    write_builtin()
    write_intro()
    write_icon()
