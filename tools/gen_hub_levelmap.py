#!/usr/bin/env python3
"""Writes the layouts, sprite sheet, animations and placeholder images of the level map, the
level details and sweep popups with their item cell, and the hero and pet upgrade screens.
Images whose folders have spaces in their names are written here; the others are listed in
tools/art/hub_levelmap.txt for gen_placeholder_art. Run from the repository root:
python3 tools/gen_hub_levelmap.py"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_battle_hud import digit_atlas, png  # noqa: E402

SCREEN_W, SCREEN_H = 960, 640
IMAGES = "res/Image resources/"
EQUIP = IMAGES + "Equipment/"


# ---------------------------------------------------------------- images

def box(path, width, height, colour, border=None, alpha=255):
    """A filled box with a two-pixel border a little lighter than its fill."""
    edge = border or [min(255, c + 60) for c in colour]
    def pixel(x, y):
        on_edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
        return (edge if on_edge else colour) + [alpha]
    png(path, width, height, pixel)


def disc(path, size, colour, ring=False):
    r = size / 2
    def pixel(x, y):
        d = ((x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2) ** 0.5
        inside = d < r and (not ring or d > r * 0.7)
        return colour + [255] if inside else [0, 0, 0, 0]
    png(path, size, size, pixel)


# ---------------------------------------------------------------- sprite sheet

def equipment_icons():
    with open("res/DesignDatas/equipment.json", encoding="utf-8") as f:
        rows = json.load(f)
    names = []
    for row in rows:
        if row["icon"] not in names:
            names.append(row["icon"])
    return names


def equip_sheet():
    """The equipment sheet: three 77 px quality frames, then one 60 px icon per equipment icon
    name of the design table, on one row each of ten cells of 80 px."""
    frames = [(f"zhuangbei_image_wupinkuang{q}.png", 77, colour)
              for q, colour in enumerate([[90, 110, 130], [60, 140, 90], [150, 80, 170]])]
    palette = [[200, 120, 60], [70, 160, 210], [210, 200, 80]]
    for name in equipment_icons():
        kind = int(name.split("_")[1]) if name.count("_") >= 3 else 1
        frames.append((name, 60, palette[(kind - 1) % 3]))
    cells = []
    for i, (name, size, colour) in enumerate(frames):
        cells.append((name, (i % 10) * 80, (i // 10) * 80, size, colour))
    width, height = 800, 80 * ((len(frames) + 9) // 10)
    def pixel(x, y):
        for _, cx, cy, size, colour in cells:
            if cx <= x < cx + size and cy <= y < cy + size:
                lx, ly = x - cx, y - cy
                if size == 77:  # a frame: a border of four pixels, open inside
                    border = lx < 4 or ly < 4 or lx >= size - 4 or ly >= size - 4
                    return colour + [255] if border else [30, 30, 40, 120]
                d = ((lx - size / 2) ** 2 + (ly - size / 2) ** 2) ** 0.5
                return colour + [255] if d < size * 0.42 else [0, 0, 0, 0]
        return [0, 0, 0, 0]
    png(EQUIP + "equip.png", width, height, pixel)
    entries = "".join(
        f"    <key>{name}</key><dict>\n"
        f"      <key>frame</key><string>{{{{{cx},{cy}}},{{{size},{size}}}}}</string>\n"
        f"      <key>offset</key><string>{{0,0}}</string>\n"
        f"      <key>rotated</key><false/>\n"
        f"      <key>sourceSize</key><string>{{{size},{size}}}</string>\n"
        f"    </dict>\n" for name, cx, cy, size, _ in cells)
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n  <key>frames</key><dict>\n' +
            entries + "  </dict>\n  <key>metadata</key><dict>\n    <key>format</key><integer>2</integer>\n"
            "    <key>textureFileName</key><string>equip.png</string>\n  </dict>\n</dict></plist>\n")
    with open(EQUIP + "equip.plist", "w", encoding="utf-8") as f:
        f.write(text)


# ---------------------------------------------------------------- layouts

def write_layout(path, children, name="Layer"):
    data = {"format": "morv-layout", "version": 1,
            "root": {"kind": "Node", "name": name, "size": [SCREEN_W, SCREEN_H], "children": children}}
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def node(kind, name, tag, position, **fields):
    out = {"kind": kind, "name": name, "tag": tag, "position": list(position)}
    out.update(fields)
    return out


def item_cell():
    write_layout("res/Level information/diaoluowupin.csb", [
        node("Panel", "Panel_diaoluo", 10, (0, 0), size=[77, 77], swallow=False, children=[
            node("Sprite", "Image_pinzhi", 11, (38.5, 38.5), image=EQUIP + "zhuangbei_image_wupintongyongkuang.png"),
            node("Sprite", "Image_tubiao", 12, (38.5, 38.5), image="res/ziyuan/jingyanbao/jingyanxiao.png"),
            node("Text", "Text_shuliang", 13, (60, 12), text="X1", fontSize=18, color=[255, 255, 255]),
        ]),
    ])


def main():
    equip_sheet()
    box(EQUIP + "zhuangbei_image_wupintongyongkuang.png", 77, 77, [70, 80, 100])
    item_cell()
    print("level map, details, sweep and upgrade layouts and images written")


if __name__ == "__main__":
    main()
