"""Recipe of the built-in interface pictures and pointer shapes (assets/pictures/builtin/)."""

import math

from pixelkit import BAYER4, Canvas, KEY_LINES, here, write_text


def block(name, canvas, comment):
    lines = [""] + ["# " + c for c in comment]
    lines.append("picture %s %d %d" % (name, canvas.width, canvas.height))
    return lines + canvas.rows()


def from_rows(rows):
    c = Canvas(len(rows[0]), len(rows))
    c.stamp(0, 0, rows)
    return c


def file_header(title):
    return ["# " + t for t in title] + ["# " + k for k in KEY_LINES]


# ---------------------------------------------------------------------------- title bar, close box

def title_blend():
    # Colour 13 at the left fading into colour 12 at the right; the 4 x 4 ordered dither keeps
    # every band of rows alike, so the strip may be cut to any title height.
    c = Canvas(62, 25)
    for y in range(25):
        for x in range(62):
            level = (x + 0.5) / 62 * 17 - 0.5
            c.set(x, y, "N" if level > BAYER4[y % 4][x % 4] else "B")
    return c


def close_box():
    c = Canvas(14, 14)
    cx, cy, r = 7.0, 7.0, 6.6
    lx, ly = -0.5, -0.6
    lz = math.sqrt(1 - lx * lx - ly * ly)
    for y in range(14):
        for x in range(14):
            dx = (x + 0.5 - cx) / r
            dy = (y + 0.5 - cy) / r
            d2 = dx * dx + dy * dy
            if d2 > 1:
                continue
            lum = max(0.0, dx * lx + dy * ly + math.sqrt(1 - d2) * lz)
            if x + y <= 12:  # red upper left, blue lower right
                colour = "W" if lum > 0.96 else "P" if lum > 0.86 else "R" if lum > 0.3 else "M"
            else:
                colour = "C" if lum > 0.9 else "B" if lum > 0.42 else "N"
            c.set(x, y, colour)
    c.circle_edge(cx, cy, r, "K")
    return c


# ---------------------------------------------------------------------------- radio and check boxes

def radio(filled):
    c = Canvas(14, 14)
    cx, cy = 7.0, 7.0
    for y in range(14):
        for x in range(14):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            upper_left = (x + 0.5 - cx) + (y + 0.5 - cy) < 0
            if d <= 4.9:
                c.set(x, y, "W")
            elif d <= 5.9:
                c.set(x, y, "K" if upper_left else "S")
            elif d <= 6.9:
                c.set(x, y, "D" if upper_left else "W")
    if filled:
        c.stamp(5, 5, ["_KK_", "KKKK", "KKKK", "_KK_"])
    return c


def check_box(checked):
    c = Canvas(12, 12)
    c.bevel(0, 0, 11, 11, "D", "W")
    c.bevel(1, 1, 10, 10, "K", "S")
    c.rect(2, 2, 9, 9, "W")
    if checked:
        c.stamp(2, 2, [
            "______K_",
            "_____KK_",
            "K___KKK_",
            "KK_KKK__",
            "KKKKK___",
            "_KKK____",
            "__K_____",
        ])
    return c


# ---------------------------------------------------------------------------- arrows

def triangle(c, cx, top, rows, colour="K", pointing="down"):
    """Rows of widths 2*rows-1 .. 1 (down) or 1 .. 2*rows-1 (up) centred on column cx."""
    for i in range(rows):
        half = (rows - 1 - i) if pointing == "down" else i
        c.hline(cx - half, cx + half, top + i, colour)


def transpose(c):
    t = Canvas(c.height, c.width)
    for y in range(c.height):
        for x in range(c.width):
            t.set(y, x, c.get(x, y))
    return t


def drop_down_arrow():
    c = Canvas(13, 14)
    triangle(c, 6, 4, 4, pointing="down")
    c.hline(3, 9, 9, "K")
    return c


def scroll_arrow(direction):
    c = Canvas(13, 13)
    if direction in ("up", "left"):
        triangle(c, 6, 4, 4, pointing="up")
    else:
        triangle(c, 6, 5, 4, pointing="down")
    return transpose(c) if direction in ("left", "right") else c


def spin_arrow(direction):
    c = Canvas(7, 4)
    triangle(c, 3, 0, 4, pointing=direction)
    return c


def page_arrow(direction):
    c = Canvas(11, 11)
    if direction == "up":
        triangle(c, 5, 1, 4, pointing="up")
        triangle(c, 5, 6, 4, pointing="up")
    else:
        triangle(c, 5, 1, 4, pointing="down")
        triangle(c, 5, 6, 4, pointing="down")
    return c


# ---------------------------------------------------------------------------- bullets and folders

BALL = [
    "__eeee__",
    "_ebbbbe_",
    "ebhhbbbe",
    "ebhbbbbd",
    "ebbbbbbd",
    "ebbbbbdd",
    "_edbbdd_",
    "__dddd__",
]


def ball(edge, body, highlight, dark, background="."):
    c = Canvas(8, 8, background)
    c.stamp(0, 0, BALL, {"e": edge, "b": body, "h": highlight, "d": dark})
    return c


def folder(open_, background="."):
    c = Canvas(13, 11, background)
    if not open_:
        c.stamp(0, 0, [
            "_KKKK________",
            "KYWWYK_______",
            "KWYYYYKKKKKK_",
            "KWYYYYYYYYYYK",
            "KWYYYYYYYYYYK",
            "KWYYYYYYYYYOK",
            "KWYYYYYYYYYOK",
            "KWYYYYYYYYYOK",
            "KWYYYYYYYYYOK",
            "KYOOOOOOOOOOK",
            "KKKKKKKKKKKKK",
        ])
    else:
        c.stamp(0, 0, [
            "_KKKK________",
            "KYWWYK_______",
            "KWYYYYKKKKKK_",
            "KWYKKKKKKKKKK",
            "KWKWWWWWWWWWK",
            "KWKYYYYYYYYK_",
            "KKWYYYYYYYYK_",
            "KKWYYYYYYYOK_",
            "KWYYYYYYYYOK_",
            "KYOOOOOOOOOK_",
            "KKKKKKKKKKKK_",
        ])
    return c


# ---------------------------------------------------------------------------- help viewer

def printer():
    return from_rows([
        "....KKKKKKKK....",
        "....KWWWWWWK....",
        "....KWDDDDWK....",
        "....KWWWWWWK....",
        "....KWDDDWWK....",
        "..KKKKKKKKKKKK..",
        ".KSWWWWWWWWWWSK.",
        "KSSSSSSSSSSSSSSK",
        "KSSSSSSSSSSLLSDK",
        "KDDDDDDDDDDDDDDK",
        "KDKKKKKKKKKKKKDK",
        "KDDKWWWWWWWWKDDK",
        ".KKKWDDDDDWWKKK.",
        "....KKKKKKKK....",
    ])


def dialog_help():
    # A small dialog window with a question mark in it.
    return from_rows([
        "KKKKKKKKKKKKKKK",
        "KBBBBBBBBBNNRRK",
        "KKKKKKKKKKKKKKK",
        "KWWWWWWWWWWWWDK",
        "KWWWWKKKKWWWWDK",
        "KWWWKKWWKKWWWDK",
        "KWWWWWWWKKWWWDK",
        "KWWWWWWKKWWWWDK",
        "KWWWWWKKWWWWWDK",
        "KWWWWWKKWWWWWDK",
        "KWWWWWWWWWWWWDK",
        "KWWWWWKKWWWWWDK",
        "KDDDDDDDDDDDDDK",
        "KKKKKKKKKKKKKKK",
    ])


def what_is_this():
    # A blue information ball with a white "i".
    c = Canvas(15, 14)
    c.sphere(7.5, 7.0, 6.9, ["N", "B", "B", "C"], dither=False)
    c.circle_edge(7.5, 7.0, 6.9, "N")
    c.stamp(6, 2, [
        "_WW",
        "_WW",
        "___",
        "WWW",
        "_WW",
        "_WW",
        "_WW",
        "_WW",
        "WWWW",
    ])
    return c


def picture_link_icon():
    return from_rows([
        "KKKKKKKKKKK",
        "KCCCCCCYYCK",
        "KCCCCCCYYCK",
        "KCCCCCCCCCK",
        "KCCCLCCCCCK",
        "KCCLLLCCLCK",
        "KCLLLLLLLLK",
        "KLLGLLLLGLK",
        "KGGGGLGGGGK",
        "KGGGGGGGGGK",
        "KKKKKKKKKKK",
    ])


def text_link_icon():
    return from_rows([
        ".KKKKKK....",
        ".KWWWWKK...",
        ".KWDDWKWK..",
        ".KWWWWKKKK.",
        ".KWDDDDDWK.",
        ".KWWWWWWWK.",
        ".KWDDDDDWK.",
        ".KWWWWWWWK.",
        ".KWDDDDWWK.",
        ".KWWWWWWWK.",
        ".KKKKKKKKK.",
    ])


def menu_link_icon():
    return from_rows([
        "KKKKKKKKKKK",
        "KWWWWWWWWWK",
        "KWRRWDDDDWK",
        "KWRRWWWWWWK",
        "KWWWWWWWWWK",
        "KWLLWDDDDWK",
        "KWLLWWWWWWK",
        "KWWWWWWWWWK",
        "KWBBWDDDDWK",
        "KWBBWWWWWWK",
        "KKKKKKKKKKK",
    ])


# ---------------------------------------------------------------------------- pointers

def pointer_block(name, hot, rows, comment):
    lines = [""] + ["# " + c for c in comment]
    lines.append("pointer %s %d %d" % (name, hot[0], hot[1]))
    return lines + rows


ARROW = [
    "K---------------",
    "KK--------------",
    "KWK-------------",
    "KWWK------------",
    "KWWWK-----------",
    "KWWWWK----------",
    "KWWWWWK---------",
    "KWWWWWWK--------",
    "KWWWWWWWK-------",
    "KWWWWWKKKK------",
    "KWWKWWK---------",
    "KWK-KWWK--------",
    "KK--KWWK--------",
    "K----KWWK-------",
    "-----KWWK-------",
    "------KK--------",
]

BUSY = [
    "KKKKKKKKKKK-----",
    "KWWWWWWWWWK-----",
    "-KWWWWWWWK------",
    "-KWKKKKKWK------",
    "-KWWKKKWWK------",
    "--KWWKWWK-------",
    "---KWKWK--------",
    "----KWK---------",
    "---KWWWK--------",
    "--KWWKWWK-------",
    "-KWWWKWWWK------",
    "-KWWKKKWWK------",
    "-KWKKKKKWK------",
    "KWKKKKKKKWK-----",
    "KKKKKKKKKKK-----",
    "----------------",
]


MOVE = [
    "-------KK-------",
    "------KWWK------",
    "-----KWWWWK-----",
    "-----KKWWKK-----",
    "---KK-KWWK-KK---",
    "--KWK-KWWK-KWK--",
    "-KWWKKKWWKKKWWK-",
    "KWWWWWWWWWWWWWWK",
    "KWWWWWWWWWWWWWWK",
    "-KWWKKKWWKKKWWK-",
    "--KWK-KWWK-KWK--",
    "---KK-KWWK-KK---",
    "-----KKWWKK-----",
    "-----KWWWWK-----",
    "------KWWK------",
    "-------KK-------",
]


TEXT_BAR = [
    "----XXXXX-------",
    "------X---------",
    "------X---------",
    "------X---------",
    "------X---------",
    "------X---------",
    "------X---------",
    "-----XXX--------",
    "------X---------",
    "------X---------",
    "------X---------",
    "------X---------",
    "------X---------",
    "------X---------",
    "----XXXXX-------",
    "----------------",
]


def main():
    out = file_header([
        "Built-in pictures of the window frame and the bottom bar.",
    ])
    out += block("TitleBlendPicture", title_blend(), [
        "Active title bar: colour 13 at the left dithered into colour 12 at the right.",
        "Drawn with its height cut to the title height - 1, so every row band must look alike."])
    out += block("CloseBoxPicture", close_box(), [
        "Close box of active windows and the exit button of the bottom bar: a red and blue ball."])
    write_text(here("builtin", "frame.txt"), out)

    out = file_header(["Built-in pictures of the controls."])
    out += block("RadioEmptyPicture", radio(False), ["Radio button, not selected."])
    out += block("RadioFilledPicture", radio(True), ["Radio button, selected."])
    out += block("CheckEmptyPicture", check_box(False), ["Check box, not checked."])
    out += block("CheckCheckedPicture", check_box(True), ["Check box, checked."])
    out += block("DropDownArrowPicture", drop_down_arrow(), [
        "Arrow of the drop-down buttons beside file and option lists."])
    for d in ("Up", "Down", "Left", "Right"):
        out += block("Scroll%sPicture" % d, scroll_arrow(d.lower()), ["Scroll-bar arrow box, %s." % d.lower()])
    for d in ("Up", "Down"):
        out += block("Spin%sPicture" % d, spin_arrow(d.lower()), ["Spin-field arrow, %s." % d.lower()])
    write_text(here("builtin", "controls.txt"), out)

    out = file_header(["Built-in bullet and folder pictures of menus and flat buttons."])
    out += block("RedBallPicture", ball("M", "R", "P", "M"), ['Bullet of items marked "*".'])
    out += block("GreenBallPicture", ball("G", "L", "W", "G"), [
        'Bullet of items marked "&"; also marks the hint line of the desktop.'])
    out += block("BlueBallPicture", ball("N", "B", "C", "N"), ['Bullet of items marked "^".'])
    out += block("HighlightBallPicture", ball("O", "Y", "W", "O", "R"), [
        "Bullet of a highlighted menu item, on the red highlight bar."])
    out += block("FolderPicture", folder(False), ['Folder of items marked "$".'])
    out += block("FolderHighlightPicture", folder(True, "R"), [
        "Folder of a highlighted menu item: opened, on the red highlight bar."])
    write_text(here("builtin", "bullets.txt"), out)

    out = file_header(["Built-in pictures of the help viewer."])
    out += block("PrinterPicture", printer(), ["Print button."])
    out += block("DialogHelpPicture", dialog_help(), ["Dialog help button."])
    out += block("WhatIsThisPicture", what_is_this(), ['"Co to jest?" information button.'])
    out += block("PictureLinkIcon", picture_link_icon(), ["Link to a picture page."])
    out += block("TextLinkIcon", text_link_icon(), ["Link to a text page."])
    out += block("MenuLinkIcon", menu_link_icon(), ["Link to a menu page."])
    out += block("PageUpPicture", page_arrow("up"), ["Page-up button of a scrollable text page."])
    out += block("PageDownPicture", page_arrow("down"), ["Page-down button of a scrollable text page."])
    write_text(here("builtin", "help_viewer.txt"), out)

    out = ["# Mouse pointer shapes, 16 x 16, as INT 33h function 9 takes them.",
           "# Key: - see-through (screen kept)  K black  W white  X screen inverted",
           "# The numbers after the name are the hot spot: column, row."]
    out += pointer_block("ArrowPointer", (0, 0), ARROW, ["The normal arrow."])
    out += pointer_block("BusyPointer", (0, 0), BUSY, ["The hourglass of busy states."])
    out += pointer_block("MovePointer", (7, 7), MOVE, ["Four-headed arrow while a window is dragged."])
    out += pointer_block("TextPointer", (6, 0), TEXT_BAR, [
        "Text bar while a text field is edited; it inverts the screen, so it shows on any colour."])
    write_text(here("builtin", "pointers.txt"), out)


if __name__ == "__main__":
    main()
