"""Draws the pictures of the options window: the eight slot icons of SYSDIR\\ (32 x 32, drawn
2 pixels inside their 36 x 36 buttons) and myszKey.bin, the mouse of the mouse page, whose two
buttons the page lights at (2..10, 2..9) and (13..21, 2..9) of the picture.

The build never runs this script; it reads the text files it wrote into ../pictures/.
Run it again (python3 slot_icons.py) after changing a drawing.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "pictures", "recipes"))
from pixelkit import Canvas, write_picture  # noqa: E402


def out(name):
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures", name)


def pulpit():
    # A monitor whose screen shows the violet desktop pattern and a small window.
    c = Canvas(32, 32)
    c.rect(2, 3, 29, 23, "S")
    c.bevel(2, 3, 29, 23, "W", "K")
    c.bevel(3, 4, 28, 22, "D", "W")
    for y in range(5, 22):
        for x in range(4, 28):
            c.set(x, y, "V" if (x + y) % 3 else "K")
    c.rect(8, 8, 21, 18, ".")
    c.bevel(8, 8, 21, 18, "W", "K")
    c.rect(9, 9, 20, 11, "N")
    c.rect(18, 9, 20, 11, "R")
    c.rect(10, 13, 14, 16, "W")
    c.rect(12, 24, 19, 26, "D")
    c.rect(8, 27, 23, 28, "S")
    c.bevel(8, 27, 23, 28, "W", "K")
    return c


def paleta():
    # A painter's palette with six blobs of paint and a brush.
    c = Canvas(32, 32)
    c.ellipse(15, 16, 14, 11, "K")
    c.ellipse(15, 16, 13, 10, "O")
    c.ellipse(14, 15, 11, 8, "Y")
    c.disc(21, 21, 3, ".")
    c.circle_edge(21, 21, 3, "K")
    for (x, y, colour) in ((8, 11, "R"), (14, 9, "L"), (20, 11, "B"), (7, 17, "V"), (11, 22, "C"), (25, 15, "W")):
        c.disc(x, y, 2, colour)
        c.set(x - 1, y - 1, "W")
    c.thick_line(30, 2, 18, 18, "M", 2)
    c.line(19, 16, 17, 19, "K")
    return c


def mouse_body(c, x0, y0, w, h):
    """The mouse seen from above: a rounded body with two buttons at its top."""
    c.rect(x0 + 1, y0, x0 + w - 2, y0 + h - 1, "S")
    c.rect(x0, y0 + 1, x0 + w - 1, y0 + h - 2, "S")
    c.frame(x0 + 1, y0, x0 + w - 2, y0 + h - 1, "K")
    c.vline(x0, y0 + 1, y0 + h - 2, "K")
    c.vline(x0 + w - 1, y0 + 1, y0 + h - 2, "K")
    c.set(x0 + 1, y0, "."), c.set(x0 + w - 2, y0, ".")
    c.set(x0 + 1, y0 + h - 1, "."), c.set(x0 + w - 2, y0 + h - 1, ".")
    c.set(x0 + 1, y0 + 1, "K"), c.set(x0 + w - 2, y0 + 1, "K")
    c.set(x0 + 1, y0 + h - 2, "K"), c.set(x0 + w - 2, y0 + h - 2, "K")
    c.vline(x0 + w // 2, y0, y0 + h // 3, "K")
    c.hline(x0, x0 + w - 1, y0 + h // 3, "K")
    c.vline(x0 + w - 2, y0 + h // 3 + 2, y0 + h - 3, "D")
    c.hline(x0 + 2, x0 + w - 2, y0 + h - 2, "D")


def myszka():
    c = Canvas(32, 32)
    c.line(15, 0, 15, 4, "K")
    c.line(16, 0, 16, 4, "D")
    mouse_body(c, 8, 5, 16, 25)
    c.rect(10, 8, 14, 11, "R")
    return c


def klawiatura():
    # Three rows of keys and a space bar, seen slightly from above.
    c = Canvas(32, 32)
    c.rect(0, 8, 31, 26, "D")
    c.frame(0, 8, 31, 26, "K")
    c.hline(1, 30, 9, "S")

    def key(x, y, w, label=None):
        c.rect(x, y, x + w - 1, y + 3, "W")
        c.hline(x, x + w - 1, y + 4, "K")
        c.vline(x + w - 1, y + 1, y + 3, "S")
        if label:
            c.set(x + 1, y + 1, label)

    for row, (y, start) in enumerate(((11, 2), (16, 3))):
        for i in range(6):
            key(start + 5 * i, y, 4, "K" if row == 0 and i in (1, 4) else None)
    key(5, 21, 21)
    c.rect(27, 21, 29, 24, "L")
    return c


def zegar():
    # A round clock at ten past two.
    c = Canvas(32, 32)
    c.disc(15, 15, 14, "K")
    c.disc(15, 15, 13, "Y")
    c.disc(15, 15, 11, "W")
    for h in range(12):
        a = math.tau * h / 12
        x, y = 15 + 9.5 * math.sin(a), 15 - 9.5 * math.cos(a)
        c.set(round(x), round(y), "K")
        if h % 3 == 0:
            c.set(round(15 + 8.5 * math.sin(a)), round(15 - 8.5 * math.cos(a)), "K")
    c.thick_line(15, 15, 20, 12, "K", 2)
    c.line(15, 15, 17, 6, "K")
    c.line(15, 15, 11, 21, "R")
    c.disc(15, 15, 1, "R")
    return c


def dzwiek():
    # A loudspeaker with three sound waves.
    c = Canvas(32, 32)
    c.rect(3, 11, 8, 20, "S")
    c.frame(3, 11, 8, 20, "K")
    c.polygon([(8, 11), (16, 4), (16, 27), (8, 20)], "D")
    c.outline([(8, 11), (16, 4), (16, 27), (8, 20)], "K")
    for r, colour in ((5, "N"), (9, "B"), (13, "B")):
        for k in range(-12, 13):
            a = k * math.pi / 40
            c.set(round(17 + r * math.cos(a)), round(15.5 + r * math.sin(a)), colour)
    return c


def drukuj():
    # A printer with a page coming out of it.
    c = Canvas(32, 32)
    c.rect(8, 1, 23, 12, "W")
    c.frame(8, 1, 23, 12, "K")
    for y in (4, 6, 8):
        c.hline(10, 21, y, "D")
    c.rect(2, 12, 29, 24, "S")
    c.bevel(2, 12, 29, 24, "W", "K")
    c.rect(6, 14, 25, 15, "K")
    c.rect(24, 18, 26, 19, "L")
    c.rect(7, 22, 24, 30, "W")
    c.frame(7, 22, 24, 30, "K")
    c.hline(9, 20, 25, "N")
    c.hline(9, 17, 27, "N")
    return c


def mysz_key():
    # The mouse of the mouse page: 24 x 40, the buttons at (2..10, 2..9) and (13..21, 2..9).
    c = Canvas(24, 40)
    mouse_body(c, 0, 0, 24, 36)
    c.rect(2, 2, 10, 9, ".")
    c.rect(13, 2, 21, 9, ".")
    c.bevel(2, 2, 10, 9, "W", "D")
    c.bevel(13, 2, 21, 9, "W", "D")
    c.vline(11, 1, 11, "K")
    c.vline(12, 1, 11, "K")
    c.line(11, 36, 11, 39, "K")
    c.line(12, 36, 12, 39, "D")
    return c


PICTURES = [
    ("_PULPIT.txt", pulpit, "_PULPIT.BIN: the desktop page, a monitor showing the desktop."),
    ("_PALETA.txt", paleta, "_PALETA.BIN: the colour page, a painter's palette."),
    ("_MYSZKA.txt", myszka, "_MYSZKA.BIN: the mouse page, a mouse."),
    ("_KLAWIAT.txt", klawiatura, "_KLAWIAT.BIN: the keyboard page, a keyboard."),
    ("_ZEGAR.txt", zegar, "_ZEGAR.BIN: the clock and date page, a clock."),
    ("_DZWIEK.txt", dzwiek, "_DZWIEK.BIN: the sound page, a loudspeaker."),
    ("_DRUKUJ.txt", drukuj, "_DRUKUJ.BIN: the printer page, a printer."),
    ("myszKey.txt", mysz_key, "myszKey.bin: the mouse page's mouse; its buttons light up when pressed."),
]


def main():
    for name, make, description in PICTURES:
        write_picture(out(name), [description], make())


if __name__ == "__main__":
    main()
