#!/usr/bin/env python3
"""Writes the files of the battle scene's small pieces: the HP bar overlay's two armatures and
its spark particles, and the layouts of the star panel and the star banner. Run from the
repository root: python3 tools/gen_battle_control.py"""
import json
import os

HP = "res/xkq_Resource/xkq_donghua/xkq_xuetiao"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def armature(name, width, height, colour, frames=30):
    return json.dumps({"format": "armature", "version": 1, "frameRate": 60, "armatures": {name: {
        "bones": [{"name": "Layer1", "display": {"width": width, "height": height, "color": colour,
                                                  "anchor": [0, 0.5]}}],
        "animations": [{"name": name, "length": frames, "loop": True,
                        "frames": {"Layer1": [{"frame": 0, "opacity": 255}, {"frame": frames // 2, "opacity": 200},
                                              {"frame": frames, "opacity": 255}]}}]}}}, indent=1) + "\n"


SPARKS = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>duration</key><real>-1</real>
<key>maxParticles</key><integer>20</integer>
<key>life</key><real>0.5</real><key>lifeVariance</key><real>0.2</real>
<key>speed</key><real>40</real><key>speedVariance</key><real>15</real>
<key>angle</key><real>180</real><key>angleVariance</key><real>40</real>
<key>startSize</key><real>6</real><key>endSize</key><real>1</real>
<key>startColorRed</key><real>255</real><key>startColorGreen</key><real>220</real>
<key>startColorBlue</key><real>120</real><key>startColorAlpha</key><real>255</real>
</dict></plist>
"""


def layout(children):
    return json.dumps({"format": "morv-layout", "version": 1,
                       "root": {"kind": "Node", "name": "Layer", "size": [960, 640], "children": children}},
                      ensure_ascii=False, indent=1) + "\n"


def star(name, tag, x):
    return {"kind": "Sprite", "name": name, "tag": tag, "position": [x, 0], "image": "res/xkq_Resource/xkq_star/star.png"}


def main():
    write(f"{HP}/xuetiao.ExportJson", armature("xuetiao", 236, 16, [230, 40, 40]))
    write(f"{HP}/xuetiaoqianduan/xuetiaoqianduan.ExportJson", armature("xuetiaoqianduan", 10, 22, [255, 210, 150], 20))
    write(f"{HP}/xuetiaolizi/xuetiaolizi.plist", SPARKS)
    write("res/Combat interface/Star.csb", layout([
        {"kind": "Panel", "name": "Panel_1", "tag": 51, "size": [150, 50], "anchor": [0.5, 0.5],
         "children": [star("Sprite_4", 55, 25), star("Sprite_5", 56, 75), star("Sprite_6", 57, 125)]}]))
    write("res/Combat interface/Finish M.csb", layout([
        {"kind": "Panel", "name": "Panel_1", "tag": 59, "size": [420, 80], "anchor": [0.5, 0.5],
         "backgroundColor": [20, 20, 40], "backgroundOpacity": 180, "children": [
             {"kind": "Text", "name": "Text_1", "tag": 61, "position": [230, 40], "text": "", "fontSize": 24},
             {"kind": "Sprite", "name": "Sprite_2", "tag": 39, "position": [50, 40],
              "image": "res/xkq_Resource/xkq_star/star_bg.png"},
             {"kind": "Sprite", "name": "Sprite_3", "tag": 97, "position": [50, 40],
              "image": "res/xkq_Resource/xkq_star/star.png"}]}]))


if __name__ == "__main__":
    main()
