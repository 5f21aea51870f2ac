#!/usr/bin/env python3
"""Writes the battle's hero-side skeletal animation files (the craft, its effects, the escort
pet and the shield bubble) and the three backdrop layouts under res/Infinitescene/.
Run from the repository root: python3 tools/gen_battle_hero.py
The placeholder images they show are listed in tools/art/battle_hero.txt."""
import json
import os
import sys


def rect(w, h, colour, opacity=255, anchor=None):
    d = {"width": w, "height": h, "color": colour}
    if opacity != 255:
        d["opacity"] = opacity
    if anchor:
        d["anchor"] = anchor
    return d


def bone(name, parent="", x=0, y=0, z=0, display=None, visible=True, rotation=0):
    b = {"name": name, "z": z, "x": x, "y": y}
    if parent:
        b["parent"] = parent
    if rotation:
        b["rotation"] = rotation
    if display:
        b["display"] = display
    if not visible:
        b["visible"] = False
    return b


def anim(name, length, loop, frames, events=None):
    a = {"name": name, "length": length, "loop": loop, "frames": frames}
    if events:
        a["events"] = events
    return a


# --- the hero's craft: 126 x 80, centred on the skeleton origin, nose to the right ---------
def hero_craft():
    bones = [
        bone("body"),
        bone("flame", "body", x=-55, y=0, z=0, display=rect(16, 14, [255, 170, 40])),
        bone("engine", "body", x=-44, y=0, z=1, display=rect(14, 24, [90, 100, 120])),
        bone("wing_top", "body", x=-14, y=31, z=1, display=rect(52, 18, [40, 110, 200])),
        bone("wing_bottom", "body", x=-14, y=-31, z=1, display=rect(52, 18, [40, 110, 200])),
        bone("hull", "body", x=4, y=0, z=2, display=rect(100, 30, [200, 210, 225])),
        bone("nose", "body", x=57, y=0, z=2, display=rect(12, 14, [230, 70, 60])),
        bone("cockpit", "body", x=18, y=9, z=3, display=rect(30, 12, [90, 220, 255])),
        bone("stripe", "body", x=-6, y=-6, z=3, display=rect(56, 5, [230, 70, 60])),
        # The gun mark and the collision boxes are invisible: only their places count.
        bone("hongkuang1", "body", x=63, y=0, z=4, display=rect(8, 8, [255, 0, 0]), visible=False),
        bone("lvkuang1", "body", x=4, y=0, z=4, display=rect(96, 26, [0, 255, 0]), visible=False),
        bone("lvkuang2", "body", x=-14, y=28, z=4, display=rect(44, 14, [0, 255, 0]), visible=False),
        bone("lvkuang3", "body", x=-14, y=-28, z=4, display=rect(44, 14, [0, 255, 0]), visible=False),
    ]

    def flicker(length, lo=0.8, hi=1.25):
        return [{"frame": 0, "scaleX": 1}, {"frame": length / 2, "scaleX": hi}, {"frame": length, "scaleX": lo}]

    def bob(length, amp=3, rot=0):
        return [{"frame": 0, "y": 0, "rotation": rot}, {"frame": length / 2, "y": amp, "rotation": rot},
                {"frame": length, "y": 0, "rotation": rot}]

    def tilt(length, to):
        return [{"frame": 0, "rotation": 0}, {"frame": length, "rotation": to}]

    animations = [
        anim("daiji", 60, True, {"body": bob(60), "flame": flicker(60)}),
        anim("qianjin", 12, False, {"body": tilt(12, -6), "flame": [{"frame": 0, "scaleX": 1}, {"frame": 12, "scaleX": 1.8}]}),
        anim("qianjinbaochi", 20, True, {"body": bob(20, 2, -6), "flame": flicker(20, 1.6, 2.0)}),
        anim("houtui", 12, False, {"body": tilt(12, 6), "flame": [{"frame": 0, "scaleX": 1}, {"frame": 12, "scaleX": 0.5}]}),
        anim("houtuibaochi", 20, True, {"body": bob(20, 2, 6), "flame": flicker(20, 0.4, 0.6)}),
        anim("siwang", 40, False, {
            "body": [{"frame": 0, "rotation": 0, "opacity": 255, "scaleX": 1, "scaleY": 1},
                     {"frame": 20, "rotation": 40, "opacity": 200, "scaleX": 1.1, "scaleY": 1.1},
                     {"frame": 40, "rotation": 90, "opacity": 0, "scaleX": 0.6, "scaleY": 0.6}],
            "flame": [{"frame": 0, "visible": True}, {"frame": 4, "visible": False}],
        }),
        anim("chongci", 15, False, {"body": [{"frame": 0, "x": 0}, {"frame": 15, "x": 12}],
                                    "flame": [{"frame": 0, "scaleX": 1}, {"frame": 15, "scaleX": 2.5}]}),
        anim("chongcibaochi", 16, True, {"body": [{"frame": 0, "x": 12, "y": 0}, {"frame": 8, "x": 12, "y": 2},
                                                  {"frame": 16, "x": 12, "y": 0}],
                                         "flame": flicker(16, 2.3, 2.8)}),
        anim("chongcifanxiang", 15, False, {"body": [{"frame": 0, "x": 12}, {"frame": 15, "x": 0}],
                                            "flame": [{"frame": 0, "scaleX": 2.5}, {"frame": 15, "scaleX": 1}]}),
    ]
    return {"ZJ_donghua": {"bones": bones, "animations": animations}}


def pulse(name, length, loop, bones, scale=(1, 1.15), fade_out=False):
    """An effect whose root bone pulses (loop) or grows and fades away (once)."""
    if fade_out:
        keys = [{"frame": 0, "scaleX": scale[0], "scaleY": scale[0], "opacity": 255},
                {"frame": length, "scaleX": scale[1], "scaleY": scale[1], "opacity": 0}]
    else:
        keys = [{"frame": 0, "scaleX": scale[0], "scaleY": scale[0]},
                {"frame": length / 2, "scaleX": scale[1], "scaleY": scale[1]},
                {"frame": length, "scaleX": scale[0], "scaleY": scale[0]}]
    return {"bones": [bone("root")] + bones, "animations": [anim(name, length, loop, {"root": keys})]}


def balance(x, y, w, h):
    """A clear box mirrored through the origin: an armature is centred on its box, so this keeps
    an effect's offset from the skeleton origin where the bones put it."""
    return bone("balance", "root", x=-x, y=-y, display=rect(w, h, [0, 0, 0], 0))


def effects():
    return {
        # Behind the craft: a long blue exhaust.
        "zhujuechongci2": pulse("zhujuechongci", 12, True, [
            bone("trail", "root", x=-110, display=rect(160, 26, [80, 170, 255], 180)),
            bone("core", "root", x=-90, z=1, display=rect(110, 10, [230, 245, 255], 220)),
            balance(-110, 0, 160, 26),
        ], (1, 1.1)),
        # In front: the ram shield at the nose.
        "zhujuechongci3": pulse("zhujuechongci", 12, True, [
            bone("cone", "root", x=70, display=rect(40, 90, [120, 220, 255], 150)),
            bone("tip", "root", x=88, z=1, display=rect(14, 50, [240, 250, 255], 200)),
            balance(70, 0, 40, 90),
        ], (1, 1.12)),
        # Drawn rotated 90 degrees on the craft, so it points up in its own space.
        "qiangkoupenshe": pulse("qiangkoupenshe_lan", 8, True, [
            bone("flash", "root", y=18, display=rect(22, 36, [120, 200, 255], 220)),
            bone("core", "root", y=12, z=1, display=rect(10, 22, [240, 250, 255])),
            balance(0, 18, 22, 36),
        ], (0.85, 1.2)),
        "wuqishengji": pulse("wuqishengji", 30, False, [
            bone("ring", "root", display=rect(90, 90, [120, 255, 160], 160)),
            bone("arrow", "root", z=1, display=rect(20, 50, [240, 255, 240])),
        ], (0.5, 1.6), fade_out=True),
        "baozou": pulse("baozou", 36, False, [
            bone("burst", "root", display=rect(130, 130, [255, 90, 60], 170)),
            bone("core", "root", z=1, display=rect(60, 60, [255, 220, 80])),
        ], (0.5, 1.8), fade_out=True),
        "chijinbi": pulse("Animation1", 24, False, [
            bone("coin", "root", display=rect(40, 40, [255, 210, 40])),
            bone("shine", "root", z=1, display=rect(12, 30, [255, 250, 200])),
        ], (0.8, 1.5), fade_out=True),
        "citie1": pulse("Animation1", 30, True, [
            bone("field", "root", display=rect(110, 110, [200, 80, 220], 90)),
            bone("magnet", "root", z=1, display=rect(30, 40, [230, 60, 60])),
        ], (0.9, 1.15)),
        "hudunxin": pulse("hudunxin", 40, True, [
            bone("bubble", "root", display=rect(170, 130, [90, 200, 255], 90)),
            bone("rim", "root", z=1, display=rect(150, 110, [200, 240, 255], 60)),
        ], (1, 1.05)),
        "jm_zhujuechongwu": {
            "bones": [
                bone("body"),
                bone("wing", "body", x=-8, display=rect(30, 40, [255, 160, 60])),
                bone("hull", "body", x=2, z=1, display=rect(50, 18, [250, 230, 140])),
                bone("eye", "body", x=18, y=2, z=2, display=rect(8, 8, [40, 60, 90])),
            ],
            "animations": [anim("jm_zhujuechongwu", 40, True, {
                "body": [{"frame": 0, "y": 0}, {"frame": 20, "y": 4}, {"frame": 40, "y": 0}],
                "wing": [{"frame": 0, "scaleY": 1}, {"frame": 10, "scaleY": 0.6}, {"frame": 20, "scaleY": 1},
                         {"frame": 30, "scaleY": 0.6}, {"frame": 40, "scaleY": 1}]})],
        },
    }


# stem (under res/ziyuan/) -> armature names it holds
STEMS = {
    "ZJ_donghua/ZJ_donghua": ["ZJ_donghua"],
    "zhujuechongci2/zhujuechongci2": ["zhujuechongci2"],
    "zhujuechongci3/zhujuechongci3": ["zhujuechongci3"],
    "qiangkoupenshe_lan/qiangkoupenshe": ["qiangkoupenshe"],
    "wuqishengji/wuqishengji": ["wuqishengji"],
    "baozou/baozou": ["baozou"],
    "chijinbi/chijinbi": ["chijinbi"],
    "citie1/citie1": ["citie1"],
    "xkq_hudun/hudunxin": ["hudunxin"],
    "jm_zhujuechongwu/jm_zhujuechongwu": ["jm_zhujuechongwu"],
}


# --- backdrops ------------------------------------------------------------------------------
# Panels by layer: (first name, tag, second name, tag).
PANELS = [("Panel_1", 117, "Panel_1_0", 137), ("Panel_2", 122, "Panel_2_0", 142),
          ("Panel_3", 130, "Panel_3_0", 149), ("Panel_4", 134, "Panel_4_0", 156)]

THEMES = {
    "Infinite scene huanghun": "huanghun",
    "Infinite scene xueshan": "xueshan",
    "infinite scene night": "night",
}


def sprite(image, x, y, scale=None, anchor=(0.5, 0)):
    n = {"kind": "Sprite", "image": image, "position": [x, y], "anchor": list(anchor)}
    if scale:
        n["scale"] = scale
    return n


def layer_children(theme, layer, second):
    base = "res/Infinitescene/" + theme + "/"
    # The second copy differs a little so that the seam does not show a repeat at once.
    shift = 60 if second else 0
    if layer == 0:
        kids = [sprite(base + "sky.png", 0, 0, anchor=(0, 0))]
        if theme == "night":
            for i, (x, y) in enumerate([(80, 560), (210, 610), (330, 500), (470, 590), (600, 540),
                                        (720, 620), (850, 520), (140, 450), (560, 430), (900, 600)]):
                kids.append(sprite(base + "star.png", (x + shift * 3) % 960, y))
        return kids
    if layer == 1:
        kids = []
        if not second:
            kids.append(sprite(base + "disc.png", 700, 420))
        for x, s in [(90, 1.0), (330, 1.35), (560, 0.9), (800, 1.2)]:
            kids.append(sprite(base + "far.png", (x + shift) % 960, 120, [s, s]))
        return kids
    if layer == 2:
        kids = [sprite(base + "mid.png", (x + shift) % 960, 50, [s, s]) for x, s in
                [(60, 1.0), (250, 1.3), (470, 0.8), (640, 1.1), (860, 0.9)]]
        kids.append(sprite(base + "cloud.png", (300 + shift * 4) % 960, 470))
        return kids
    kids = [sprite(base + "ground.png", 0, 0, anchor=(0, 0))]
    for x in [40, 210, 430, 590, 780]:
        kids.append(sprite(base + "rock.png", (x + shift * 2) % 960, 50))
    return kids


def backdrop(theme):
    children = []
    for layer, (n1, t1, n2, t2) in enumerate(PANELS):
        for second, (name, tag) in enumerate([(n1, t1), (n2, t2)]):
            children.append({"kind": "Panel", "name": name, "tag": tag, "position": [0, 0],
                             "size": [960, 640], "touchEnabled": False,
                             "children": layer_children(theme, layer, bool(second))})
    return {"format": "morv-layout", "version": 1,
            "root": {"kind": "Node", "name": "Layer", "children": children}}


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    armatures = hero_craft()
    armatures.update(effects())
    for stem, names in STEMS.items():
        data = {"format": "armature", "version": 1, "frameRate": 60,
                "armatures": {name: armatures[name] for name in names}}
        write(os.path.join(root, "res", "ziyuan", stem + ".ExportJson"), data)
    for name, theme in THEMES.items():
        write(os.path.join(root, "res", "Infinitescene", name + ".csb"), backdrop(theme))
    print(f"{len(STEMS)} animation files and {len(THEMES)} backdrop layouts written")


if __name__ == "__main__":
    main()
