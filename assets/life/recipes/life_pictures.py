#!/usr/bin/env python3
"""Draws the pixel-art sources of the Life window's pictures (run by hand, not by the build):
lifelogo.txt (the start picture over the board), lifestar.txt and lifestop.txt (the running
indicator). Letters are colour numbers as in assets/pictures/README.md."""
import math
import os

KEY = "KD.SPVOCMRGLNBYW"
HERE = os.path.dirname(os.path.abspath(__file__))

# A 5 x 7 alphabet for the title (only the letters it needs).
FONT = {
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    " ": ["....."] * 7,
}


def new(w, h, colour):
    return [[colour] * w for _ in range(h)]


def put(img, x, y, c):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[y][x] = c


def rect(img, x1, y1, x2, y2, c):
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            put(img, x, y, c)


def text(img, s, x, y, scale, c, shadow=None):
    for ch in s:
        glyph = FONT[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "#":
                    if shadow is not None:
                        rect(img, x + gx * scale + 2, y + gy * scale + 2, x + gx * scale + scale + 1,
                             y + gy * scale + scale + 1, shadow)
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "#":
                    rect(img, x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                         y + gy * scale + scale - 1, c)
        x += 6 * scale


def text_width(s, scale):
    return len(s) * 6 * scale - scale


def live_cell(img, x1, y1):
    # The board's own live-cell figure: white 4 x 4 with a black right and bottom edge.
    rect(img, x1, y1, x1 + 4, y1 + 4, 0)
    rect(img, x1, y1, x1 + 3, y1 + 3, 15)


def write(path, name, img):
    h = len(img)
    w = len(img[0])
    with open(path, "w") as f:
        f.write(f"# {name}, drawn by recipes/life_pictures.py\n")
        f.write(f"picture Picture {w} {h}\n")
        for row in img:
            f.write("".join(KEY[c] for c in row) + "\n")


def logo():
    w, h = 350, 250
    img = new(w, h, 2)
    # A faint grid of the board's 5-pixel cells.
    for y in range(h):
        for x in range(w):
            if x % 5 == 4 and y % 5 == 4:
                img[y][x] = 3
    # Gliders on their way across the board.
    glider = [(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)]
    for gx, gy in [(4, 4), (58, 6), (10, 38), (60, 40), (30, 42), (40, 2)]:
        for cx, cy in glider:
            live_cell(img, (gx + cx) * 5, (gy + cy) * 5)
    # The title panel.
    rect(img, 40, 70, 309, 179, 1)
    rect(img, 38, 68, 307, 177, 15)
    rect(img, 40, 70, 307, 177, 3)
    rect(img, 42, 72, 305, 175, 2)
    title = "ZYCIE"
    scale = 7
    tx = (w - text_width(title, scale)) // 2
    text(img, title, tx, 84, scale, 12, shadow=1)
    # The dot of the capital Z with overdot.
    zx = tx + 2 * scale
    rect(img, zx, 84 - scale - 3, zx + scale - 1, 84 - 4, 12)
    sub = "W KRATKE"
    sscale = 3
    sx = (w - text_width(sub, sscale)) // 2
    text(img, sub, sx, 148, sscale, 0)
    # The ogonek of the final E.
    ex = sx + 7 * 6 * sscale
    rect(img, ex + 3 * sscale, 148 + 7 * sscale, ex + 4 * sscale - 1, 148 + 8 * sscale - 1, 0)
    rect(img, ex + 4 * sscale, 148 + 8 * sscale, ex + 5 * sscale - 1, 148 + 8 * sscale + 2, 0)
    # A hint drawn as a pointer over a cell, lower right.
    write(os.path.join(HERE, "..", "lifelogo.txt"), "lifelogo.bin: the start picture", img)


def star():
    img = new(36, 36, 2)
    cx, cy = 17.5, 17.5
    for y in range(36):
        for x in range(36):
            dx, dy = x - cx, y - cy
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            # A five-pointed star: the radius swings between 7 and 16 with the angle.
            edge = 7 + 9 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
            if r <= edge - 1.2:
                img[y][x] = 14
            elif r <= edge:
                img[y][x] = 6
    for y in range(14, 22):
        for x in range(14, 22):
            if math.hypot(x - cx, y - cy) < 3.2:
                img[y][x] = 15
    write(os.path.join(HERE, "..", "lifestar.txt"), "lifestar.bin: the colony is running", img)


def snowflake():
    img = new(36, 36, 2)
    cx, cy = 17.5, 17.5
    for k in range(6):
        a = k * math.pi / 3
        for t in range(0, 160):
            r = t / 10
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            put(img, int(round(x)), int(round(y)), 13)
            if r in (8.0, 12.0):
                for side in (-1, 1):
                    b = a + side * math.pi / 4
                    for u in range(0, 40):
                        s = u / 10
                        put(img, int(round(x + s * math.cos(b))), int(round(y + s * math.sin(b))), 13)
    for y in range(36):
        for x in range(36):
            if math.hypot(x - cx, y - cy) < 2.6:
                img[y][x] = 15
    write(os.path.join(HERE, "..", "lifestop.txt"), "lifestop.bin: the colony is frozen", img)


if __name__ == "__main__":
    logo()
    star()
    snowflake()
