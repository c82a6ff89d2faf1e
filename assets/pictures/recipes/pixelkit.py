"""Drawing helpers for the recipes that drew the picture sources.

The build never runs these scripts: it reads the pixel-art text files next to them. The recipes
exist so that a picture can be redrawn (new wording, another frame count) and written out again
as text; hand edits of a text file are lost when its recipe is run again.

Colours are the grid letters of the pixel-art format (see ../README.md):
K black, D dark grey, . face grey, S light grey, P pink beige, V violet, O orange, C cyan,
M maroon, R red, G green, L lime, N navy, B blue, Y yellow, W white.
"""

import math
import os

LETTERS = "KD.SPVOCMRGLNBYW"

KEY_LINES = [
    "Key: K black  D dark grey  . face grey  S light grey  P pink  V violet  O orange  C cyan",
    "     M maroon  R red  G green  L lime  N navy  B blue  Y yellow  W white",
]

# Ordered-dither thresholds (4 x 4 Bayer matrix), 0..15.
BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


class Canvas:
    def __init__(self, width, height, fill=".", strict=True):
        """A strict canvas takes only grid letters; scratch canvases may hold any marks."""
        self.strict = strict
        self.width = width
        self.height = height
        self.cells = [[fill] * width for _ in range(height)]

    def copy(self):
        other = Canvas(self.width, self.height, strict=self.strict)
        other.cells = [row[:] for row in self.cells]
        return other

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.cells[y][x]
        return None

    def set(self, x, y, colour):
        x = int(x)
        y = int(y)
        if colour is not None and 0 <= x < self.width and 0 <= y < self.height:
            assert colour in LETTERS or not self.strict, colour
            self.cells[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Filled rectangle, corners inclusive."""
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def hline(self, x0, x1, y, colour):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.set(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, colour)

    def bevel(self, x0, y0, x1, y1, top_left, bottom_right):
        self.hline(x0, x1, y1, bottom_right)
        self.vline(x1, y0, y1, bottom_right)
        self.hline(x0, x1, y0, top_left)
        self.vline(x0, y0, y1, top_left)

    def line(self, x0, y0, x1, y1, colour):
        """Bresenham line between integer points."""
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx = abs(x1 - x0)
        dy = -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def thick_line(self, x0, y0, x1, y1, colour, width):
        """A line of the given width (pixel centres within width/2 of the segment)."""
        half = width / 2.0
        for y in range(int(min(y0, y1) - half - 1), int(max(y0, y1) + half + 2)):
            for x in range(int(min(x0, x1) - half - 1), int(max(x0, x1) + half + 2)):
                if segment_distance(x + 0.5, y + 0.5, x0, y0, x1, y1) <= half:
                    self.set(x, y, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        """Filled ellipse tested at pixel centres; cx, cy may be fractional."""
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - rx - 1), int(cx + rx + 2)):
                dx = (x + 0.5 - cx) / rx
                dy = (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.set(x, y, colour)

    def disc(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def ring(self, cx, cy, r_outer, r_inner, colour):
        for y in range(int(cy - r_outer - 1), int(cy + r_outer + 2)):
            for x in range(int(cx - r_outer - 1), int(cx + r_outer + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r_inner < d <= r_outer:
                    self.set(x, y, colour)

    def polygon(self, points, colour):
        """Filled polygon (even-odd rule at pixel centres)."""
        ys = [p[1] for p in points]
        for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
            yc = y + 0.5
            xs = []
            n = len(points)
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.floor(xs[i])), int(math.ceil(xs[i + 1])) + 1):
                    if xs[i] <= x + 0.5 < xs[i + 1]:
                        self.set(x, y, colour)

    def outline(self, points, colour, closed=True):
        n = len(points)
        for i in range(n if closed else n - 1):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            self.line(xa, ya, xb, yb, colour)

    def shade(self, test, shade_of):
        """For every pixel where test(x, y) holds, sets shade_of(x, y) (a letter or None)."""
        for y in range(self.height):
            for x in range(self.width):
                if test(x + 0.5, y + 0.5):
                    self.set(x, y, shade_of(x, y))

    def sphere(self, cx, cy, r, ramp, light=(-0.55, -0.65), dither=True, outline=None):
        """A lit ball. ramp runs dark to light; the light comes from the upper left."""
        lx, ly = light
        lz = math.sqrt(max(0.0, 1 - lx * lx - ly * ly))
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                dx = (x + 0.5 - cx) / r
                dy = (y + 0.5 - cy) / r
                d2 = dx * dx + dy * dy
                if d2 > 1.0:
                    continue
                dz = math.sqrt(1 - d2)
                lum = max(0.0, dx * lx + dy * ly + dz * lz)
                level = lum * (len(ramp) - 1)
                index = int(level)
                if dither:
                    frac = level - index
                    if frac * 16 > BAYER4[y % 4][x % 4] + 0.5 and index + 1 < len(ramp):
                        index += 1
                else:
                    index = int(round(level))
                self.set(x, y, ramp[min(index, len(ramp) - 1)])
        if outline:
            self.circle_edge(cx, cy, r, outline)

    def circle_edge(self, cx, cy, r, colour):
        """Colours the outermost pixels of a disc of radius r."""
        inside = set()
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= r:
                    inside.add((x, y))
        for (x, y) in inside:
            if any((x + ox, y + oy) not in inside for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                self.set(x, y, colour)

    def blit(self, other, x0, y0, transparent=None):
        for y in range(other.height):
            for x in range(other.width):
                c = other.cells[y][x]
                if c != transparent:
                    self.set(x0 + x, y0 + y, c)

    def replace(self, old, new):
        for row in self.cells:
            for i, c in enumerate(row):
                if c == old:
                    row[i] = new

    def stamp(self, x0, y0, rows, mapping=None):
        """Draws a small hand-drawn grid; '_' cells are left alone, others may be remapped."""
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c == "_":
                    continue
                if mapping and c in mapping:
                    c = mapping[c]
                self.set(x0 + dx, y0 + dy, c)

    def scaled(self, k):
        """The canvas enlarged k times, each pixel a k x k block."""
        out = Canvas(self.width * k, self.height * k, strict=self.strict)
        for y in range(out.height):
            for x in range(out.width):
                out.cells[y][x] = self.cells[y // k][x // k]
        return out

    def rows(self):
        return ["".join(row) for row in self.cells]


def segment_distance(px, py, x0, y0, x1, y1):
    vx, vy = x1 - x0, y1 - y0
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - x0) * vx + (py - y0) * vy) / length2))
    return math.hypot(px - (x0 + t * vx), py - (y0 + t * vy))


def header(title_lines):
    lines = ["# " + t for t in title_lines]
    lines += ["# " + k for k in KEY_LINES]
    return lines


def write_animation(path, title_lines, frames):
    width, height = frames[0].width, frames[0].height
    out = header(title_lines)
    out.append("size %d %d" % (width, height))
    for i, frame in enumerate(frames, 1):
        assert (frame.width, frame.height) == (width, height)
        out.append("")
        out.append("frame %d" % i)
        out += frame.rows()
    write_text(path, out)


def write_picture(path, title_lines, canvas, name=None):
    out = header(title_lines)
    out.append("")
    out.append("picture %s %d %d" % (name or "Picture", canvas.width, canvas.height))
    out += canvas.rows()
    write_text(path, out)


def write_text(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def here(*parts):
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", *parts)
