#!/usr/bin/python3
"""Draws the categories hub's tile icons into assets/icons.

Each icon is a white glyph on a rounded square with a vertical gradient, drawn at four
times the final size and scaled down so the edges come out smooth. Needs Pillow
(Debian: python3-pil). Run from anywhere: ./scripts/draw-tile-icons.py
"""

import math
import pathlib

from PIL import Image, ImageDraw, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "icons"
FONT = ROOT / "assets" / "fonts" / "Poppins-Bold.ttf"
SIZE = 128            # final pixels
WORK = SIZE * 4       # drawing pixels
U = WORK / 100        # one design unit: every shape below is laid out on a 100 x 100 grid

WHITE = (255, 255, 255, 255)
GOLD = (255, 193, 7, 255)
DARK = (33, 33, 33, 255)


def u(*values):
    """Design units to drawing pixels."""
    return [v * U for v in values]


def pts(*pairs):
    return [(x * U, y * U) for x, y in pairs]


def hex_colour(text, alpha=255):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (alpha,)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))


class Icon:
    def __init__(self, top, bottom):
        self.top = hex_colour(top)
        self.bottom = hex_colour(bottom)
        self.mid = mix(self.top, self.bottom, 0.5)
        self.image = Image.new("RGBA", (WORK, WORK), (0, 0, 0, 0))
        gradient = Image.new("RGBA", (WORK, WORK))
        shade = ImageDraw.Draw(gradient)
        for y in range(WORK):
            shade.line([(0, y), (WORK, y)], fill=mix(self.top, self.bottom, y / WORK))
        mask = Image.new("L", (WORK, WORK), 0)
        ImageDraw.Draw(mask).rounded_rectangle(u(3, 3, 97, 97), radius=22 * U, fill=255)
        self.image.paste(gradient, (0, 0), mask)
        self.draw = ImageDraw.Draw(self.image)

    def save(self, name):
        self.image.resize((SIZE, SIZE), Image.LANCZOS).save(OUT / name, optimize=True)


def star(cx, cy, outer, inner, points=5, turn=-90):
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / points)
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return pts(*corners)


def sparkle(cx, cy, radius, steps=96):
    """A four-pointed star with curved sides (an astroid)."""
    outline = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        outline.append((cx + radius * math.cos(t) ** 3, cy + radius * math.sin(t) ** 3))
    return pts(*outline)


def arrow_head(draw, tip, angle_deg, length, fill):
    a = math.radians(angle_deg)
    back = (tip[0] - length * math.cos(a), tip[1] - length * math.sin(a))
    side = (-math.sin(a) * length * 0.6, math.cos(a) * length * 0.6)
    draw.polygon(pts(tip, (back[0] + side[0], back[1] + side[1]), (back[0] - side[0], back[1] - side[1])), fill=fill)


def thick_line(draw, points, width, fill):
    draw.line(pts(*points), fill=fill, width=round(width * U), joint="curve")
    r = width / 2
    for x, y in (points[0], points[-1]):
        draw.ellipse(u(x - r, y - r, x + r, y + r), fill=fill)


def football(icon, cx, cy, r, ink):
    """A white ball with a dark pentagon in the middle and five cut off at its rim."""
    ball = Image.new("RGBA", (WORK, WORK), (0, 0, 0, 0))
    d = ImageDraw.Draw(ball)
    d.ellipse(u(cx - r, cy - r, cx + r, cy + r), fill=WHITE)
    d.polygon(star(cx, cy, r * 0.4, r * 0.4, points=5)[::2], fill=ink)
    for i in range(5):
        angle = -90 + i * 72
        a = math.radians(angle)
        inner = (cx + r * 0.4 * math.cos(a), cy + r * 0.4 * math.sin(a))
        px, py = cx + r * 1.02 * math.cos(a), cy + r * 1.02 * math.sin(a)
        thick_line(d, [inner, (px, py)], r * 0.08, ink)
        d.polygon(star(px, py, r * 0.36, r * 0.36, points=5, turn=angle + 180)[::2], fill=ink)
    mask = Image.new("L", (WORK, WORK), 0)
    ImageDraw.Draw(mask).ellipse(u(cx - r, cy - r, cx + r, cy + r), fill=255)
    icon.image.paste(ball, (0, 0), mask)


def movies():
    icon = Icon("#EF5350", "#B71C1C")
    d = icon.draw
    d.rounded_rectangle(u(20, 46, 80, 80), radius=5 * U, fill=WHITE)
    d.polygon(pts((19, 33), (75, 19), (78, 31), (22, 45)), fill=WHITE)
    for x in (28, 42, 56):
        d.polygon(pts((x, 30.5), (x + 7, 28.7), (x + 13, 40.7), (x + 6, 42.5)), fill=icon.mid)
    for x in (24, 38, 52, 66):
        d.polygon(pts((x, 46), (x + 7, 46), (x + 13, 54), (x + 6, 54)), fill=icon.mid)
    d.rectangle(u(20, 54, 80, 55.5), fill=icon.mid)
    icon.save("movies.png")


def series():
    icon = Icon("#AB47BC", "#5E35B1")
    d = icon.draw
    d.rounded_rectangle(u(32, 18, 82, 56), radius=6 * U, fill=(255, 255, 255, 110))
    d.rounded_rectangle(u(25, 25, 75, 63), radius=6 * U, fill=(255, 255, 255, 170))
    d.rounded_rectangle(u(18, 32, 68, 72), radius=6 * U, fill=WHITE)
    d.polygon(pts((37, 42), (37, 62), (53, 52)), fill=icon.mid)
    thick_line(d, [(28, 82), (58, 82)], 5, WHITE)
    icon.save("series.png")


def variety():
    icon = Icon("#FFA726", "#E65100")
    d = icon.draw
    d.rounded_rectangle(u(39, 14, 61, 52), radius=11 * U, fill=WHITE)
    for y in (24, 31, 38):
        d.line(u(41, y, 59, y), fill=icon.mid, width=round(2 * U))
    d.arc(u(30, 30, 70, 64), start=0, end=180, fill=WHITE, width=round(5 * U))
    thick_line(d, [(50, 64), (50, 76)], 5, WHITE)
    thick_line(d, [(38, 79), (62, 79)], 6, WHITE)
    d.polygon(star(20, 28, 7, 3), fill=GOLD)
    d.polygon(star(80, 46, 6, 2.6), fill=GOLD)
    icon.save("variety.png")


def trend_line(d, ink):
    thick_line(d, [(28, 62), (42, 48), (52, 56), (66, 40)], 6, ink)
    arrow_head(d, (74, 32), -45, 14, ink)


def trending_movies():
    icon = Icon("#26A69A", "#00695C")
    d = icon.draw
    d.rounded_rectangle(u(16, 22, 84, 78), radius=5 * U, fill=WHITE)
    for x in range(22, 80, 11):
        d.rounded_rectangle(u(x, 25, x + 6, 30), radius=1 * U, fill=icon.mid)
        d.rounded_rectangle(u(x, 70, x + 6, 75), radius=1 * U, fill=icon.mid)
    trend_line(d, icon.bottom)
    icon.save("trending_movies.png")


def trending_series():
    icon = Icon("#5C6BC0", "#283593")
    d = icon.draw
    thick_line(d, [(50, 26), (38, 14)], 4, WHITE)
    thick_line(d, [(50, 26), (62, 14)], 4, WHITE)
    d.rounded_rectangle(u(14, 26, 86, 78), radius=8 * U, fill=WHITE)
    trend_line(d, icon.bottom)
    thick_line(d, [(34, 84), (66, 84)], 5, WHITE)
    icon.save("trending_series.png")


def oscar():
    icon = Icon("#424242", "#121212")
    d = icon.draw
    gold, shade = GOLD, hex_colour("#FF8F00")
    d.ellipse(u(44, 10, 56, 22), fill=gold)
    d.polygon(pts((40, 26), (60, 26), (57, 42), (54, 68), (46, 68), (43, 42)), fill=gold)
    d.rounded_rectangle(u(42, 22, 58, 30), radius=4 * U, fill=gold)
    thick_line(d, [(43, 34), (57, 40)], 2.4, shade)
    thick_line(d, [(57, 34), (43, 40)], 2.4, shade)
    d.line(u(50, 44, 50, 66), fill=shade, width=round(1.6 * U))
    d.rounded_rectangle(u(40, 68, 60, 75), radius=1.5 * U, fill=gold)
    d.rounded_rectangle(u(33, 75, 67, 86), radius=2 * U, fill=gold)
    d.rectangle(u(33, 78.5, 67, 80), fill=shade)
    icon.save("oscar.png")


def actor():
    icon = Icon("#EC407A", "#AD1457")
    d = icon.draw
    d.ellipse(u(36, 20, 64, 48), fill=WHITE)
    d.chord(u(22, 52, 78, 112), start=180, end=360, fill=WHITE)
    d.rectangle(u(22, 81.5, 78, 84), fill=WHITE)
    d.polygon(star(76, 24, 11, 4.6), fill=GOLD)
    icon.save("actor.png")


def choose():
    icon = Icon("#FFCA28", "#FF6F00")
    d = icon.draw
    d.polygon(pts((34, 50), (28, 86), (38, 80), (44, 90), (48, 56)), fill=hex_colour("#E53935"))
    d.polygon(pts((66, 50), (72, 86), (62, 80), (56, 90), (52, 56)), fill=hex_colour("#E53935"))
    d.polygon(star(50, 38, 28, 23, points=12, turn=-90), fill=WHITE)
    d.ellipse(u(30, 18, 70, 58), fill=WHITE)
    d.polygon(star(50, 38.5, 15, 6.2), fill=hex_colour("#FF8F00"))
    icon.save("choose.png")


def tv():
    icon = Icon("#42A5F5", "#1565C0")
    d = icon.draw
    thick_line(d, [(50, 30), (36, 14)], 4, WHITE)
    thick_line(d, [(50, 30), (64, 14)], 4, WHITE)
    d.rounded_rectangle(u(14, 30, 86, 80), radius=7 * U, fill=WHITE)
    d.rounded_rectangle(u(20, 36, 66, 74), radius=4 * U, fill=icon.mid)
    d.ellipse(u(70, 40, 80, 50), fill=icon.mid)
    d.ellipse(u(70, 56, 80, 66), fill=icon.mid)
    thick_line(d, [(28, 86), (34, 80)], 4, WHITE)
    thick_line(d, [(72, 86), (66, 80)], 4, WHITE)
    icon.save("tv.png")


def movie_request():
    icon = Icon("#26C6DA", "#00838F")
    d = icon.draw
    d.rounded_rectangle(u(20, 14, 66, 84), radius=6 * U, fill=WHITE)
    for y in (28, 38, 48):
        thick_line(d, [(29, y), (57, y)], 4, icon.mid)
    thick_line(d, [(29, 58), (45, 58)], 4, icon.mid)
    d.ellipse(u(52, 52, 86, 86), fill=GOLD)
    thick_line(d, [(69, 60), (69, 78)], 5, WHITE)
    thick_line(d, [(60, 69), (78, 69)], 5, WHITE)
    icon.save("movie_request.png")


def football_replay():
    icon = Icon("#66BB6A", "#2E7D32")
    d = icon.draw
    d.arc(u(14, 14, 86, 86), start=-50, end=250, fill=WHITE, width=round(5.5 * U))
    arrow_head(d, (71.5, 21.5), -30, 14, WHITE)
    football(icon, 50, 50, 22, DARK)
    icon.save("football_replay.png")


def highlight():
    icon = Icon("#FF7043", "#D84315")
    d = icon.draw
    football(icon, 60, 54, 24, DARK)
    for y, start in ((40, 14), (54, 8), (68, 14)):
        thick_line(d, [(start, y), (start + 16, y)], 5, WHITE)
    d.polygon(sparkle(76, 20, 12), fill=GOLD)
    icon.save("highlight.png")


def football_live():
    icon = Icon("#EF5350", "#B71C1C")
    d = icon.draw
    football(icon, 50, 56, 22, DARK)
    # Broadcast waves on both sides of the ball.
    for r in (30, 40):
        d.arc(u(50 - r, 56 - r, 50 + r, 56 + r), start=150, end=210, fill=WHITE, width=round(5 * U))
        d.arc(u(50 - r, 56 - r, 50 + r, 56 + r), start=-30, end=30, fill=WHITE, width=round(5 * U))
    d.rounded_rectangle(u(30, 10, 70, 28), radius=5 * U, fill=WHITE)
    font = ImageFont.truetype(str(FONT), round(13 * U))
    d.text((50 * U, 19.5 * U), "LIVE", font=font, fill=icon.bottom, anchor="mm")
    icon.save("football_live.png")


def gemini():
    icon = Icon("#5C9DFF", "#8E24AA")
    d = icon.draw
    d.polygon(sparkle(46, 54, 36), fill=WHITE)
    d.polygon(sparkle(76, 22, 14), fill=WHITE)
    icon.save("gemini.png")


def box():
    icon = Icon("#BA68C8", "#6A1B9A")
    d = icon.draw
    ribbon = GOLD
    d.ellipse(u(30, 16, 50, 34), outline=ribbon, width=round(5 * U))
    d.ellipse(u(50, 16, 70, 34), outline=ribbon, width=round(5 * U))
    d.rounded_rectangle(u(22, 48, 78, 86), radius=4 * U, fill=WHITE)
    d.rounded_rectangle(u(17, 34, 83, 48), radius=4 * U, fill=WHITE)
    d.rectangle(u(45, 34, 55, 48), fill=ribbon)
    font = ImageFont.truetype(str(FONT), round(34 * U))
    d.text((50 * U, 69 * U), "?", font=font, fill=icon.bottom, anchor="mm")
    icon.save("box.png")


def download():
    icon = Icon("#4DB6AC", "#00695C")
    d = icon.draw
    d.rounded_rectangle(u(43, 14, 57, 48), radius=3 * U, fill=WHITE)
    d.polygon(pts((28, 44), (72, 44), (50, 68)), fill=WHITE)
    thick_line(d, [(20, 62), (20, 82), (80, 82), (80, 62)], 7, WHITE)
    icon.save("download.png")


def ai_support():
    icon = Icon("#7986CB", "#303F9F")
    d = icon.draw
    d.arc(u(20, 16, 80, 76), start=180, end=360, fill=WHITE, width=round(6 * U))
    d.rectangle(u(20, 45, 26, 50), fill=WHITE)
    d.rectangle(u(74, 45, 80, 50), fill=WHITE)
    d.rounded_rectangle(u(14, 46, 30, 72), radius=6 * U, fill=WHITE)
    d.rounded_rectangle(u(70, 46, 86, 72), radius=6 * U, fill=WHITE)
    d.arc(u(44, 50, 80, 86), start=20, end=120, fill=WHITE, width=round(4 * U))
    d.ellipse(u(44, 80, 54, 88), fill=WHITE)
    font = ImageFont.truetype(str(FONT), round(20 * U))
    d.text((50 * U, 60 * U), "AI", font=font, fill=WHITE, anchor="mm")
    icon.save("ai_support.png")


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for draw_icon in (movies, series, variety, trending_movies, trending_series, oscar, actor, choose, tv,
                      movie_request, football_live, football_replay, highlight, gemini, box, download, ai_support):
        draw_icon()
