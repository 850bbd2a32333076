#!/usr/bin/env python3
"""Draws a module's bitmaps from its art description.

    draw_art.py DESCRIPTION OUTPUT_DIR [--rc FILE.rc]

Every bitmap is written to OUTPUT_DIR as ID.bmp (the id in decimal), a 24-bit uncompressed
bitmap; --rc also writes a resource script that names each of them under its id, for windres.
Bitmaps left in OUTPUT_DIR from an earlier description are removed.

The description has one resource a line, `#` starting a comment:

    ID KIND WxH [COLOUR] ["TEXT"...]

ID is the resource id the elements name (0x... or decimal). Pure black is the transparent
colour of elements drawn with transparency, so every kind keeps its opaque parts off pure black.
The kinds, and the images each gives (an element of N images uses ids ID to ID + N - 1):

    plate WxH "TITLE"              a panel's plate; `text X Y "TEXT"` and `box X Y W H` lines below
                                   it letter and frame its parts
    lamp WxH COLOUR "CAPTION" [reversed|shared]
                                   2 images: dark (the caption dim on an unlit lens), lit; reversed:
                                   lit first, then a blank dark lens; shared: the second of two
                                   lamps in one place, its dark frame open so the first shows
    flag WxH COLOUR "TEXT" [reversed]
                                   2 images: retracted (nothing shows), in view; reversed: in
                                   view first, then retracted
    pair WxH COLOUR SHAPE          2 images: a pointer shape (below) dim, then lit
    backlight WxH COLOUR           2 images over a whole face: nothing, then the glow of its rim
    overlay WxH COLOUR             1 image: a fine tint over a whole panel, its gaps open
    switch WxH "P0" "P1" ...       one image a position: the lever at its place, index 0 lowest
    window WxH "T0" "T1" ...       one image a state of a flag window, its text on the window
    face WxH "TITLE"               2 images: a meter's rim and legend unlit and lit, the dial open
    bezel WxH                      2 images: an instrument's rim unlit and lit, the middle open
    needle LxW COLOUR              a pointer of length L and width W pointing right from the
                                   bitmap's centre (its pivot)
    bug LxW COLOUR                 a needle showing only its tip: a mark W long at radius L
    knob DxD                       a round selector knob, its pointer line to the right
    card DxD                       a compass card, north to the right (the needle direction)
    drum WxH "S0" "S1" ...         a counter wheel: its window at ID, at ID+1 the strip of slots
    moving WxH PxQ COLOUR SHAPE    window WxH at ID, at ID+1 a PxQ picture: SHAPE hbar, vbar or
                                   ridges (a thumbwheel)
    pointer WxH COLOUR SHAPE       a slider's or sprite's picture: left, right, up, down
                                   (triangles), hbar, vbar, ball, symbol (the aircraft)
    sphere DxD                     an attitude ball: sky over ground, the horizon and pitch lines
    image WxH COLOUR "T0" ...      one plain labelled image a text
    solid WxH COLOUR...            one image a colour, filled with it (test gauges: every pixel
                                   known)
"""
import argparse
import math
import os
import re
import shlex
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
MONO_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"

# Pure black is transparent: opaque darks are kept just above it.
NEAR_BLACK = (12, 12, 12)
COLOURS = {
    "white": (235, 235, 235),
    "amber": (255, 176, 0),
    "red": (230, 40, 30),
    "green": (40, 220, 70),
    "blue": (70, 140, 255),
    "cyan": (60, 220, 230),
    "magenta": (230, 70, 220),
    "yellow": (250, 235, 60),
    "orange": (255, 128, 0),
    "grey": (150, 150, 150),
}
PANEL_GREY = (72, 78, 84)
RIM_GREY = (110, 116, 122)


class DescriptionError(Exception):
    pass


def font(size, mono=False):
    return ImageFont.truetype(MONO_FILE if mono else FONT_FILE, size)


def dim(colour, share):
    return tuple(max(13, int(c * share)) for c in colour)


def colour(name):
    if name not in COLOURS:
        raise DescriptionError(f"unknown colour '{name}' (known: {', '.join(sorted(COLOURS))})")
    return COLOURS[name]


def size(text):
    m = re.fullmatch(r"(\d+)x(\d+)", text)
    if not m:
        raise DescriptionError(f"size '{text}' is not WxH")
    w, h = int(m.group(1)), int(m.group(2))
    if not (0 < w <= 2048 and 0 < h <= 2048):
        raise DescriptionError(f"size '{text}' out of range")
    return w, h


def fitted_text(draw, box, text, fill, mono=False, largest=14):
    """Text centred in the box (x0, y0, x1, y1), in the largest size up to `largest` that fits."""
    x0, y0, x1, y1 = box
    for s in range(largest, 5, -1):
        f = font(s, mono)
        lines = text.split("\\n")
        widths = [draw.textlength(line, font=f) for line in lines]
        height = s * len(lines) + (len(lines) - 1)
        if max(widths) <= (x1 - x0) - 2 and height <= (y1 - y0):
            break
    y = y0 + ((y1 - y0) - height) / 2 - 1
    for line, w in zip(lines, widths):
        draw.text((x0 + ((x1 - x0) - w) / 2, y), line, font=f, fill=fill)
        y += s + 1


def new(w, h, fill=NEAR_BLACK):
    image = Image.new("RGB", (w, h), fill)
    return image, ImageDraw.Draw(image)


def plate(w, h, title, extras):
    image, d = new(w, h, PANEL_GREY)
    d.rectangle([0, 0, w - 1, h - 1], outline=RIM_GREY, width=2)
    if title:
        fitted_text(d, (0, 1, w, 12), title, COLOURS["white"], largest=10)
    for kind, args in extras:
        if kind == "text":
            x, y, text = args
            d.text((x, y), text, font=font(8), fill=COLOURS["white"])
        else:
            x, y, bw, bh = args
            d.rectangle([x, y, x + bw - 1, y + bh - 1], outline=(200, 200, 200), width=1)
    return [image]


def lamp(w, h, hue, caption, reversed_frames=False, shared=False):
    if shared:
        dark, d = new(w, h, (0, 0, 0))
    else:
        dark, d = new(w, h, (34, 34, 34))
        d.rectangle([0, 0, w - 1, h - 1], outline=(90, 90, 90))
    if not reversed_frames and not shared:
        fitted_text(d, (1, 1, w - 1, h - 1), caption, dim(hue, 0.35))
    lit, d = new(w, h, dim(hue, 0.22))
    d.rectangle([0, 0, w - 1, h - 1], outline=hue)
    fitted_text(d, (1, 1, w - 1, h - 1), caption, hue)
    return [lit, dark] if reversed_frames else [dark, lit]


def flag(w, h, hue, text, reversed_frames=False):
    retracted, _ = new(w, h, (0, 0, 0))
    shown, d = new(w, h, hue)
    fitted_text(d, (1, 1, w - 1, h - 1), text, COLOURS["white"], largest=10)
    return [shown, retracted] if reversed_frames else [retracted, shown]


def backlight(w, h, hue):
    dark, _ = new(w, h, (0, 0, 0))
    glow, d = new(w, h, (0, 0, 0))
    d.rectangle([1, 1, w - 2, h - 2], outline=hue, width=2)
    return [dark, glow]


def overlay(w, h, hue):
    image, d = new(w, h, (0, 0, 0))
    tint = dim(hue, 0.5)
    for y in range(0, h, 2):
        for x in range(y % 4 // 2, w, 2):
            d.point((x, y), fill=tint)
    return [image]


def bug(length, width, hue):
    side = 2 * length + 1
    image, d = new(side, max(width, 4) + 1, (0, 0, 0))
    c = image.height // 2
    d.rectangle([side - 1 - width, 0, side - 1, image.height - 1], fill=hue)
    del c
    return [image]


def switch(w, h, positions):
    images = []
    n = len(positions)
    for i, name in enumerate(positions):
        image, d = new(w, h, (50, 52, 56))
        d.rectangle([0, 0, w - 1, h - 1], outline=RIM_GREY)
        label_h = 8
        slot_top, slot_bottom = 3, h - label_h - 3
        cx = w // 2
        d.line([cx, slot_top, cx, slot_bottom], fill=(20, 20, 20), width=3)
        # Index 0 lowest, the last position at the top.
        share = 0.5 if n == 1 else i / (n - 1)
        ky = slot_bottom - share * (slot_bottom - slot_top)
        r = max(3, min(w, h) // 6)
        d.ellipse([cx - r, ky - r, cx + r, ky + r], fill=(225, 225, 225), outline=(255, 255, 255))
        fitted_text(d, (0, h - label_h - 1, w, h), name, COLOURS["white"], largest=8)
        images.append(image)
    return images


def flag_window(w, h, states):
    images = []
    for i, text in enumerate(states):
        fill = [(30, 30, 30), (230, 230, 230), (200, 60, 40), (60, 200, 80)][i % 4]
        ink = COLOURS["white"] if i % 4 != 1 else (20, 20, 20)
        image, d = new(w, h, fill)
        d.rectangle([0, 0, w - 1, h - 1], outline=RIM_GREY)
        if i % 4 == 0:  # the barber-pole stripes of a window showing no connection
            for x in range(-h, w, 5):
                d.line([x, h - 1, x + h, 0], fill=(230, 230, 230), width=1)
        fitted_text(d, (1, 1, w - 1, h - 1), text, ink, largest=9)
        images.append(image)
    return images


def face(w, h, title):
    images = []
    for ink in ((120, 120, 120), (255, 244, 200)):
        image, d = new(w, h, (0, 0, 0))
        d.rectangle([0, 0, w - 1, h - 1], outline=ink, width=2)
        cx, cy, r = w / 2, h - 4, min(w / 2, h) - 6
        for k in range(0, 11):
            a = math.radians(180 + k * 18)
            d.line([cx + r * math.cos(a), cy + r * math.sin(a),
                    cx + (r - 4) * math.cos(a), cy + (r - 4) * math.sin(a)], fill=ink, width=1)
        fitted_text(d, (2, h - 13, w - 2, h - 2), title, ink, largest=9)
        images.append(image)
    return images


def bezel(w, h):
    images = []
    for ink in ((90, 96, 102), (170, 176, 182)):
        image, d = new(w, h, (0, 0, 0))
        d.rectangle([0, 0, w - 1, h - 1], outline=ink, width=6)
        images.append(image)
    return images


def needle(length, width, hue):
    side = 2 * length + 1
    image, d = new(side, max(2 * width + 5, 9), (0, 0, 0))
    c = image.height // 2
    d.polygon([(length - length // 5, c - width / 2), (side - 3, c - width / 2),
               (side - 1, c), (side - 3, c + width / 2), (length - length // 5, c + width / 2)],
              fill=hue)
    r = max(2, width)
    d.ellipse([length - r, c - r, length + r, c + r], fill=(200, 200, 200))
    return [image]


def knob(side):
    image, d = new(side, side, (0, 0, 0))
    r = side / 2 - 1
    d.ellipse([0, 0, side - 1, side - 1], fill=(40, 40, 44), outline=(160, 160, 160))
    d.line([side / 2, side / 2, side - 2, side / 2], fill=COLOURS["white"], width=3)
    del r
    return [image]


def card(side):
    image, d = new(side, side, (0, 0, 0))
    c = side / 2
    r = c - 2
    d.ellipse([2, 2, side - 3, side - 3], outline=COLOURS["white"], width=1)
    for k in range(72):
        a = math.radians(k * 5)
        inner = r - (8 if k % 6 == 0 else 4)
        d.line([c + r * math.cos(a), c + r * math.sin(a), c + inner * math.cos(a), c + inner * math.sin(a)],
               fill=COLOURS["white"])
    # North lies to the right, where a needle of direction 0 points; clockwise from it E, S, W.
    for k, letter in enumerate(["N", "E", "S", "W"]):
        a = math.radians(k * 90)
        x, y = c + (r - 18) * math.cos(a), c + (r - 18) * math.sin(a)
        d.text((x - 5, y - 7), letter, font=font(12), fill=COLOURS["white"])
    return [image]


def drum(w, h, slots):
    window, d = new(w, h, (255, 255, 255))
    strip, d = new(w, h * len(slots), (20, 20, 20))
    for i, text in enumerate(slots):
        fitted_text(d, (0, i * h, w, (i + 1) * h), text, COLOURS["white"], mono=True, largest=h - 2)
    return [window, strip]


def moving(w, h, pw, ph, hue, shape):
    window, _ = new(w, h, (255, 255, 255))
    picture, d = new(pw, ph, (0, 0, 0))
    if shape == "hbar":
        d.rectangle([0, ph // 2 - 1, pw - 1, ph // 2 + 1], fill=hue)
    elif shape == "vbar":
        d.rectangle([pw // 2 - 1, 0, pw // 2 + 1, ph - 1], fill=hue)
    elif shape == "ridges":
        picture, d = new(pw, ph, (40, 40, 44))
        for y in range(0, ph, 4):
            d.line([0, y, pw - 1, y], fill=(150, 150, 150))
        d.rectangle([0, ph // 2 - 2, pw - 1, ph // 2 + 2], fill=hue)
    else:
        raise DescriptionError(f"unknown moving shape '{shape}' (hbar, vbar, ridges)")
    return [window, picture]


def pointer(w, h, hue, shape):
    image, d = new(w, h, (0, 0, 0))
    shapes = {
        "left": [(0, h / 2), (w - 1, 0), (w - 1, h - 1)],
        "right": [(w - 1, h / 2), (0, 0), (0, h - 1)],
        "up": [(w / 2, 0), (0, h - 1), (w - 1, h - 1)],
        "down": [(w / 2, h - 1), (0, 0), (w - 1, 0)],
    }
    if shape in shapes:
        d.polygon(shapes[shape], fill=hue)
    elif shape == "hbar":
        d.rectangle([0, h // 2 - 1, w - 1, h // 2 + 1], fill=hue)
    elif shape == "vbar":
        d.rectangle([w // 2 - 1, 0, w // 2 + 1, h - 1], fill=hue)
    elif shape == "ball":
        d.ellipse([0, 0, w - 1, h - 1], fill=hue)
    elif shape == "symbol":
        d.rectangle([0, h // 2 - 1, w // 3, h // 2 + 1], fill=hue)
        d.rectangle([w - 1 - w // 3, h // 2 - 1, w - 1, h // 2 + 1], fill=hue)
        d.rectangle([w // 2 - 1, h // 2 - 1, w // 2 + 1, h // 2 + 1], fill=hue)
    else:
        raise DescriptionError(f"unknown pointer shape '{shape}'")
    return [image]


def sphere(side):
    image, d = new(side, side, (0, 0, 0))
    c = side / 2
    d.pieslice([0, 0, side - 1, side - 1], 180, 360, fill=(40, 110, 200))
    d.pieslice([0, 0, side - 1, side - 1], 0, 180, fill=(130, 80, 40))
    d.line([0, c, side - 1, c], fill=COLOURS["white"], width=2)
    for k in (-3, -2, -1, 1, 2, 3):
        y = c + k * 15
        half = 18 if k % 2 else 28
        d.line([c - half, y, c + half, y], fill=COLOURS["white"])
    return [image]


def plain(w, h, hue, texts):
    images = []
    for text in texts:
        image, d = new(w, h, (30, 32, 36))
        d.rectangle([0, 0, w - 1, h - 1], outline=hue)
        fitted_text(d, (1, 1, w - 1, h - 1), text, hue)
        images.append(image)
    return images


def parse(path):
    """The description's resources: [(line number, id, kind, words, extras)]."""
    resources = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = shlex.split(line, comments=True)
            if not words:
                continue
            where = f"{path}:{number}"
            try:
                if words[0] in ("text", "box"):
                    if not resources or resources[-1][2] != "plate":
                        raise DescriptionError(f"'{words[0]}' belongs below a plate")
                    if words[0] == "text" and len(words) == 4:
                        resources[-1][4].append(("text", (int(words[1]), int(words[2]), words[3])))
                    elif words[0] == "box" and len(words) == 5:
                        resources[-1][4].append(("box", tuple(int(w) for w in words[1:])))
                    else:
                        raise DescriptionError(f"'{words[0]}' takes X Y \"TEXT\" or X Y W H")
                    continue
                if len(words) < 3:
                    raise DescriptionError("a resource line is ID KIND WxH ...")
                ident = int(words[0], 0)
                resources.append((where, ident, words[1], words[2:], []))
            except ValueError as e:
                raise DescriptionError(f"{where}: {e}")
            except DescriptionError as e:
                raise DescriptionError(f"{where}: {e}")
    return resources


def draw(kind, words, extras):
    w, h = size(words[0])
    rest = words[1:]
    if kind == "plate":
        return plate(w, h, rest[0] if rest else "", extras)
    if kind == "lamp":
        option = rest[2] if len(rest) > 2 else ""
        if option not in ("", "reversed", "shared") or len(rest) > 3:
            raise DescriptionError(f"a lamp takes COLOUR \"CAPTION\" [reversed|shared], not '{option}'")
        return lamp(w, h, colour(rest[0]), rest[1], option == "reversed", option == "shared")
    if kind == "flag":
        option = rest[2] if len(rest) > 2 else ""
        if option not in ("", "reversed") or len(rest) > 3:
            raise DescriptionError(f"a flag takes COLOUR \"TEXT\" [reversed], not '{option}'")
        return flag(w, h, colour(rest[0]), rest[1], option == "reversed")
    if kind == "pair":
        lit = pointer(w, h, colour(rest[0]), rest[1])
        return [pointer(w, h, dim(colour(rest[0]), 0.45), rest[1])[0]] + lit
    if kind == "backlight":
        return backlight(w, h, colour(rest[0]))
    if kind == "overlay":
        return overlay(w, h, colour(rest[0]))
    if kind == "bug":
        return bug(w, h, colour(rest[0]))
    if kind == "switch":
        return switch(w, h, rest)
    if kind == "window":
        return flag_window(w, h, rest)
    if kind == "face":
        return face(w, h, rest[0] if rest else "")
    if kind == "bezel":
        return bezel(w, h)
    if kind == "needle":
        return needle(w, h, colour(rest[0]))
    if kind == "knob":
        return knob(w)
    if kind == "card":
        return card(w)
    if kind == "drum":
        return drum(w, h, rest)
    if kind == "moving":
        pw, ph = size(rest[0])
        return moving(w, h, pw, ph, colour(rest[1]), rest[2])
    if kind == "pointer":
        return pointer(w, h, colour(rest[0]), rest[1])
    if kind == "sphere":
        return sphere(w)
    if kind == "solid":
        return [new(w, h, colour(name))[0] for name in rest]
    if kind == "image":
        return plain(w, h, colour(rest[0]), rest[1:])
    raise DescriptionError(f"unknown kind '{kind}'")


def main():
    parser = argparse.ArgumentParser(description="Draws a module's bitmaps from its art description.")
    parser.add_argument("description")
    parser.add_argument("output")
    parser.add_argument("--rc", help="also write a resource script naming every bitmap by its id")
    args = parser.parse_args()
    try:
        resources = parse(args.description)
        drawn = {}
        for where, ident, kind, words, extras in resources:
            try:
                images = draw(kind, words, extras)
            except (IndexError, ValueError) as e:
                raise DescriptionError(f"{where}: {kind} is missing a part ({e})")
            except DescriptionError as e:
                raise DescriptionError(f"{where}: {e}")
            for i, image in enumerate(images):
                if ident + i in drawn:
                    raise DescriptionError(f"{where}: id {ident + i:#x} is already drawn by {drawn[ident + i][0]}")
                drawn[ident + i] = (where, image)
    except (OSError, DescriptionError) as e:
        print(f"draw_art: {e}", file=sys.stderr)
        return 1
    os.makedirs(args.output, exist_ok=True)
    for name in os.listdir(args.output):
        if name.endswith(".bmp"):
            os.remove(os.path.join(args.output, name))
    for ident, (_, image) in sorted(drawn.items()):
        image.save(os.path.join(args.output, f"{ident}.bmp"), "BMP")
    if args.rc:
        with open(args.rc, "w", encoding="utf-8") as rc:
            for ident in sorted(drawn):
                path = os.path.abspath(os.path.join(args.output, f"{ident}.bmp")).replace("\\", "/")
                rc.write(f'{ident} BITMAP "{path}"\n')
    return 0


if __name__ == "__main__":
    sys.exit(main())
