#!/usr/bin/env python3
"""Draws the pixel-art source of "Oczy.bin", the eyes window's picture (run by hand, not by the
build). The eyes are centred at (31, 31) and (80, 31); inside radius 17 they are the face colour
(2), which is what a pupil of radius 5, at most 11 pixels off the centre, is erased with."""
import math
import os

KEY = "KD.SPVOCMRGLNBYW"
HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 112, 64
CENTRES = [(31, 31), (80, 31)]


def main():
    img = [[4] * W for _ in range(H)]  # the face around the eyes
    for y in range(H):
        for x in range(W):
            for cx, cy in CENTRES:
                r = math.hypot(x - cx, y - cy)
                if r < 17.5:
                    img[y][x] = 2
                elif r < 19.5:
                    img[y][x] = 0
                elif r < 21 and y > cy:
                    img[y][x] = 8  # a soft shade under each eye
    # Brows over the eyes.
    for cx, cy in CENTRES:
        for x in range(cx - 16, cx + 17):
            t = (x - cx) / 16
            y = int(round(cy - 23 - 3 * (1 - t * t)))
            for yy in (y, y + 1):
                if 0 <= yy < H:
                    img[yy][x] = 8
    # A highlight on each eye's white, away from where the pupils go.
    for cx, cy in CENTRES:
        for y in range(cy - 16, cy - 12):
            for x in range(cx + 8, cx + 12):
                if math.hypot(x - cx, y - cy) < 17 and math.hypot(x - (cx + 10), y - (cy - 14)) < 2:
                    img[y][x] = 15
    path = os.path.join(HERE, "..", "Oczy.txt")
    with open(path, "w") as f:
        f.write("# Oczy.bin: the eyes window's picture, drawn by recipes/eyes_picture.py\n")
        f.write(f"picture Picture {W} {H}\n")
        for row in img:
            f.write("".join(KEY[c] for c in row) + "\n")


if __name__ == "__main__":
    main()
