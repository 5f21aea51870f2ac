#!/usr/bin/env python3
"""Writes the drops' particle effects (the item cloud and the crystal and medal sparks) and the
power-up tips popup shown before a guided battle. Run from the repository root:
python3 tools/gen_battle_drops.py
The drops' trail images are placeholder images listed in tools/art/battle_drops.txt."""
import json
import os

ITEM_ICONS = "res/ziyuan/daojuimage/daoju"
TIPS = "res/Public interface/daojutishi/daojutishi.csb"
BUTTON = "res/Pause/anniu.png"


def write(path, text):
    if os.path.dirname(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def sparks(duration, count, life, speed, angle, spread, size, colour):
    red, green, blue = colour
    rows = [("duration", "real", duration), ("maxParticles", "integer", count),
            ("life", "real", life), ("lifeVariance", "real", life / 3),
            ("speed", "real", speed), ("speedVariance", "real", speed / 3),
            ("angle", "real", angle), ("angleVariance", "real", spread),
            ("startSize", "real", size), ("startSizeVariance", "real", size / 4), ("endSize", "real", 1),
            ("startColorRed", "real", red), ("startColorGreen", "real", green),
            ("startColorBlue", "real", blue), ("startColorAlpha", "real", 255),
            ("endColorRed", "real", red), ("endColorGreen", "real", green),
            ("endColorBlue", "real", blue), ("endColorAlpha", "real", 0)]
    body = "".join(f"<key>{key}</key><{kind}>{value}</{kind}>\n" for key, kind, value in rows)
    return '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n' + body + "</dict></plist>\n"


# What each power-up item does, by its row id.
ITEM_TIPS = ["冲刺：向前冲刺2秒", "回血：恢复20%生命", "火力：子弹升级一级",
             "能量：技能槽充满", "磁铁：吸取附近水晶", "护盾：抵挡一次伤害"]


def tips_layout():
    rows = []
    for i, tip in enumerate(ITEM_TIPS):
        y = 330 - i * 50
        rows.append({"kind": "ImageView", "name": f"Image_{i + 1}", "tag": 11 + i, "position": [70, y],
                     "image": f"{ITEM_ICONS}{i + 1}.png", "scale": 0.6})
        rows.append({"kind": "Text", "name": f"Text_{i + 1}", "tag": 21 + i, "position": [110, y],
                     "anchor": [0, 0.5], "text": tip, "fontSize": 22})
    rows.append({"kind": "Text", "name": "Text_title", "tag": 31, "position": [250, 390], "text": "道具说明",
                 "fontSize": 28})
    rows.append({"kind": "Button", "name": "Button_1", "tag": 43, "position": [250, 35], "normal": BUTTON,
                 "text": "确定", "fontSize": 24})
    panel = {"kind": "Panel", "name": "Panel_1", "tag": 0, "size": [500, 430], "anchor": [0.5, 0.5],
             "position": [480, 320], "backgroundColor": [20, 30, 60], "backgroundOpacity": 230, "children": rows}
    return json.dumps({"format": "morv-layout", "version": 1,
                       "root": {"kind": "Node", "name": "Layer", "size": [960, 640], "children": [panel]}},
                      ensure_ascii=False, indent=1) + "\n"


if __name__ == "__main__":
    # The item cloud keeps going while the item lies on the field; the sparks burst once.
    write("res/feisanlizi_daoju.plist", sparks(-1, 16, 0.6, 20, 90, 180, 8, (255, 240, 150)))
    write("res/feisanlizi_lan.plist", sparks(0.5, 12, 0.4, 50, 0, 60, 6, (110, 190, 255)))
    write("res/feisanlizi_zi.plist", sparks(0.5, 12, 0.4, 50, 0, 60, 6, (200, 120, 255)))
    write("res/particular_jin.plist", sparks(0.6, 16, 0.5, 60, 0, 70, 7, (255, 210, 80)))
    write(TIPS, tips_layout())
