#!/usr/bin/env python3
"""Writes the laser's closing armature, which plays "shousuo" once: a bright band that
shrinks to nothing in 0.5 s. Run from the repository root: python3 tools/gen_battle_laser.py
The offer icons of the run items are placeholder images listed in tools/art/battle_laser.txt."""
import json
import os

CLOSING = "res/ziyuan/jiguang/jiguangshousuo.ExportJson"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def closing():
    shrink = [{"frame": 0, "scaleX": 1, "scaleY": 1, "opacity": 255},
              {"frame": 30, "scaleX": 0.1, "scaleY": 0.1, "opacity": 0}]
    return json.dumps({"format": "armature", "version": 1, "generator": "gen_battle_laser", "frameRate": 60,
                       "armatures": {"jiguangshousuo": {
                           "bones": [{"name": "body", "display": {"width": 160, "height": 60,
                                                                  "color": [170, 230, 255]}}],
                           "animations": [{"name": "shousuo", "length": 30, "loop": False,
                                           "frames": {"body": shrink}}]}}}, indent=1) + "\n"


if __name__ == "__main__":
    write(CLOSING, closing())
