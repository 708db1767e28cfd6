#!/usr/bin/env python3
"""Writes assets/animation/typing.json: three dots that rise and fall one after another,
the waiting mark of the assistant chats.

Qt Lottie 6.4 animates only the older keyframe form: every keyframe carries "s" and "e",
and the last one is just {"t": N}.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
EASE = {"i": {"x": [0.45], "y": [1]}, "o": {"x": [0.55], "y": [0]}}
GREY = [0.56, 0.56, 0.60, 1]
WIDTH, HEIGHT, FRAMES = 100, 50, 36


def still(value):
    return {"a": 0, "k": value}


def dot(index, x):
    start = index * 6
    rest, top = [x, 29, 0], [x, 17, 0]
    keys = [
        {"t": start, "s": rest, "e": top, **EASE},
        {"t": start + 8, "s": top, "e": rest, **EASE},
        {"t": start + 16, "s": rest, "e": rest, **EASE},
        {"t": FRAMES},
    ]
    if start > 0:
        keys.insert(0, {"t": 0, "s": rest, "e": rest, **EASE})
    return {"ddd": 0, "ind": index + 1, "ty": 4, "nm": f"dot{index}", "sr": 1, "ip": 0, "op": FRAMES + 1,
            "st": 0, "bm": 0,
            "ks": {"o": still(100), "r": still(0), "a": still([0, 0, 0]), "s": still([100, 100, 100]),
                   "p": {"a": 1, "k": keys}},
            "shapes": [{"ty": "gr", "it": [
                {"ty": "el", "d": 1, "s": still([14, 14]), "p": still([0, 0])},
                {"ty": "fl", "c": still(GREY), "o": still(100), "r": 1},
                {"ty": "tr", "p": still([0, 0]), "a": still([0, 0]), "s": still([100, 100]), "r": still(0),
                 "o": still(100)},
            ]}]}


animation = {"v": "5.5.2", "fr": 30, "ip": 0, "op": FRAMES, "w": WIDTH, "h": HEIGHT, "nm": "typing", "ddd": 0,
             "assets": [], "layers": [dot(n, 26 + n * 24) for n in range(3)]}
(ROOT / "assets/animation/typing.json").write_text(json.dumps(animation, separators=(",", ":")) + "\n")
