#!/usr/bin/env python3
"""Writes the download manager's animations, assets/animation/empty.json and delete.json.

Qt Lottie 6.4 animates only the older keyframe form: every keyframe carries "s" and "e",
and the last one is just {"t": N}. Layers outlive the last frame by one, so an animation
played once stays on its last frame instead of vanishing.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
EASE = {"i": {"x": [0.5], "y": [1]}, "o": {"x": [0.5], "y": [0]}}


def moving(points, frames):
    """A position that goes through `points` at `frames` and back to the first."""
    keys = []
    for n, (a, b) in enumerate(zip(points, points[1:])):
        keys.append({"t": frames[n], "s": a, "e": b, **EASE})
    keys.append({"t": frames[-1]})
    return {"a": 1, "k": keys}


def rotating(angles, frames):
    keys = [{"t": frames[n], "s": [a], "e": [b], **EASE} for n, (a, b) in enumerate(zip(angles, angles[1:]))]
    keys.append({"t": frames[-1]})
    return {"a": 1, "k": keys}


def still(value):
    return {"a": 0, "k": value}


def polygon(vertices, colour):
    zero = [[0, 0]] * len(vertices)
    return {"ty": "gr", "it": [
        {"ty": "sh", "ks": still({"c": True, "v": vertices, "i": zero, "o": zero})},
        {"ty": "fl", "c": still(colour), "o": still(100)},
        {"ty": "tr", "p": still([0, 0]), "a": still([0, 0]), "s": still([100, 100]), "r": still(0), "o": still(100)},
    ]}


def layer(index, name, shapes, position, rotation=None, anchor=(0, 0)):
    return {"ddd": 0, "ind": index, "ty": 4, "nm": name, "sr": 1, "ip": 0, "op": 61, "st": 0, "bm": 0,
            "ks": {"o": still(100), "r": rotation or still(0), "a": still([anchor[0], anchor[1], 0]),
                   "s": still([100, 100, 100]), "p": position},
            "shapes": shapes}


def animation(layers):
    return {"v": "5.5.2", "fr": 30, "ip": 0, "op": 60, "w": 200, "h": 200, "nm": "a", "ddd": 0,
            "assets": [], "layers": layers}


BLUE = [0.25, 0.47, 0.85, 1]
GREY = [0.62, 0.65, 0.70, 1]
RED = [0.90, 0.22, 0.21, 1]

# An open tray with an arrow dropping into it.
empty = animation([
    layer(1, "arrow", [polygon([[-10, -34], [10, -34], [10, -6], [24, -6], [0, 18], [-24, -6], [-10, -6]], BLUE)],
          moving([[100, 78, 0], [100, 96, 0], [100, 78, 0]], [0, 30, 60])),
    layer(2, "tray", [polygon([[-56, 0], [-40, 0], [-40, 22], [40, 22], [40, 0], [56, 0], [56, 38], [-56, 38]], GREY)],
          still([100, 120, 0])),
])

# A bin whose lid lifts and settles.
delete = animation([
    layer(1, "lid", [polygon([[-44, -8], [-12, -8], [-12, -16], [12, -16], [12, -8], [44, -8], [44, 2], [-44, 2]], RED)],
          moving([[100, 64, 0], [100, 50, 0], [100, 64, 0]], [0, 20, 40]),
          rotating([0, -14, 0], [0, 20, 40])),
    layer(2, "bin", [polygon([[-36, 0], [36, 0], [28, 84], [-28, 84]], RED)], still([100, 70, 0])),
])

for name, data in (("empty", empty), ("delete", delete)):
    (ROOT / "assets" / "animation" / f"{name}.json").write_text(json.dumps(data), encoding="utf-8")
