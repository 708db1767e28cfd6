#!/usr/bin/python3
"""Draws the football league icons into assets/images (the server picture comes from
draw-sheet-images.sh).

Plain shapes and letters, no club or competition artwork: each league gets a badge in its
own colours with its initials. Drawn at four times the final size and scaled down so the
edges come out smooth. Needs Pillow (Debian: python3-pil). Run: ./scripts/draw-league-icons.py
"""

import math
import pathlib

from PIL import Image, ImageDraw, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "images"
FONT = ROOT / "assets" / "fonts" / "Poppins-Bold.ttf"
SIZE = 96
WORK = SIZE * 4
U = WORK / 100

WHITE = (255, 255, 255, 255)


def colour(text, alpha=255):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (alpha,)


def box(*values):
    return [v * U for v in values]


class Badge:
    def __init__(self):
        self.image = Image.new("RGBA", (WORK, WORK), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def circle(self, fill, inset=4, outline=None, width=0):
        self.draw.ellipse(box(inset, inset, 100 - inset, 100 - inset), fill=fill, outline=outline,
                          width=round(width * U))

    def square(self, fill, radius=20):
        self.draw.rounded_rectangle(box(6, 6, 94, 94), radius=radius * U, fill=fill)

    def shield(self, fill):
        self.draw.polygon([(x * U, y * U) for x, y in
                           ((12, 8), (88, 8), (88, 52), (50, 94), (12, 52))], fill=fill)

    def stars(self, fill, count=8, ring=38, size=6):
        for i in range(count):
            a = 2 * math.pi * i / count - math.pi / 2
            cx, cy = 50 + ring * math.cos(a), 50 + ring * math.sin(a)
            points = []
            for k in range(10):
                r = size if k % 2 == 0 else size * 0.45
                b = -math.pi / 2 + k * math.pi / 5
                points.append(((cx + r * math.cos(b)) * U, (cy + r * math.sin(b)) * U))
            self.draw.polygon(points, fill=fill)

    def letters(self, text, fill, height=34, y=50):
        size = round(height * U)
        font = ImageFont.truetype(str(FONT), size)
        while font.getlength(text) > 70 * U and size > 8:
            size -= 4
            font = ImageFont.truetype(str(FONT), size)
        self.draw.text((50 * U, y * U), text, font=font, fill=fill, anchor="mm")

    def save(self, name):
        self.image.resize((SIZE, SIZE), Image.LANCZOS).save(OUT / name, optimize=True)


def initials_badge(name, shape, fill, ink, text, **kw):
    b = Badge()
    getattr(b, shape)(fill)
    b.letters(text, ink, **kw)
    b.save(name)


def star_ring(name, fill, ink):
    b = Badge()
    b.circle(fill)
    b.stars(ink)
    b.letters("CL", ink, height=28)
    b.save(name)


def globe(name):
    b = Badge()
    blue, ink = colour("#1565C0"), colour("#FFFFFF", 200)
    b.circle(blue)
    d = b.draw
    for inset in (30, 18):
        d.ellipse(box(inset, 6, 100 - inset, 94), outline=ink, width=round(2.5 * U))
    d.line(box(50, 6, 50, 94), fill=ink, width=round(2.5 * U))
    for y in (30, 50, 70):
        half = math.sqrt(max(0, 44 ** 2 - (y - 50) ** 2))
        d.line(box(50 - half, y, 50 + half, y), fill=ink, width=round(2.5 * U))
    b.letters("WC", WHITE, height=30)
    b.save(name)


def ball(name):
    b = Badge()
    b.circle(WHITE, outline=colour("#212121"), width=3)
    ink = colour("#212121")
    d = b.draw

    def pentagon(cx, cy, r, turn):
        return [((cx + r * math.cos(math.radians(turn + k * 72))) * U,
                 (cy + r * math.sin(math.radians(turn + k * 72))) * U) for k in range(5)]

    d.polygon(pentagon(50, 50, 16, -90), fill=ink)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        px, py = 50 + 44 * math.cos(a), 50 + 44 * math.sin(a)
        d.line(box(50 + 16 * math.cos(a), 50 + 16 * math.sin(a), px, py), fill=ink, width=round(3 * U))
    mask = Image.new("L", (WORK, WORK), 0)
    ImageDraw.Draw(mask).ellipse(box(4, 4, 96, 96), fill=255)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        d.polygon(pentagon(50 + 46 * math.cos(a), 50 + 46 * math.sin(a), 12, -90 + i * 72 + 180), fill=ink)
    clipped = Image.new("RGBA", (WORK, WORK), (0, 0, 0, 0))
    clipped.paste(b.image, (0, 0), mask)
    ImageDraw.Draw(clipped).ellipse(box(4, 4, 96, 96), outline=ink, width=round(3 * U))
    b.image = clipped
    b.save(name)


def main():
    star_ring("uefa.png", colour("#0D1B4C"), WHITE)
    star_ring("uefa_dark.png", colour("#E8EAF6"), colour("#0D1B4C"))
    initials_badge("europa.png", "circle", colour("#F57C00"), WHITE, "EL")
    initials_badge("europa_dark.png", "circle", colour("#FFB74D"), colour("#3E2723"), "EL")
    initials_badge("premier.png", "shield", colour("#3D0A49"), WHITE, "PL", y=42)
    initials_badge("premier_dark.png", "shield", colour("#F3E5F5"), colour("#3D0A49"), "PL", y=42)
    initials_badge("seriea.png", "square", colour("#0B5FB0"), WHITE, "A", height=56)
    initials_badge("laliga.png", "circle", colour("#E53935"), WHITE, "LL")
    initials_badge("ligue.png", "square", colour("#1A237E"), colour("#C6FF00"), "L1", height=40)
    globe("world.png")
    initials_badge("euroconf.png", "circle", colour("#2E7D32"), WHITE, "ECL", height=28)
    initials_badge("euro.png", "circle", colour("#1976D2"), WHITE, "EURO", height=24)
    initials_badge("bundesliga.png", "square", colour("#D50000"), WHITE, "B", height=56)
    initials_badge("copa.png", "circle", colour("#FBC02D"), colour("#1B5E20"), "CA")
    ball("football.png")


if __name__ == "__main__":
    main()
