"""Recipe of the picture files: the quit picture, the dialog help and the "Co to jest?" pages."""

import math

import builtin
import icons
from font import centred_x, draw_text, draw_text_shadowed, text_width
from pixelkit import Canvas, here, write_picture


# ---------------------------------------------------------------------------- helpers

def keycap(c, x, y, label, width=None):
    """A raised keyboard key with its label; returns the x after it."""
    w = width or text_width(label) + 8
    h = 15
    c.rect(x, y, x + w - 1, y + h - 1, "S")
    c.bevel(x + 1, y + 1, x + w - 2, y + h - 2, "W", "D")
    c.hline(x + 2, x + w - 3, y + h - 3, "D")
    c.frame(x, y, x + w - 1, y + h - 1, "K")
    draw_text(c, x + (w - text_width(label)) // 2, y + 1, label, "K")
    return x + w


def mouse(c, x, y, pressed):
    """A mouse seen from above, 15 x 21, with the left or right button shown pressed."""
    c.ellipse(x + 7.5, y + 11.5, 7.5, 10.5, "K")
    c.ellipse(x + 7.5, y + 11.5, 6.5, 9.5, "W")
    c.hline(x + 1, x + 14, y + 9, "K")
    c.vline(x + 7, y + 1, y + 9, "K")
    if pressed == "left":
        c.polygon([(x + 1.5, y + 9), (x + 7, y + 9), (x + 7, y + 1.5), (x + 3, y + 3)], "R")
    else:
        c.polygon([(x + 8, y + 9), (x + 14, y + 9), (x + 12.5, y + 3.5), (x + 8, y + 1.5)], "R")
    c.line(x + 7, y - 1, x + 7, y - 4, "K")
    c.line(x + 7, y - 4, x + 10, y - 6, "K")


def bullet(c, x, y, colour):
    ball = builtin.ball({"R": "M", "L": "G", "B": "N"}[colour], colour,
                        {"R": "P", "L": "W", "B": "C"}[colour], {"R": "M", "L": "G", "B": "N"}[colour], "W")
    c.blit(ball, x, y)


def title(c, y, text, colour="N", shadow="S"):
    x = centred_x(c.width, text)
    draw_text_shadowed(c, x, y, text, colour, shadow)
    width = text_width(text)
    c.hline(x - 2, x + width + 2, y + 12, colour)


def paper(width, height):
    """A white page with a thin grey frame."""
    c = Canvas(width, height, "W")
    c.frame(0, 0, width - 1, height - 1, "S")
    return c


# ---------------------------------------------------------------------------- _stop.bin

def stop_sign():
    c = Canvas(32, 32)
    def octagon(inset):
        a, b = 1 + inset, 30 - inset
        k = 8 - inset * 0.4
        return [(a + k, a), (b + 1 - k, a), (b + 1, a + k), (b + 1, b + 1 - k),
                (b + 1 - k, b + 1), (a + k, b + 1), (a, b + 1 - k), (a, a + k)]
    shadow = [(x + 1, y + 1) for x, y in octagon(0)]
    c.polygon(shadow, "D")
    c.polygon(octagon(0), "K")
    c.polygon(octagon(1), "W")
    c.polygon(octagon(2.2), "M")
    c.polygon(octagon(3.2), "R")
    # A touch of light on the upper half.
    for y in range(4, 12):
        for x in range(4, 28):
            if c.get(x, y) == "R" and (x + y) % 2 == 0 and y < 7:
                c.set(x, y, "P")
    draw_text_shadowed(c, centred_x(32, "STOP"), 10, "STOP", "W", "M")
    return c


# ---------------------------------------------------------------------------- DialHelp.bin

def sample_window(c, x0, y0):
    """A little dialog as the user sees it: title bar, close ball, a question, two buttons."""
    w, h = 150, 84
    x1, y1 = x0 + w - 1, y0 + h - 1
    c.rect(x0 + 3, y0 + 3, x1 + 3, y1 + 3, "S")  # shadow on the page
    c.rect(x0, y0, x1, y1, ".")
    c.bevel(x0, y0, x1, y1, "D", "K")
    c.bevel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, "W", "D")
    # Title bar: close ball, colour 13 on the left dithered into colour 12 on the right.
    tx0, ty0, tx1, ty1 = x0 + 3, y0 + 3, x1 - 3, y0 + 18
    c.rect(tx0, ty0, tx1, ty1, "B")
    blend = builtin.title_blend()
    mid = (tx0 + tx1) // 2
    c.rect(mid, ty0, tx1, ty1, "N")
    for y in range(ty0, ty1 + 1):
        for x in range(62):
            c.set(mid - 31 + x, y, blend.get(x, (y - ty0) % 25))
    c.rect(tx0, ty0, tx0 + 16, ty1, ".")
    c.bevel(tx0, ty0, tx0 + 16, ty0 + 16, "W", "K")
    c.blit(builtin.close_box(), tx0 + 1, ty0 + 1)
    draw_text(c, tx0 + 24, ty0 + 2, "Pytanie", "W", bold=True)
    # Client: the question and two buttons, the first one focused.
    draw_text(c, x0 + 14, y0 + 27, "Zapisać zmiany w pliku?", "K")
    for i, label in enumerate(("Tak", "Nie")):
        bx, by = x0 + 14 + i * 66, y0 + 52
        bw, bh = 56, 20
        c.rect(bx, by, bx + bw - 1, by + bh - 1, ".")
        c.bevel(bx, by, bx + bw - 1, by + bh - 1, "W", "K")
        c.hline(bx + 2, bx + bw - 3, by + bh - 2, "D")
        c.vline(bx + bw - 2, by + 2, by + bh - 2, "D")
        draw_text(c, bx + (bw - text_width(label)) // 2, by + 3, label, "K")
        if i == 0:
            for x in range(bx + 4, bx + bw - 4):
                if x % 2 == 0:
                    c.set(x, by + 3, "K")
                    c.set(x, by + bh - 4, "K")
            for y in range(by + 3, by + bh - 3):
                if y % 2 == 0:
                    c.set(bx + 4, y, "K")
                    c.set(bx + bw - 5, y, "K")
    return (tx0 + 8, ty0 + 8), ((tx0 + tx1) // 2 + 20, ty0 + 8), (x0 + 42, y0 + 72)


def arrow_label(c, start, end, text, text_pos, colour="R"):
    c.line(start[0], start[1], end[0], end[1], colour)
    c.disc(end[0] + 0.5, end[1] + 0.5, 1.6, colour)
    draw_text(c, text_pos[0], text_pos[1], text, "M")


def dial_help():
    c = paper(360, 200)
    title(c, 4, "Obsługa okien dialogowych")
    ball, bar, focus = sample_window(c, 14, 40)
    # Notes round the sample window.
    arrow_label(c, (ball[0], 30), ball, "", (0, 0))
    draw_text(c, 8, 22, "zamyka okno", "M")
    arrow_label(c, (bar[0] + 20, 30), bar, "", (0, 0))
    draw_text(c, 92, 22, "ciągnij, by przesunąć", "M")
    arrow_label(c, (focus[0], 138), (focus[0], focus[1] + 2), "", (0, 0))
    draw_text(c, 14, 139, "wybrany przycisk ma", "M")
    draw_text(c, 14, 151, "kropkowaną ramkę", "M")
    # Keys and mouse on the right.
    x_key, x_text = 186, 232
    rows = [("Tab", "następny przycisk"), ("Enter", "naciska wybrany"), ("Esc", "zamyka okno"),
            ("F1", "pomoc")]
    y = 30
    for key, text in rows:
        keycap(c, x_key, y, key, 40)
        draw_text(c, x_text, y + 2, text, "K")
        y += 21
    for side, text in (("left", "wybór przycisku"), ("right", "menu podręczne")):
        mouse(c, x_key + 12, y + 8, side)
        draw_text(c, x_text, y + 8, ("lewy: " if side == "left" else "prawy: ") + text, "K")
        y += 30
    c.hline(8, 351, 172, "S")
    draw_text(c, 8, 177, "Strzałki i Shift+Tab też przenoszą wybór; Esc zawsze cofa o krok.", "N")
    return c


# ---------------------------------------------------------------------------- "Co to jest?" pages

def ewt0():
    c = paper(320, 200)
    # The name, large, with the helicopter beside it.
    heli = icons.wtikon()[0].scaled(2)
    heli.replace(".", "W")
    c.blit(heli, 14, 10)
    x = 104
    draw_text_shadowed(c, x, 8, "Wertolan 2", "B", "N", scale=3, offset=2)
    draw_text(c, x + 2, 50, "wersja 1.01  (2000.09.07)", "D")
    c.hline(14, 305, 88, "B")
    c.hline(14, 305, 89, "N")
    lines = [
        ("Zestaw akcesoriów graficznych dla systemu DOS:", "K"),
        ("wykresy funkcji, dźwięki, gry, kalkulatory i zabawki", "K"),
        ("w jednym programie, z myszką i w 16 kolorach.", "K"),
        ("", "K"),
        ("Ikonę wybiera się kliknięciem albo klawiszem Enter;", "N"),
        ("każde okno ma swój przycisk pomocy.", "N"),
    ]
    y = 98
    for text, colour in lines:
        if text:
            draw_text(c, centred_x(320, text), y, text, colour)
        y += 14
    return c


def ewt1():
    c = paper(320, 200)
    title(c, 4, "Co jest na pulpicie?")
    first = icons.first_frames()
    cells = [("aKreslik", "Kreslik"), ("nutnik", "Nutnik"), ("life", "Życie"), ("mine", "Saper"),
             ("gryzajac", "Parkotek"), ("mkalk", "Kalkulator"), ("kalkulat", "Inżynieryjski"),
             ("oczko", "Oczęta"), ("linie", "Art linie"), ("gwiazdki", "Gwiazdki"),
             ("sysinfo", "O systemie"), ("opcje", "Opcje"), ("pomoc", "Pomoc"),
             ("wtikon", "Partner"), ("wtflaga", "Wertolan")]
    for i, (stem, label) in enumerate(cells):
        col, row = i % 5, i // 5
        cx = 32 + col * 64
        top = 24 + row * 58
        icon = first[stem].copy()
        if icon.width > 40:
            # The flag is larger than the others: show its middle.
            part = Canvas(40, 38)
            part.blit(icon, -6, -3)
            icon = part
        c.rect(cx - 20, top, cx + 19, top + 39, ".")
        c.bevel(cx - 20, top, cx + 19, top + 39, "W", "D")
        c.blit(icon, cx - icon.width // 2, top + 20 - icon.height // 2)
        draw_text(c, cx - text_width(label) // 2, top + 40, label, "K")
    return c


def ewt2():
    c = paper(320, 200)
    title(c, 4, "Wertolan Partner: czy wiesz, że...")
    tips = [
        ("R", ["prawy przycisk myszy na pulpicie otwiera menu", "podręczne z poleceniami \u201eCo to jest?\u201d i \u201eOpcje...\u201d,"]),
        ("L", ["klawisz F1 w oknie dialogowym pokazuje, jak", "się nim posługiwać,"]),
        ("B", ["okno przesuwasz, ciągnąc jego pasek tytułu,", "a zamykasz klawiszem Esc lub kulką w rogu okna,"]),
        ("R", ["w opcjach programu można zmienić kolory ekranu,", "wzór pulpitu, szybkość myszy i klawiatury?"]),
    ]
    y = 26
    for colour, lines in tips:
        bullet(c, 12, y + 4, colour)
        for line in lines:
            draw_text(c, 26, y, line, "K")
            y += 13
        y += 6
    heli = icons.wtikon()[2].copy()
    heli.replace(".", "W")
    c.blit(heli, 272, 156)
    return c


PAGES = [
    (("SYSDIR", "_stop"), stop_sign, ["_stop.bin: the picture of the quit question, a stop sign."]),
    (("SYSDIR", "DialHelp"), dial_help, ["DialHelp.bin: how dialog windows are used (keys, mouse, buttons)."]),
    (("WERTOLAN", "ewt0"), ewt0, ['ewt0.bin: "Co to jest?" page 1 - what Wertolan 2 is.']),
    (("WERTOLAN", "ewt1"), ewt1, ['ewt1.bin: "Co to jest?" page 2 - the programs of the desktop.']),
    (("WERTOLAN", "ewt2"), ewt2, ['ewt2.bin: "Co to jest?" page 3 - tips.']),
]


def main(only=None):
    for (folder, stem), make, description in PAGES:
        if only and stem not in only:
            continue
        write_picture(here(folder.lower(), stem + ".txt"), description, make(), "Picture")


if __name__ == "__main__":
    import sys
    main(sys.argv[1:] or None)
