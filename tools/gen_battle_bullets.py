#!/usr/bin/env python3
"""Writes the skeletal animation files of the laser beam: res/ziyuan/jiguang/<stem>.ExportJson
for shanguang, dianci, paoshen, jiguang and jiguangchixu, with the animation names, frame
events and collision bones the beam's timeline uses. The beam is about 900 px long, drawn to
the right of the gun point. Run from the repository root: python3 tools/gen_battle_bullets.py"""
import json
import os

MARK = "gen_battle_bullets"
ROOT = "res/ziyuan/jiguang"


def rect_bone(name, w, h, color, x=0, y=0, z=0, visible=True, opacity=255):
    bone = {"name": name, "x": x, "y": y, "z": z,
            "display": {"width": w, "height": h, "color": color, "opacity": opacity}}
    if not visible:
        bone["visible"] = False
    return bone


def pulse(bone, length, scale):
    return {bone: [{"frame": 0, "scaleY": 1}, {"frame": length / 2, "scaleY": scale}, {"frame": length, "scaleY": 1}]}


def animation(name, length, loop, frames=None, events=None):
    anim = {"name": name, "length": length, "loop": loop}
    if frames:
        anim["frames"] = frames
    if events:
        anim["events"] = events
    return anim


ARMATURES = {
    # Muzzle flash: its "Animation1" tells the beam when to show (and later drop) the cannon.
    "shanguang": {
        "bones": [rect_bone("guang", 90, 90, [255, 255, 220], opacity=220)],
        "animations": [animation("Animation1", 20, False, pulse("guang", 20, 1.6),
                                 [{"frame": 10, "name": "Action1", "bone": "guang"}])],
    },
    # Sparks around the cannon.
    "dianci": {
        "bones": [rect_bone("huohua", 70, 50, [150, 220, 255], opacity=200)],
        "animations": [animation("Animation1", 12, True, pulse("huohua", 12, 1.3))],
    },
    # Cannon body behind the beam.
    "paoshen": {
        "bones": [rect_bone("pao", 110, 46, [90, 110, 140])],
        "animations": [animation("Animation1", 30, True, pulse("pao", 30, 1.05))],
    },
    # Charge glow.
    "jiguang": {
        "bones": [rect_bone("xuli", 60, 60, [120, 200, 255], opacity=230)],
        "animations": [animation("xuli", 60, False, {"xuli": [{"frame": 0, "scaleX": 0.2, "scaleY": 0.2},
                                                             {"frame": 60, "scaleX": 1.2, "scaleY": 1.2}]})],
    },
    # Sustained beam with its two collision bones (hidden boxes along the beam).
    "jiguangchixu": {
        "bones": [
            rect_bone("shu", 900, 36, [140, 220, 255], x=450, opacity=230),
            rect_bone("lvkuang1", 450, 30, [0, 255, 0], x=225, visible=False),
            rect_bone("lvkuang2", 450, 30, [0, 255, 0], x=675, visible=False),
        ],
        "animations": [animation("xuli", 20, True, pulse("shu", 20, 1.25))],
    },
}


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, armature in ARMATURES.items():
        data = {"format": "armature", "version": 1, "generator": MARK, "frameRate": 60,
                "armatures": {name: armature}}
        with open(os.path.join(ROOT, name + ".ExportJson"), "w", encoding="utf-8") as out:
            json.dump(data, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
