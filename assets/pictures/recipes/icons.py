"""Recipe of the desktop's animated icons (assets/pictures/icons/*.txt).

Every icon keeps a one-pixel rim of face colour: the desktop draws the hover bevel of its flat
buttons there, and the next frame paints over it.
"""

import math

from pixelkit import Canvas, here, write_animation

TAU = 2 * math.pi


def sunken_panel(c, x0, y0, x1, y1, fill):
    """A window-like inset: dark grey and black above and left, white and light grey below."""
    c.bevel(x0, y0, x1, y1, "D", "W")
    c.bevel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, "K", "S")
    c.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, fill)


def raised_box(c, x0, y0, x1, y1, fill, light="W", dark="D", edge="K"):
    c.rect(x0, y0, x1, y1, fill)
    c.bevel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, light, dark)
    c.frame(x0, y0, x1, y1, edge)


# ---------------------------------------------------------------------------- Kreslik (plotter)

def pencil(c, tip_x, tip_y):
    """A yellow pencil lying up and to the right from its tip."""
    dx, dy = 0.6, -0.8  # direction from the tip to the end
    def at(t):
        return tip_x + dx * t, tip_y + dy * t
    x1, y1 = at(3.2)
    x2, y2 = at(11)
    x3, y3 = at(13)
    c.thick_line(x1, y1, x2, y2, "K", 4.2)
    c.thick_line(x1, y1, x2, y2, "Y", 2.4)
    c.thick_line(x1 + 0.8, y1 + 0.6, x2 + 0.8, y2 + 0.6, "O", 0.9)
    c.thick_line(x2, y2, x3, y3, "K", 4.2)
    c.thick_line(x2, y2, x3, y3, "P", 2.4)
    c.polygon([(tip_x + 0.5, tip_y + 0.5), (x1 - 1.6 * 0.8 + 0.5, y1 - 1.6 * 0.6 + 0.5),
               (x1 + 1.6 * 0.8 + 0.5, y1 + 1.6 * 0.6 + 0.5)], "P")
    c.set(tip_x, tip_y, "K")
    c.set(round(tip_x + dx), round(tip_y + dy), "K")


def kreslik():
    frames = []
    left, top, right, bottom = 3, 4, 31, 31
    axis_x, axis_y = 9, 18

    def f(x):
        return axis_y - 8.5 * math.sin(TAU * (x - axis_x) / 20.0)

    def base():
        c = Canvas(36, 36)
        c.rect(left + 2, top + 2, right + 2, bottom + 2, "D")  # shadow
        c.rect(left, top, right, bottom, "W")
        for gx in range(axis_x % 5 + left, right, 5):
            c.vline(gx, top + 1, bottom - 1, "S")
        for gy in range(axis_y % 5 + top - top % 5, bottom, 5):
            if gy > top:
                c.hline(left + 1, right - 1, gy, "S")
        c.frame(left, top, right, bottom, "K")
        c.hline(left + 1, right - 1, axis_y, "D")
        c.vline(axis_x, top + 1, bottom - 1, "D")
        c.set(axis_x - 1, top + 2, "D")
        c.set(axis_x + 1, top + 2, "D")
        c.set(right - 2, axis_y - 1, "D")
        c.set(right - 2, axis_y + 1, "D")
        return c

    def curve(c, x_end, colour="B"):
        prev = None
        x = left + 1.0
        while x <= x_end:
            p = (x, f(x))
            if prev:
                c.thick_line(prev[0], prev[1], p[0], p[1], colour, 1.6)
            prev = p
            x += 0.25

    def area(c, colour, hatch):
        # The area between the curve and the axis over one hump, hatched.
        for x in range(axis_x + 1, axis_x + 10):
            y_curve = f(x + 0.5)
            for y in range(int(math.ceil(y_curve)) + 1, axis_y):
                if not hatch or (x + y) % 2 == 0:
                    c.set(x, y, colour)

    ends = [6, 9, 12, 15, 18, 21, 24, 27, 30]
    for i, x_end in enumerate(ends):
        c = base()
        curve(c, x_end)
        tip_y = f(x_end)
        pencil(c, int(round(x_end)), int(round(tip_y)))
        frames.append(c)
    for k in range(3):
        c = base()
        area(c, "L" if k != 1 else "G", hatch=(k == 0))
        curve(c, right - 1)
        for rx in (axis_x, axis_x + 10, axis_x + 20):
            if left < rx < right:
                c.rect(rx - 1, axis_y - 1, rx + 1, axis_y + 1, "R" if k != 1 else "M")
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- Nutnik (player)

def eighth_note(c, x, y, colour="K"):
    """Head (3 x 2) at x, y; stem up the right side; a flag."""
    c.stamp(x, y, ["_##_", "####", "_##_"], {"#": colour})
    c.vline(x + 3, y - 7, y, colour)
    c.stamp(x + 4, y - 7, ["#_", "_#", "_#", "#_"], {"#": colour})


def nutnik():
    frames = []
    n = 6
    cx, cy = 11.5, 18.5
    for f in range(n):
        c = Canvas(36, 36)
        # Waves first, so the speaker covers their inner ends; they move 1 pixel a frame and
        # are 6 apart, so the cycle closes after 6 frames.
        for k in range(3):
            r = 5 + k * 6 + f
            if r > 21:
                continue
            colour = "B" if r < 16 else "N"
            for y in range(36):
                for x in range(36):
                    dx, dy = x + 0.5 - cx, y + 0.5 - cy
                    d = math.hypot(dx, dy)
                    if abs(d - r) <= 0.9 and dx > 0 and abs(dy) < dx * 0.55:
                        c.set(x, y, colour)
        # Speaker: magnet box and cone.
        c.rect(2, 14, 7, 23, "D")
        c.hline(2, 7, 14, "S")
        c.vline(2, 14, 23, "S")
        c.frame(1, 13, 8, 24, "K")
        c.polygon([(8.5, 13.5), (15.5, 6.5), (15.5, 30.5), (8.5, 23.5)], "S")
        c.outline([(8, 13), (15, 6), (15, 30), (8, 23)], "K")
        c.line(9, 14, 14, 9, "W")
        c.line(9, 22, 14, 27, "D")
        c.vline(14, 9, 27, "W")
        # A note bobs above the waves.
        b = [0, -1, -1, 0, 1, 1][f]
        eighth_note(c, 19, 9 + b, "K")
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- Life

def life_step(cells, n):
    out = set()
    for y in range(n):
        for x in range(n):
            k = sum(((x + dx) % n, (y + dy) % n) in cells
                    for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy)
            if k == 3 or (k == 2 and (x, y) in cells):
                out.add((x, y))
    return out


def life():
    n = 6
    cells = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}
    frames = []
    for f in range(12):
        c = Canvas(36, 36)
        sunken_panel(c, 1, 1, 34, 34, ".")
        for cy in range(n):
            for cx in range(n):
                x0, y0 = 3 + cx * 5, 3 + cy * 5
                if (cx, cy) in cells:
                    c.rect(x0, y0, x0 + 3, y0 + 3, "W")
                    c.hline(x0, x0 + 4, y0 + 4, "K")
                    c.vline(x0 + 4, y0, y0 + 4, "K")
                else:
                    c.set(x0 + 4, y0 + 4, "D")
        frames.append(c)
        cells = life_step(life_step(cells, n), n)
    return frames


# ---------------------------------------------------------------------------- Saper (mines)

def mine_body(c, cx, cy, r):
    for i in range(8):
        a = TAU * i / 8
        length = r + (3.2 if i % 2 == 0 else 2.2)
        c.thick_line(cx, cy, cx + length * math.cos(a), cy + length * math.sin(a), "K", 1.8 if i % 2 == 0 else 1.3)
    c.sphere(cx, cy, r, ["K", "K", "K", "K", "D", "D"], dither=True)
    c.disc(cx - r * 0.42, cy - r * 0.42, r * 0.24, "S")
    c.disc(cx - r * 0.45, cy - r * 0.45, r * 0.12, "W")


def spark(c, x, y, phase):
    colours = [("W", "Y", "O"), ("Y", "O", "R"), ("W", "Y", "R"), ("Y", "W", "O")][phase % 4]
    long_axis = phase % 2 == 0
    for d in range(1, 4 if long_axis else 3):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(x + dx * d, y + dy * d, colours[2] if d > 1 else colours[1])
    for d in range(1, 3 if not long_axis else 2):
        for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            c.set(x + dx * d, y + dy * d, colours[2] if d > 1 else colours[1])
    c.set(x, y, colours[0])


def mine():
    frames = []
    cx, cy, r = 14.5, 20.5, 8.2
    fuse = [(19, 13), (21, 10), (24, 8), (27, 8)]
    for f in range(8):
        c = Canvas(36, 36)
        # Cap and fuse.
        c.rect(18, 11, 20, 13, "D")
        c.frame(18, 11, 20, 13, "K")
        for (xa, ya), (xb, yb) in zip(fuse, fuse[1:]):
            c.line(xa, ya, xb, yb, "O")
        mine_body(c, cx, cy, r)
        c.rect(18, 12, 19, 13, "D")
        spark(c, 28, 7, f)
        # Flying sparks.
        for k in range(3):
            t = (f + k * 8 / 3) % 8 / 8.0
            a = -1.9 + k * 1.3
            d = 3 + 9 * t
            x, y = 28 + d * math.cos(a), 7 + d * math.sin(a) + 6 * t * t
            if 0 < x < 35 and 0 < y < 35:
                c.set(round(x), round(y), "Y" if t < 0.5 else "O")
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- Parkotek (pairs)

CARROT = [
    "___G_G__",
    "____GG__",
    "___GLG__",
    "___OOO__",
    "___OYO__",
    "__OOOO__",
    "__OYOO__",
    "__OOO___",
    "__OYO___",
    "_OOO____",
    "_OO_____",
    "_O______",
]


def card(c, x0, y0, width, height, face, flip_width):
    """A card of full width `width` drawn squeezed to flip_width around its centre line."""
    if flip_width <= 0:
        return
    cx = x0 + width / 2.0
    w = max(2, flip_width)
    left = int(round(cx - w / 2.0))
    right = left + w - 1
    img = Canvas(width, height)
    if face:
        img.rect(0, 0, width - 1, height - 1, "W")
        img.frame(0, 0, width - 1, height - 1, "K")
        img.stamp(3, 4, CARROT)
        img.set(width - 3, 2, "S")
    else:
        img.rect(0, 0, width - 1, height - 1, "B")
        img.frame(0, 0, width - 1, height - 1, "K")
        img.frame(1, 1, width - 2, height - 2, "W")
        for y in range(3, height - 3):
            for x in range(3, width - 3):
                if (x + y) % 4 == 0 or (x - y) % 4 == 0:
                    img.set(x, y, "N")
    # Sample columns to squeeze the card.
    for tx in range(left, right + 1):
        sx = int((tx - left + 0.5) * width / (right - left + 1))
        for y in range(height):
            c.set(tx, y0 + y, img.get(min(width - 1, sx), y))
    # Shadow on the right of a whole card.
    if flip_width >= width:
        c.vline(right + 1, y0 + 1, y0 + height, "D")
        c.hline(left + 1, right + 1, y0 + height, "D")


def twinkle(c, x, y, colour="Y"):
    c.set(x, y, "W")
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.set(x + dx, y + dy, colour)
    for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
        c.set(x + dx, y + dy, "O")


def parkotek():
    w, h = 14, 20
    left_x, right_x, y0 = 3, 18, 8
    # (left card state, right card state): ('b', width) back, ('f', width) face.
    steps = [
        (("b", w), ("b", w)),
        (("b", 8), ("b", w)),
        (("f", 8), ("b", w)),
        (("f", w), ("b", w)),
        (("f", w), ("b", 8)),
        (("f", w), ("f", 8)),
        (("f", w), ("f", w)),
        (("f", w), ("f", w)),
        (("f", 6), ("f", 6)),
        (("b", 6), ("b", 6)),
    ]
    frames = []
    for i, (a, b) in enumerate(steps):
        c = Canvas(36, 36)
        card(c, left_x, y0, w, h, a[0] == "f", a[1])
        card(c, right_x, y0, w, h, b[0] == "f", b[1])
        if i == 6:
            twinkle(c, 17, 5)
            twinkle(c, 31, 30)
        if i == 7:
            twinkle(c, 4, 30)
            twinkle(c, 30, 5)
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- calculators

SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg",
    "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg", "-": "g", " ": "",
}


def seven_segment(c, x, y, ch, colour, width=3, height=5):
    """A small seven-segment digit with its top left corner at x, y."""
    mid = y + height // 2
    bottom = y + height - 1
    right = x + width - 1
    on = SEGMENTS[ch]
    if "a" in on: c.hline(x, right, y, colour)
    if "g" in on: c.hline(x, right, mid, colour)
    if "d" in on: c.hline(x, right, bottom, colour)
    if "f" in on: c.vline(x, y, mid, colour)
    if "e" in on: c.vline(x, mid, bottom, colour)
    if "b" in on: c.vline(right, y, mid, colour)
    if "c" in on: c.vline(right, mid, bottom, colour)


def mini_calculator():
    # The display shows 7 + 5 = 12 being keyed in; the key being pressed is shown down.
    sequence = [("7", (0, 0)), ("7", (3, 2)), ("5", (1, 1)), ("5", (3, 3)), ("12", None), ("12", None)]
    key_labels = [["7", "8", "9", "/"], ["4", "5", "6", "*"], ["1", "2", "3", "-"], ["0", ".", "C", "+"]]
    frames = []
    for shown, pressed in sequence:
        c = Canvas(36, 36)
        # Body.
        c.rect(7, 3, 29, 33, "D")
        c.rect(8, 4, 28, 32, "S")
        c.bevel(8, 4, 28, 32, "W", "D")
        c.frame(7, 3, 29, 33, "K")
        c.vline(30, 5, 34, "D")
        c.hline(9, 30, 34, "D")
        # Display.
        c.rect(10, 6, 26, 12, "K")
        c.hline(10, 26, 13, "W")
        x = 25 - 4 * len(shown) + 1
        for ch in shown:
            seven_segment(c, x, 7, ch, "L")
            x += 4
        # Keys: 4 x 4, 3 x 3 pixels each, 4 apart.
        for row in range(4):
            for col in range(4):
                kx, ky = 10 + col * 4 + (1 if col == 3 else 0), 16 + row * 4
                label = key_labels[row][col]
                face = "O" if col == 3 else ("R" if label == "C" else "W")
                # '=' sits on the '+' key in this small keypad.
                down = pressed == (col, row) or (pressed == (3, 3) and (col, row) == (3, 3))
                if down:
                    c.rect(kx, ky, kx + 3, ky + 3, "Y")
                    c.hline(kx, kx + 3, ky, "K")
                    c.vline(kx, ky, ky + 3, "K")
                else:
                    c.rect(kx, ky, kx + 2, ky + 2, face)
                    c.hline(kx, kx + 2, ky + 3, "K")
                    c.vline(kx + 3, ky, ky + 3, "K")
        frames.append(c)
    return frames


def engineering_calculator():
    texts = ["0", "3", "3.1", "3.14", "3.141", "3.1415", "3.1415", "0"]
    presses = [None, (2, 4), (1, 5), (0, 4), (1, 3), (0, 4), (0, 0), (4, 5)]
    key_colours = ["C", "C", "V", "V", "V"]
    frames = []
    for text, pressed in zip(texts, presses):
        c = Canvas(36, 36)
        c.rect(4, 2, 31, 34, "D")
        c.bevel(5, 3, 30, 33, "S", "K")
        c.frame(4, 2, 31, 34, "K")
        # White display field, as the calculator's own.
        c.rect(7, 5, 28, 13, "W")
        c.bevel(6, 4, 29, 14, "K", "S")
        x = 28
        for ch in reversed(text):
            if ch == ".":
                c.set(x, 12, "K")
                x -= 2
                continue
            if ch in SEGMENTS:
                seven_segment(c, x - 2, 7, ch, "K")
                x -= 4
        # Keys: 5 columns x 6 rows, 4 x 2 faces.
        for row in range(6):
            for col in range(5):
                kx, ky = 7 + col * 5, 17 + row * 3
                if row < 2:
                    face = "B" if col < 3 else "M"
                elif col >= 3 and row >= 2:
                    face = "S" if row < 5 else "R"
                else:
                    face = "W"
                if pressed == (col, row):
                    c.rect(kx, ky, kx + 3, ky + 1, "Y")
                else:
                    c.rect(kx, ky, kx + 3, ky + 1, face)
                c.hline(kx, kx + 3, ky + 2, "K")
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- eyes

def eye(c, cx, cy, look_x, look_y, lid):
    rx, ry = 7.0, 9.5
    c.ellipse(cx, cy, rx + 1.0, ry + 1.0, "K")
    c.ellipse(cx, cy, rx, ry, "W")
    # Shade the lower right of the eyeball a little.
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            if 0.72 < dx * dx + dy * dy <= 1 and dx + dy > 0.4:
                c.set(x, y, "S")
    px, py = cx + look_x * 3.2, cy + look_y * 5.0
    c.disc(px, py, 3.4, "B")
    c.disc(px, py, 1.9, "K")
    c.set(int(px - 1.5), int(py - 1.5), "W")
    if lid > 0:
        # Closed: the lid covers the eyeball; its edge and the lashes curve below the middle.
        c.ellipse(cx, cy, rx, ry, "P")
        for x in range(int(cx - rx), int(cx + rx) + 1):
            dx = (x + 0.5 - cx) / rx
            if abs(dx) < 0.95:
                y = int(round(cy + 2.5 * math.sqrt(1 - dx * dx)))
                c.set(x, y, "K")
                if abs(dx) < 0.7 and x % 3 == 0:
                    c.set(x, y + 1, "K")
        for y in range(int(cy - ry), int(cy)):
            c.set(int(cx + rx * 0.55), y, "P")


def oczko():
    looks = [(-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7), (1, 0), (1, 0), (0.7, 0.7),
             (0, 1), ("blink", 0), (0, 0)]
    frames = []
    for look in looks:
        c = Canvas(36, 36)
        if look[0] == "blink":
            lid, lx, ly = 1.0, 0, 0
        else:
            lid, (lx, ly) = 0, look
        for cx in (10.0, 26.0):
            eye(c, cx, 19.0, lx, ly, lid)
        # Brows rise when the eyes look up.
        lift = 1 if ly < 0 else 0
        for cx in (10, 26):
            c.hline(cx - 5, cx + 5, 6 - lift, "K")
            c.set(cx - 6, 7 - lift, "K")
            c.set(cx + 6, 7 - lift, "K")
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- Art linie

def linie():
    frames = []
    n = 8
    # Every corner runs round its own ellipse once per cycle, so the pentagons twist and fold
    # like the bouncing ones of the toy.
    shapes = [("Y", [(17, 17, 13, 11, 0.0), (17, 17, 12, 13, 1.3), (17, 17, 13, 12, 2.6),
                     (17, 17, 11, 13, 3.8), (17, 17, 13, 13, 5.0)]),
              ("R", [(16, 18, 10, 8, 0.6), (18, 16, 12, 9, 1.9), (17, 17, 9, 12, 3.1),
                     (16, 17, 12, 10, 4.4), (18, 18, 10, 12, 5.6)]),
              ("B", [(18, 17, 7, 9, 1.0), (17, 18, 9, 6, 2.3), (17, 16, 8, 8, 3.5),
                     (18, 18, 6, 9, 4.8), (16, 17, 9, 7, 6.0)])]
    for f in range(n):
        c = Canvas(36, 36)
        sunken_panel(c, 1, 1, 34, 34, "K")
        inner = Canvas(36, 36, "K")
        t = TAU * f / n
        for colour, corners in shapes:
            points = []
            for k, (cx, cy, ax, ay, phase) in enumerate(corners):
                direction = 1 if k % 2 == 0 else -1
                points.append((cx + ax * math.cos(direction * t + phase) + 0.5,
                               cy + ay * math.sin(direction * t + phase) + 0.5))
            inner.outline(points, colour)
        for y in range(3, 33):
            for x in range(3, 33):
                c.set(x, y, inner.get(x, y))
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- Gwiazdki (stars)

def gwiazdki():
    n = 12
    left, right = 3, 32  # inside of the black panel
    width = right - left + 1
    # (start x, y, speed, colour, size); a star with speed v travels a loop of n * v pixels,
    # so it is back where it started after n frames.
    movers = [(0, 6, 4, "W", 2), (20, 13, 3, "Y", 1), (9, 21, 4, "C", 1), (30, 27, 3, "W", 1),
              (15, 9, 5, "L", 1), (4, 30, 5, "R", 1), (27, 17, 3, "V", 1), (12, 25, 4, "W", 2),
              (24, 4, 3, "C", 1), (6, 16, 5, "Y", 2), (33, 11, 4, "R", 1), (18, 29, 3, "L", 1),
              (28, 22, 5, "W", 1), (2, 23, 3, "Y", 1)]
    twinklers = [(7, 4), (24, 7), (18, 18), (5, 11), (29, 14), (22, 31), (11, 28), (31, 25),
                 (14, 5), (9, 19), (26, 20), (15, 13), (4, 26), (20, 24), (31, 4), (12, 9)]
    dim = ["N", "D", "V", "S"]
    frames = []
    for f in range(n):
        c = Canvas(36, 36)
        sunken_panel(c, 1, 1, 34, 34, "K")
        for i, (x, y) in enumerate(twinklers):
            c.set(x, y, dim[(f + i) % 4] if (f + i * 5) % 6 else "W")
        for x0, y, v, colour, size in movers:
            loop = n * v
            x = left + (x0 + f * v) % loop
            for t in range(1, min(v, 3)):
                tx = x - t
                if left <= tx <= right:
                    c.set(tx, y, "N" if t > 1 else "D")
            if left <= x <= right:
                c.set(x, y, colour)
                if size == 2:
                    for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1)):
                        if left <= x + dx <= right:
                            c.set(x + dx, y + dy, "S" if colour == "W" else colour)
        assert width == 30
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- system information

def sysinfo():
    frames = []
    reference = [4, 7, 10, 14, 17]
    ours = [0, 3, 7, 11, 15, 19, 21, 21]
    for f in range(8):
        c = Canvas(40, 38)
        # Monitor.
        raised_box(c, 4, 2, 35, 25, "S")
        c.rect(7, 5, 32, 21, "N")
        c.bevel(6, 4, 33, 22, "D", "W")
        # Bar chart: five reference machines and ours.
        for i, h in enumerate(reference):
            y = 7 + i * 2
            c.hline(9, 9 + h, y, "C")
        h = ours[f]
        c.rect(9, 18, 9 + h, 19, "Y" if f < 6 else "L")
        if h:
            c.set(9 + h, 18, "W")
        c.vline(8, 6, 20, "W")
        # Neck and case.
        c.rect(16, 26, 23, 27, "D")
        raised_box(c, 2, 28, 37, 35, "S")
        c.rect(6, 31, 15, 32, "K")  # floppy slot
        c.hline(6, 15, 30, "D")
        c.set(30, 31, "L" if f % 2 == 0 else "G")
        c.set(33, 31, "R" if f % 4 < 2 else "M")
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- options

def opcje():
    # A little settings window: three sliders (red, green, blue, as in the palette page) move
    # up and down in turn.
    frames = []
    n = 8
    for f in range(n):
        c = Canvas(36, 36)
        # Window: frame, title bar with the blend and the close ball, client face.
        c.rect(2, 2, 33, 33, ".")
        c.bevel(2, 2, 33, 33, "W", "K")
        c.bevel(3, 3, 32, 32, "S", "D")
        c.rect(4, 4, 31, 8, "B")
        c.rect(18, 4, 31, 8, "N")
        for x in range(14, 22):
            for y in range(4, 9):
                if (x + y) % 2 == 0:
                    c.set(x, y, "N" if x < 18 else "B")
        c.stamp(5, 4, ["_RR_", "RPRR", "BBBN", "_NN_"])
        c.hline(4, 31, 9, "D")
        for i, (x, colour, dark) in enumerate(((9, "R", "M"), (18, "L", "G"), (27, "B", "N"))):
            # Track.
            c.vline(x - 1, 12, 30, "D")
            c.vline(x, 12, 30, "K")
            c.vline(x + 1, 12, 30, "W")
            # Knob.
            y = int(round(21 + 6.5 * math.sin(TAU * f / n + i * TAU / 3)))
            c.rect(x - 2, y - 2, x + 2, y + 2, colour)
            c.hline(x - 2, x + 2, y - 2, "W")
            c.vline(x - 2, y - 2, y + 2, "W")
            c.hline(x - 2, x + 2, y + 2, dark)
            c.vline(x + 2, y - 2, y + 2, dark)
            c.frame(x - 3, y - 3, x + 3, y + 3, "K")
            c.hline(x - 1, x + 1, y, dark)
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- help

QUESTION = [
    "___KKKKKK___",
    "__KYYYYYYK__",
    "_KYYWWYYYYK_",
    "KYYWKKKKYYYK",
    "KYYK____KYYK",
    "_KK____KYYYK",
    "______KYYYK_",
    "_____KYYYK__",
    "_____KYYK___",
    "_____KYYK___",
    "______KK____",
    "_____KKKK___",
    "_____KYYK___",
    "_____KOOK___",
    "______KK____",
]


def book(c):
    # An open book seen from the front: blue cover, two white pages with lines.
    c.polygon([(3, 26), (17.5, 28), (32, 26), (32, 33), (17.5, 35), (3, 33)], "N")
    c.polygon([(4, 23), (17.5, 25.5), (17.5, 33), (4, 30.5)], "W")
    c.polygon([(17.5, 25.5), (31, 23), (31, 30.5), (17.5, 33)], "S")
    c.outline([(4, 23), (17, 25), (17, 32), (4, 30)], "K")
    c.outline([(18, 25), (31, 23), (31, 30), (18, 32)], "K")
    for k in range(3):
        c.line(6, 25 + 2 * k, 15, 26.6 + 2 * k, "D")
        c.line(20, 26.6 + 2 * k, 29, 25 + 2 * k, "D")


def pomoc():
    frames = []
    heights = [0, 2, 4, 6, 7, 6, 4, 2]
    for f, h in enumerate(heights):
        c = Canvas(36, 36)
        book(c)
        # The shadow on the book shrinks as the question mark rises.
        shadow_w = 3 - h // 3
        c.hline(18 - shadow_w, 18 + shadow_w, 25, "D")
        q = QUESTION if f else QUESTION[:9] + QUESTION[10:]  # squashed on landing
        c.stamp(12, 10 - h + (1 if not f else 0), q)
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- helicopter

def helicopter(c, ox, oy, blade, tail_phase):
    # Tail boom and fin.
    c.polygon([(20, 17), (35, 15), (35, 17), (20, 21)], "B")
    c.outline([(20, 17), (35, 15), (35, 17), (20, 21)], "K")
    c.polygon([(32, 10), (35, 10), (36, 16), (33, 16)], "B")
    c.outline([(32, 10), (35, 10), (36, 16), (33, 16)], "K")
    # Tail rotor: a small spinning cross.
    tx, ty = 34, 13
    if tail_phase % 2 == 0:
        c.vline(tx, ty - 3, ty + 3, "D")
    else:
        c.hline(tx - 3, tx + 3, ty, "D")
    # Cabin.
    c.ellipse(14.5, 19.5, 10.0, 7.0, "K")
    c.ellipse(14.5, 19.5, 9.0, 6.0, "B")
    c.ellipse(13.0, 18.0, 6.0, 3.6, "N")
    # Cockpit glass at the front (left).
    c.polygon([(6, 19.5), (9.5, 14.5), (14, 14.5), (14, 20), (6, 20)], "C")
    c.line(6, 20, 9, 15, "K")
    c.vline(14, 15, 20, "K")
    c.hline(6, 14, 20, "K")
    c.set(10, 16, "W")
    c.set(11, 16, "W")
    c.set(10, 17, "W")
    # Mast and skids.
    c.rect(14, 11, 16, 13, "D")
    c.frame(14, 11, 16, 13, "K")
    c.line(9, 26, 8, 29, "K")
    c.line(20, 26, 21, 29, "K")
    c.hline(3, 26, 30, "K")
    c.set(2, 29, "K")
    # Main rotor seen edge-on: its visible length follows the blade angle.
    half = int(round(15 * abs(math.cos(blade))))
    c.hline(15 - half, 15 + half, 10, "K")
    if half > 3:
        c.hline(15 - half + 1, 15 + half - 1, 9, "D")
    c.rect(14, 9, 16, 10, "K")


def wtikon():
    frames = []
    n = 6
    for f in range(n):
        c = Canvas(38, 36)
        bob = [0, 0, 1, 1, 1, 0][f]
        heli = Canvas(38, 36)
        helicopter(heli, 0, 0, TAU * f / (2 * n) + 0.2, f)
        # Shadow on the ground shows the hovering.
        c.hline(8 - bob, 24 + bob, 34, "D")
        c.blit(heli, 0, bob, transparent=".")
        frames.append(c)
    return frames


# ---------------------------------------------------------------------------- logo flag

def wtflaga():
    frames = []
    n = 8
    width, height = 52, 44
    cloth_w, cloth_h = 38, 24
    pole_x = 6
    emblem = Canvas(cloth_w, cloth_h, "B")
    for y in range(cloth_h):
        for x in range(cloth_w):
            if y < 3 or y >= cloth_h - 3:
                emblem.set(x, y, "Y")
    emblem.stamp(6, 5, [
        "WW______WW_WWWWWW",
        "WW______WW_WW__WW",
        "WW__WW__WW_____WW",
        "WW__WW__WW___WWW_",
        "WW_WWWW_WW__WW___",
        "WWWW__WWWW_WW____",
        "WWW____WWW_WWWWWW",
    ])
    for y in range(5, 12):
        for x in range(6, 24):
            if emblem.get(x, y) == "W" and emblem.get(x + 1, y + 1) == "B":
                emblem.set(x + 1, y + 1, "N")
    for f in range(n):
        c = Canvas(width, height)
        # Pole and knob.
        c.rect(pole_x - 1, 4, pole_x + 1, height - 2, "O")
        c.vline(pole_x - 1, 4, height - 2, "Y")
        c.vline(pole_x + 1, 4, height - 2, "M")
        c.disc(pole_x + 0.5, 3.0, 2.6, "Y")
        c.set(pole_x - 1, 2, "W")
        c.hline(pole_x - 3, pole_x + 3, height - 1, "D")
        # Cloth: each column is shifted by a travelling wave and lit by its slope.
        for x in range(cloth_w):
            phase = TAU * (x / 26.0 - f / n)
            amplitude = 2.6 * (x / cloth_w) ** 0.8
            dy = amplitude * math.sin(phase)
            slope = math.cos(phase) * (x / cloth_w)
            for y in range(cloth_h):
                colour = emblem.get(x, y)
                if slope > 0.6:
                    colour = {"Y": "W"}.get(colour, colour)
                elif slope < -0.4:
                    colour = {"B": "N", "N": "K", "Y": "O", "W": "S"}.get(colour, colour)
                c.set(pole_x + 2 + x, int(round(6 + y + dy)), colour)
            top = int(round(6 + dy))
            c.set(pole_x + 2 + x, top - 1, "K")
            c.set(pole_x + 2 + x, top + cloth_h, "K")
        c.vline(pole_x + 2 + cloth_w, int(round(6 + 2.6 * math.sin(TAU * (cloth_w / 26.0 - f / n)))),
                int(round(6 + cloth_h + 2.6 * math.sin(TAU * (cloth_w / 26.0 - f / n)))) - 1, "K")
        frames.append(c)
    return frames


ICONS = [
    # file stem, frames function, description lines
    ("aKreslik", kreslik, ["aKreslik.ani: Kreślik Junior, the function plotter.",
                          "A pencil draws a sine curve on graph paper; then the area under one hump",
                          "is filled and the roots are marked."]),
    ("nutnik", nutnik, ["nutnik.ani: Nutnik, the sound-file player.",
                       "A loudspeaker sends out sound waves; a note bobs."]),
    ("life", life, ["life.ani: Życie w kratkę, the Game of Life.",
                   "A glider crosses a 6 x 6 board that wraps round; every frame is two generations."]),
    ("mine", mine, ["mine.ani: Saper, the mine-clearing game. A mine with a burning fuse."]),
    ("gryzajac", parkotek, ["gryzajac.ani: Parkotek, the memory pairs game.",
                           "Two cards are turned one after the other: a pair of carrots."]),
    ("mkalk", mini_calculator, ["mkalk.ani: the mini calculator. 7 + 5 = 12 is keyed in."]),
    ("kalkulat", engineering_calculator, ["kalkulat.ani: the engineering calculator.",
                                         "Pi is keyed in digit by digit, then the sine."]),
    ("oczko", oczko, ["oczko.ani: Oczęta, the eyes that follow the mouse. They look round and blink."]),
    ("linie", linie, ["linie.ani: Art linie. Yellow, red and blue pentagons turn and bend, with trails."]),
    ("gwiazdki", gwiazdki, ["gwiazdki.ani: Gwiazdki. Coloured stars drift across the night;",
                           "the far ones twinkle."]),
    ("sysinfo", sysinfo, ["sysinfo.ani: system information. A computer runs its speed test:",
                         "our bar grows beside five reference bars."]),
    ("opcje", opcje, ["opcje.ani: program options. The sliders of a small settings window move."]),
    ("pomoc", pomoc, ["pomoc.ani: help. A question mark bounces on an open book."]),
    ("wtikon", wtikon, ["wtikon.ani: Wertolan Partner (\"Co to jest?\"). A helicopter hovers."]),
    ("wtflaga", wtflaga, ["wtflaga.ani: the desktop logo. The Wertolan flag waves."]),
]


def first_frames():
    """Frame 1 of every icon, by file stem (used by the information pictures)."""
    return {stem: make()[0] for stem, make, _ in ICONS}


def clear_rim(c):
    """Keeps the outermost ring in face colour, where the desktop draws its hover bevel."""
    for x in range(c.width):
        c.set(x, 0, ".")
        c.set(x, c.height - 1, ".")
    for y in range(c.height):
        c.set(0, y, ".")
        c.set(c.width - 1, y, ".")
    return c


def main(only=None):
    for stem, make, description in ICONS:
        if only and stem not in only:
            continue
        write_animation(here("icons", stem + ".txt"), description, [clear_rim(f) for f in make()])


if __name__ == "__main__":
    import sys
    main(sys.argv[1:] or None)
