#!/usr/bin/env python3
"""Writes the skeletal animation files of the battle's monsters and their effects:
res/ziyuan/<stem>/<stem>.ExportJson, one armature named after the stem in each.

Monster bodies have the animations daiji, gongji, gongjikaishi, gongjijieshu and siwang, the
hidden collision bones lvkuang1.. with rectangle displays and the hidden gun bone hongkuang1 at
the front (monsters face left). The explosion and hurt-flash armatures have the one animation
the monster plays on them. Run from the repository root: python3 tools/gen_battle_monsters.py"""
import json
import os
import sys

# name: (width, height, colour, collision boxes as (x, y, w, h) around the body centre)
MONSTERS = {
    "wanxingren": (90, 80, [200, 70, 70], [(0, 0, 70, 60), (28, 0, 24, 30)]),
    "yanjingguai": (90, 90, [80, 170, 90], [(0, 0, 66, 66), (30, 20, 20, 24)]),
    "zhuqingting": (110, 70, [70, 150, 210], [(0, 0, 90, 40), (-30, 10, 30, 30)]),
    "naizuiguai": (100, 90, [210, 170, 60], [(0, 0, 76, 66), (20, -25, 30, 20)]),
    "GW_miku1": (95, 85, [160, 90, 200], [(0, 0, 70, 60), (-20, 20, 30, 24)]),
    "GW_miku2": (100, 90, [140, 70, 190], [(0, 0, 76, 64), (-20, 22, 32, 24)]),
    "GW_miku3": (105, 95, [120, 60, 180], [(0, 0, 80, 70), (-22, 24, 34, 26)]),
    "santi": (115, 100, [90, 120, 140], [(0, 0, 90, 70), (-30, 30, 30, 20), (30, 30, 30, 20)]),
    "xiaoboss1": (190, 160, [200, 100, 40], [(0, 0, 150, 110), (-60, 40, 50, 40), (50, -40, 60, 40)]),
    "xiaoboss2": (200, 170, [110, 110, 120], [(0, 0, 160, 120), (-60, 45, 50, 40), (55, -45, 60, 40)]),
    "xiaoboss3": (210, 170, [60, 140, 130], [(0, 0, 170, 120), (-65, 45, 50, 40), (60, -45, 60, 40)]),
    "boss1": (320, 280, [150, 40, 60], [(0, 0, 240, 180), (-100, 70, 80, 60), (-100, -70, 80, 60),
                                         (90, 80, 90, 60), (90, -80, 90, 60)]),
    "boss2": (330, 290, [180, 80, 30], [(0, 0, 250, 190), (-105, 75, 80, 60), (-105, -75, 80, 60),
                                         (95, 85, 90, 60), (95, -85, 90, 60)]),
    "boss3": (320, 300, [60, 60, 150], [(0, 0, 240, 200), (-100, 80, 80, 60), (-100, -80, 80, 60),
                                         (90, 90, 90, 60), (90, -90, 90, 60)]),
    "boss4": (340, 290, [40, 120, 70], [(0, 0, 260, 190), (-110, 75, 80, 60), (-110, -75, 80, 60),
                                         (100, 85, 90, 60), (100, -85, 90, 60)]),
    "boss5": (350, 300, [110, 30, 120], [(0, 0, 270, 200), (-115, 80, 80, 60), (-115, -80, 80, 60),
                                          (105, 90, 90, 60), (105, -90, 90, 60)]),
}

# name: (animation, size, colour, frames)
EFFECTS = {
    "siwangbaozha": ("zhengti", 120, [255, 170, 40], 30),
    "BOSSsiwang": ("BOSSsiwangbaozha", 360, [255, 120, 30], 60),
    "guaiwushouchuang": ("Animation1", 60, [255, 255, 230], 12),
}


def keys(bone, points):
    return {bone: [dict(frame=f, **values) for f, values in points]}


def monster_armature(name, width, height, colour, boxes):
    bones = [{"name": "body", "z": 0, "display": {"width": width, "height": height, "color": colour}}]
    for i, (x, y, w, h) in enumerate(boxes, start=1):
        bones.append({"name": f"lvkuang{i}", "parent": "body", "z": 1, "x": x, "y": y, "visible": False,
                      "display": {"width": w, "height": h, "color": [60, 220, 60]}})
    bones.append({"name": "hongkuang1", "parent": "body", "z": 2, "x": -width / 2, "y": 0, "visible": False,
                  "display": {"width": 8, "height": 8, "color": [230, 40, 40]}})
    bob = height * 0.04
    animations = [
        {"name": "daiji", "length": 60, "loop": True,
         "frames": keys("body", [(0, {"y": 0}), (30, {"y": bob}), (60, {"y": 0})])},
        {"name": "gongji", "length": 40, "loop": True,
         "frames": keys("body", [(0, {"scaleX": 1, "scaleY": 1}), (20, {"scaleX": 1.06, "scaleY": 0.96}),
                                 (40, {"scaleX": 1, "scaleY": 1})])},
        {"name": "gongjikaishi", "length": 30, "loop": False,
         "frames": keys("body", [(0, {"x": 0}), (30, {"x": width * 0.05})])},
        {"name": "gongjijieshu", "length": 30, "loop": False,
         "frames": keys("body", [(0, {"x": width * 0.05}), (30, {"x": 0})])},
        {"name": "siwang", "length": 30, "loop": False,
         "frames": keys("body", [(0, {"opacity": 255, "rotation": 0}), (30, {"opacity": 0, "rotation": 20})])},
    ]
    return {"bones": bones, "animations": animations}


def effect_armature(animation, size, colour, frames):
    return {
        "bones": [{"name": "body", "display": {"width": size, "height": size, "color": colour}}],
        "animations": [{"name": animation, "length": frames, "loop": False,
                        "frames": keys("body", [(0, {"scaleX": 0.3, "scaleY": 0.3, "opacity": 255}),
                                                (frames, {"scaleX": 1.2, "scaleY": 1.2, "opacity": 0})])}],
    }


def write(root, name, armature):
    path = os.path.join(root, "res", "ziyuan", name, name + ".ExportJson")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = {"format": "armature", "version": 1, "frameRate": 60, "armatures": {name: armature}}
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, (width, height, colour, boxes) in MONSTERS.items():
        write(root, name, monster_armature(name, width, height, colour, boxes))
    for name, (animation, size, colour, frames) in EFFECTS.items():
        write(root, name, effect_armature(animation, size, colour, frames))
    print(f"{len(MONSTERS) + len(EFFECTS)} animation files written")


if __name__ == "__main__":
    main()
