#!/usr/bin/env python3
"""Writes the battle HUD's skeletal animation files (the skill button's ready flash and ring,
the boss warning, the HP bar overlay and its front edge), the spark particles of the front edge
when they are missing, and the HUD images whose folders have spaces in their names (the
portrait and the two digit atlases; the other HUD images are in tools/art/battle_hud.txt).
Run from the repository root: python3 tools/gen_battle_hud.py"""
import json
import os
import struct
import zlib

XUETIAO = "res/xkq_Resource/xkq_donghua/xkq_xuetiao/"

# path: (armature, animation, length in frames, loop, width, height, colour, opacity)
ARMATURES = {
    "res/ziyuan/jinenglengque/jinenglengque.ExportJson":
        ("jinenglengque", "jinenglengque", 30, True, 120, 120, [255, 255, 200], 160),
    "res/ziyuan/jinengfangsheguang/jinengfangsheguang.ExportJson":
        ("jinengfangsheguang", "jinengfangsheguang", 60, True, 140, 140, [120, 220, 255], 110),
    "res/ziyuan/bosslaixi/bosslaixi.ExportJson":
        ("bosslaixi", "Animation1", 50, False, 640, 140, [220, 30, 30], 200),
    XUETIAO + "xuetiao.ExportJson":
        ("xuetiao", "xuetiao", 40, True, 250, 22, [255, 80, 80], 150),
    XUETIAO + "xuetiaoqianduan/xuetiaoqianduan.ExportJson":
        ("xuetiaoqianduan", "xuetiaoqianduan", 20, True, 10, 28, [255, 240, 200], 230),
}

SPARKS = XUETIAO + "xuetiaolizi/xuetiaolizi.plist"


def armature_file(name, anim, length, loop, width, height, colour, opacity):
    # A pulsing box, anchored at its lower-left corner so that the HUD can scale it from there.
    body = {"name": "body", "x": width / 2, "y": height / 2,
            "display": {"width": width, "height": height, "color": colour, "opacity": opacity}}
    keys = [{"frame": 0, "opacity": opacity}, {"frame": length / 2, "opacity": opacity // 2},
            {"frame": length, "opacity": opacity}]
    if name == "bosslaixi":
        keys = [{"frame": 0, "scaleX": 0.6, "scaleY": 0.6, "opacity": 0},
                {"frame": length / 4, "scaleX": 1, "scaleY": 1, "opacity": opacity},
                {"frame": length, "scaleX": 1.05, "scaleY": 1.05, "opacity": 0}]
    return {"format": "armature", "version": 1, "frameRate": 60, "generator": "gen_battle_hud",
            "armatures": {name: {"bones": [body], "animations": [
                {"name": anim, "length": length, "loop": loop, "frames": {"body": keys}}]}}}


def sparks_file():
    values = {"duration": -1, "maxParticles": 30, "emissionRate": 30, "life": 0.6, "lifeVariance": 0.2,
              "speed": 40, "speedVariance": 20, "angle": 180, "angleVariance": 30, "startSize": 6,
              "endSize": 1, "startColorRed": 255, "startColorGreen": 220, "startColorBlue": 150,
              "startColorAlpha": 255, "endColorAlpha": 0}
    rows = "".join(f"  <key>{k}</key><real>{v}</real>\n" for k, v in values.items())
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n' + rows +
            "</dict>\n</plist>\n")


# 3 x 5 digit shapes, one text row per line, '#' lit.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", "###", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"], "7": ["###", "..#", "..#", "..#", "..#"],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "###"],
    ":": ["...", ".#.", "...", ".#.", "..."],
}


def png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def digit_atlas(path, chars, glyph_width, height, colour):
    # Glyph i covers [i * glyph_width, (i + 1) * glyph_width); its shape is centred in it.
    width = round(glyph_width * len(chars))
    cell = max(1, int(min(glyph_width / 4, height / 6)))
    def pixel(x, y):
        i = min(int(x / glyph_width), len(chars) - 1)
        left = i * glyph_width + (glyph_width - 3 * cell) / 2
        top = (height - 5 * cell) / 2
        cx, cy = int((x - left) // cell), int((y - top) // cell)
        lit = 0 <= cx < 3 and 0 <= cy < 5 and x >= left and y >= top and DIGITS[chars[i]][cy][cx] == "#"
        return colour + [255] if lit else [0, 0, 0, 0]
    png(path, width, height, pixel)


def portrait(path, size):
    def pixel(x, y):
        d = ((x - size / 2) ** 2 + (y - size / 2.4) ** 2) ** 0.5
        return [250, 210, 170, 255] if d < size / 4 else [60, 110, 170, 255]
    png(path, size, size, pixel)


def main():
    for path, spec in ARMATURES.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(armature_file(*spec), f, ensure_ascii=False, indent=1)
            f.write("\n")
    if not os.path.exists(SPARKS):
        os.makedirs(os.path.dirname(SPARKS), exist_ok=True)
        with open(SPARKS, "w", encoding="utf-8") as f:
            f.write(sparks_file())
    images = "res/Image resources/"
    digit_atlas(images + "Racing modes and settlement/jiesuan_num_jinbi.png", "0123456789:", 244 / 11, 36,
                [255, 215, 80])
    digit_atlas(images + "Combat interface/zhandouzhong_num_lianji.png", "0123456789", 24, 40, [255, 140, 60])
    portrait(images + "Combat interface/zhandouzhong_image_touxiang1.png", 96)
    print("battle HUD animations and images written")


if __name__ == "__main__":
    main()
