#!/usr/bin/env python3
"""Draws the pixel-art sources of the two games' pictures (not run by the build).

    python3 assets/games/recipes/draw_games.py

writes saper_start.txt, parkotek_start.txt, parkotek_set_a.txt and parkotek_set_b.txt beside
this folder. Letters are the colour key of assets/pictures/README.md.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)

# A 5 x 7 block font for the titles.
FONT = {
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'K': ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '2': ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    '.': ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
}


class Canvas:
    def __init__(self, w, h, fill='.'):
        self.w, self.h = w, h
        self.rows = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][x] = c

    def rect(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.put(x, y, c)

    def bevel(self, x1, y1, x2, y2, light='W', dark='K'):
        for x in range(x1, x2 + 1):
            self.put(x, y1, light)
            self.put(x, y2, dark)
        for y in range(y1, y2 + 1):
            self.put(x1, y, light)
            self.put(x2, y, dark)

    def text(self, x, y, text, scale, c, shadow=None):
        for i, ch in enumerate(text):
            glyph = FONT[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == '1':
                        ox = x + (i * 6 + gx) * scale
                        oy = y + gy * scale
                        if shadow:
                            self.rect(ox + 1, oy + 1, ox + scale, oy + scale, shadow)
                        self.rect(ox, oy, ox + scale - 1, oy + scale - 1, c)

    def blit(self, x, y, other):
        for yy in range(other.h):
            for xx in range(other.w):
                self.put(x + xx, y + yy, other.rows[yy][xx])

    def lines(self):
        return [''.join(r) for r in self.rows]


def mine(cv, cx, cy, r):
    for y in range(-r - 2, r + 3):
        for x in range(-r - 2, r + 3):
            d = math.hypot(x, y)
            if d <= r:
                cv.put(cx + x, cy + y, 'K')
            elif (x == 0 or y == 0 or abs(x) == abs(y)) and d <= r + 2.5:
                cv.put(cx + x, cy + y, 'K')
    cv.put(cx - r // 2, cy - r // 2, 'W')
    cv.put(cx - r // 2 + 1, cy - r // 2, 'W')
    cv.put(cx - r // 2, cy - r // 2 + 1, 'W')


def saper_start():
    cv = Canvas(160, 152)
    cv.rect(0, 0, 159, 151, "G")
    cv.bevel(0, 0, 159, 151)
    # A small uncovered corner of a board: covered and open cells, numbers by colour bars.
    for r in range(6):
        for c in range(10):
            x, y = 5 + c * 15, 57 + r * 15
            if (r + c) % 3 == 0 or r > 3:
                cv.rect(x, y, x + 14, y + 14, 'S')
                cv.bevel(x, y, x + 14, y + 14, 'K', 'W')
            else:
                cv.rect(x, y, x + 14, y + 14, '.')
                cv.bevel(x, y, x + 14, y + 14)
    for c, r in ((1, 4), (6, 5), (8, 4)):
        mine(cv, 5 + c * 15 + 7, 57 + r * 15 + 7, 3)
    cv.rect(0, 1, 159, 50, 'N')
    cv.bevel(0, 0, 159, 51)
    cv.text(12, 10, "SAPER", 4, 'Y', 'M')
    cv.text(128, 40, "1.2", 1, 'W')
    return cv


# The 36 pictures of the pairs game: twelve shapes in three colour sets, each on a ground of
# its own set, so that no two look alike.
SETS = [('R', 'M', 'Y'), ('B', 'N', 'C'), ('G', 'K', 'L')]


def inside(shape, x, y):
    # x, y in -1..1 (the picture's centre at 0, 0).
    ax, ay = abs(x), abs(y)
    if shape == 0:
        return math.hypot(x, y) <= 0.8
    if shape == 1:
        return ax <= 0.7 and ay <= 0.7
    if shape == 2:
        return y <= 0.7 and y >= -0.8 and ax <= (y + 0.8) / 1.5 * 0.8
    if shape == 3:
        return ax + ay <= 0.85
    if shape == 4:
        return (ax <= 0.22 and ay <= 0.85) or (ay <= 0.22 and ax <= 0.85)
    if shape == 5:
        hx = ax - 0.38
        return math.hypot(hx, y + 0.25) <= 0.42 or (y >= -0.25 and ax + y * 0.9 <= 0.78 and y <= 0.85)
    if shape == 6:
        return 0.45 <= math.hypot(x, y) <= 0.85
    if shape == 7:
        return (ay <= 0.75 and ax <= 0.6 and y >= 0) or (y < 0 and y >= -0.85 and ax <= 0.85 + y)
    if shape == 8:
        return math.hypot(x, y) <= 0.8 and math.hypot(x - 0.35, y - 0.2) > 0.6
    if shape == 9:
        return (ay <= 0.2 and -0.85 <= x <= 0.2) or (x > 0.2 and ax <= 0.85 and ay <= 0.85 - x + 0.2)
    if shape == 10:
        return ay <= 0.85 and ax <= ay * 0.85 + 0.05
    if shape == 11:
        return abs(x - y) <= 0.28 and ax <= 0.85 and ay <= 0.85 or abs(x + y) <= 0.28 and ax <= 0.85 and ay <= 0.85
    raise ValueError(shape)


def pair_picture(n):
    shape, colour_set = n % 12, n // 12
    body, edge, ground = SETS[colour_set]
    cv = Canvas(32, 32, ground)
    for y in range(32):
        for x in range(32):
            fx, fy = (x - 15.5) / 15.5, (y - 15.5) / 15.5
            if inside(shape, fx, fy):
                cv.put(x, y, body)
    # An outline of the shape in the set's edge colour.
    for y in range(32):
        for x in range(32):
            if cv.rows[y][x] != body:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                if not (0 <= xx < 32 and 0 <= yy < 32) or cv.rows[yy][xx] == ground:
                    cv.rows[y][x] = edge
                    break
    cv.bevel(0, 0, 31, 31, 'W', 'D')
    return cv


def parkotek_start():
    cv = Canvas(204, 204)
    for r in range(6):
        for c in range(6):
            x, y = c * 34, r * 34
            if (r, c) in ((0, 0), (1, 4), (4, 1), (5, 5), (0, 5), (5, 0)):
                cv.rect(x, y, x + 33, y + 33, '.')
                cv.bevel(x, y, x + 33, y + 33, 'K', 'W')
                cv.blit(x + 1, y + 1, pair_picture((r * 7 + c * 5) % 36))
            else:
                cv.rect(x, y, x + 33, y + 33, 'S')
                cv.bevel(x, y, x + 33, y + 33)
    cv.rect(8, 74, 195, 129, 'N')
    cv.bevel(8, 74, 195, 129)
    cv.text(15, 84, "PARKOTEK", 4, 'Y', 'M')
    cv.text(168, 118, "1.2", 1, 'W')
    return cv


def write(name, header, body_lines):
    with open(os.path.join(OUT, name), 'w') as f:
        f.write(header)
        for line in body_lines:
            f.write(line + '\n')


def main():
    write('saper_start.txt', "# Saper's start picture (Saper.Bin), drawn by recipes/draw_games.py.\n"
          "picture SaperStart 160 152\n", saper_start().lines())
    write('parkotek_start.txt', "# The pairs game's start picture (parkotek.bin), drawn by recipes/draw_games.py.\n"
          "picture ParkotekStart 204 204\n", parkotek_start().lines())
    for part, first in (('a', 0), ('b', 18)):
        lines = ["size 32 32"]
        for n in range(first, first + 18):
            lines.append("frame %d" % (n - first + 1))
            lines.extend(pair_picture(n).lines())
        write('parkotek_set_%s.txt' % part,
              "# Pictures %d to %d of the pairs game's set (parkotek.rys), drawn by recipes/draw_games.py.\n"
              % (first + 1, first + 18), lines)


if __name__ == '__main__':
    main()
