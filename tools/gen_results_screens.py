#!/usr/bin/env python3
"""Writes the layouts and placeholder images of the run-end screens: the retry dialog, the
player level-up popup, the two settlements and the two revive offers, with the rising particles
of the settlement intro. Run from the repository root: python3 tools/gen_results_screens.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_battle_hud import digit_atlas, png  # noqa: E402

SETTLE = "res/Racing modes and settlement/"
SETTLE_IMG = "res/Image resources/Racing modes and settlement/"
LEVEL_UP = "res/Public interface/ID level up/"
REVIVE = "res/Revive/"
RETRY_IMG = "res/Image resources/Pause/"

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def box(path, width, height, colour, border=(230, 230, 230), alpha=255):
    def pixel(x, y):
        edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
        return list(border) + [255] if edge else list(colour) + [alpha]
    png(path, width, height, pixel)


def disc(path, size, colour):
    def pixel(x, y):
        d = ((x - size / 2 + 0.5) ** 2 + (y - size / 2 + 0.5) ** 2) ** 0.5
        return list(colour) + [255] if d < size / 2 - 1 else [0, 0, 0, 0]
    png(path, size, size, pixel)


def star_image(path, size, colour):
    # A five-pointed star drawn by its polar outline.
    import math
    def pixel(x, y):
        dx, dy = x - size / 2 + 0.5, size / 2 - y - 0.5
        r = (dx * dx + dy * dy) ** 0.5
        a = math.atan2(dy, dx) - math.pi / 2
        k = abs(((a % (2 * math.pi / 5)) / (2 * math.pi / 5)) - 0.5) * 2
        limit = size / 2 * (0.45 + 0.55 * k)
        return list(colour) + [255] if r < limit else [0, 0, 0, 0]
    png(path, size, size, pixel)


def layout(name, children):
    return json.dumps({"format": "morv-layout", "version": 1,
                       "root": {"kind": "Node", "name": name, "size": [960, 640], "children": children}},
                      ensure_ascii=False, indent=1) + "\n"


def text(name, tag, x, y, value="0", size=22, visible=True, colour=None):
    node = {"kind": "Text", "name": name, "tag": tag, "text": value, "fontSize": size, "position": [x, y]}
    if not visible:
        node["visible"] = False
    if colour:
        node["color"] = colour
    return node


def image(name, tag, x, y, path, **extra):
    node = {"kind": "ImageView", "name": name, "tag": tag, "image": path, "position": [x, y]}
    node.update(extra)
    return node


def button(name, tag, x, y, path, title=""):
    return {"kind": "Button", "name": name, "tag": tag, "normal": path, "position": [x, y], "text": title,
            "fontSize": 24}


def atlas(name, tag, x, y, path, glyph_width, glyph_height, value="0"):
    return {"kind": "TextAtlas", "name": name, "tag": tag, "text": value, "image": path, "glyphWidth": glyph_width,
            "glyphHeight": glyph_height, "startChar": "0", "position": [x, y]}


def panel(name, tag, x, y, width, height, children, **extra):
    node = {"kind": "Panel", "name": name, "tag": tag, "size": [width, height], "anchor": [0.5, 0.5],
            "position": [x, y], "children": children}
    node.update(extra)
    return node


GOLD_DIGITS = SETTLE_IMG + "jiesuan_num_jinbi.png"  # 244 / 11 x 36 from '0', written by gen_battle_hud
SCORE_DIGITS = SETTLE_IMG + "jiesuan_num_defen.png"
REVIVE_DIGITS = "res/Image resources/Revive/fuhuo_num.png"


def experience_panel(tag, exp_label_x=150):
    return [
        image("Image_tiaodi", tag, 140, 60, SETTLE_IMG + "jingyantiao_di.png"),
        {"kind": "LoadingBar", "name": "LoadingBar_1", "tag": tag + 1, "image": SETTLE_IMG + "jingyantiao.png",
         "size": [260, 18], "anchor": [0.5, 0.5], "position": [140, 60], "percent": 0},
        text("Text_dengjiming", tag + 2, 30, 100, "等级", 20),
        text("Text_dengji", tag + 3, 80, 100, "1", 22),
        text("Text_jingyan", tag + 4, 200, 100, "0", 20),
        text("Text_xiegang", tag + 5, 230, 100, "/", 20),
        text("Text_jingyanzong", tag + 6, 260, 100, "0", 20),
        text("Text_jinbiming", tag + 7, 30, 150, "金币", 20),
        text("Text_jingyanming", tag + 8, exp_label_x, 150, "经验", 20),
    ]


def bonus_rows(tag):
    return [
        image("Image_jiacheng", tag, 560, 120, SETTLE_IMG + "jiacheng_defen.png"),
        text("Text_jiacheng", tag + 1, 620, 120, "0"),
        image("Image_jinbijiacheng", tag + 2, 700, 120, SETTLE_IMG + "jiacheng_jinbi.png"),
        text("Text_jinbijiacheng", tag + 3, 760, 120, "0"),
    ]


def buttons(tag):
    return [button("Button_fanhui", tag, 330, 60, SETTLE_IMG + "anniu_fanhui.png", "返回"),
            button("Button_chonglai", tag + 1, 630, 60, SETTLE_IMG + "anniu_chonglai.png", "再来一次")]


def main():
    # Images.
    box(SETTLE_IMG + "jiesuan_bg.png", 960, 640, (25, 30, 55), (60, 70, 110))
    box(SETTLE_IMG + "jiesuan_kuang.png", 820, 520, (40, 50, 90), (200, 190, 120), 220)
    box(SETTLE_IMG + "anniu_fanhui.png", 180, 64, (70, 120, 200))
    box(SETTLE_IMG + "anniu_chonglai.png", 180, 64, (220, 140, 50))
    box(SETTLE_IMG + "jingyantiao_di.png", 270, 24, (30, 30, 30))
    box(SETTLE_IMG + "jingyantiao.png", 260, 18, (90, 210, 90), (90, 210, 90))
    box(SETTLE_IMG + "jiacheng_defen.png", 40, 40, (200, 80, 200))
    box(SETTLE_IMG + "jiacheng_jinbi.png", 40, 40, (230, 190, 60))
    box(SETTLE_IMG + "diaoluokuang.png", 460, 110, (30, 40, 70), (150, 150, 180), 200)
    star_image(SETTLE_IMG + "jiesuan_xing.png", 80, (255, 215, 60))
    star_image(SETTLE_IMG + "jiesuan_xingdi.png", 80, (80, 80, 90))
    digit_atlas(SCORE_DIGITS, "0123456789", 40, 60, [255, 240, 160])
    box(RETRY_IMG + "tishikuang.png", 520, 300, (40, 45, 80), (200, 190, 120), 235)
    box(RETRY_IMG + "anniu_quxiao.png", 160, 60, (120, 120, 130))
    box(RETRY_IMG + "anniu_queding.png", 160, 60, (70, 170, 90))
    disc(LEVEL_UP + "shengji_yuan.png", 160, (240, 200, 80))
    box(LEVEL_UP + "shengji_caidai.png", 420, 70, (200, 60, 60), (250, 200, 120))
    box(LEVEL_UP + "shengji_wenzi.png", 200, 40, (250, 230, 180), (250, 230, 180))
    box(LEVEL_UP + "shengji_tiao.png", 480, 60, (40, 40, 70), (150, 150, 200), 220)
    disc(LEVEL_UP + "shengji_jinbi.png", 40, (240, 200, 40))
    disc(LEVEL_UP + "shengji_tili.png", 40, (90, 200, 240))
    box(LEVEL_UP + "shengji_jia.png", 24, 24, (255, 255, 255), (255, 255, 255))
    box(LEVEL_UP + "anniu_queding.png", 180, 64, (70, 170, 90))
    for i, colour in enumerate([(255, 240, 120), (255, 200, 80), (255, 255, 200)], 1):
        star_image(LEVEL_UP + f"shengji_xing{i}.png", 30, colour)
    digit_atlas(LEVEL_UP + "shengji_num_dengji.png", "0123456789", 30, 44, [255, 250, 220])
    digit_atlas(LEVEL_UP + "shengji_num_jinbi.png", "0123456789", 20, 30, [255, 230, 120])
    box("res/Image resources/Revive/fuhuo_kuang.png", 560, 360, (50, 30, 40), (220, 120, 120), 235)
    box("res/Image resources/Revive/anniu_fuhuo.png", 200, 70, (220, 70, 70))
    disc("res/Image resources/Revive/fuhuo_zuanshi.png", 36, (120, 220, 255))
    star_image("res/Image resources/Revive/fuhuo_xing.png", 36, (255, 215, 60))
    digit_atlas(REVIVE_DIGITS, "0123456789", 24, 36, [255, 255, 255])

    # The retry dialog.
    write("res/Pause/chongxinkaishi.csb", layout("chongxinkaishi", [
        panel("Panel_1", 20, 480, 320, 520, 300, [
            image("Image_1", 24, 260, 150, RETRY_IMG + "tishikuang.png"),
            text("Text_1", 21, 260, 190, "重新开始将再次扣减体力，是否继续？", 24),
            button("QuxiaoBtn", 22, 140, 60, RETRY_IMG + "anniu_quxiao.png", "取消"),
            button("QueDingBtn", 23, 380, 60, RETRY_IMG + "anniu_queding.png", "确定")])]))

    # The level-up popup: the circle, ribbon, words, six stars, the amounts bar and the OK button.
    stars = [image(f"Image_xing{i}", 32 + i, 480, 427, LEVEL_UP + f"shengji_xing{(i - 1) % 3 + 1}.png",
                   **({"scale": [-1, 1]} if i > 3 else {})) for i in range(1, 7)]
    write(LEVEL_UP + "ID LEVEL UP.csb", layout("IDLEVELUP", [
        image("Image_yuan", 31, 480, 427, LEVEL_UP + "shengji_yuan.png"),
        image("Image_caidai", 32, 480, 290, LEVEL_UP + "shengji_caidai.png"),
        image("Image_wenzi", 39, 480, 292, LEVEL_UP + "shengji_wenzi.png")] + stars + [
        image("Image_tiao", 43, 480, 200, LEVEL_UP + "shengji_tiao.png"),
        image("Image_jinbi", 44, 300, 200, LEVEL_UP + "shengji_jinbi.png"),
        image("Image_jia1", 46, 340, 200, LEVEL_UP + "shengji_jia.png"),
        text("Text_jinbi", 41, 390, 200, "0"),
        image("Image_tili", 45, 560, 200, LEVEL_UP + "shengji_tili.png"),
        image("Image_jia2", 47, 600, 200, LEVEL_UP + "shengji_jia.png"),
        text("Text_tili", 42, 650, 200, "0"),
        button("konwBtn", 40, 480, 100, LEVEL_UP + "anniu_queding.png", "知道了")]))

    # The settlement shell and its two figure windows.
    write(SETTLE + "Racing modes and settlement.csb", layout("Settlement", [
        image("Image_bg", 10, 480, 320, SETTLE_IMG + "jiesuan_bg.png")]))
    write(SETTLE + "Racing modes and settlement_1.csb", layout("Settlement_1", [
        panel("Panel_1", 100, 480, 330, 820, 520, [
            image("Image_kuang", 101, 410, 260, SETTLE_IMG + "jiesuan_kuang.png"),
            text("Text_zhandouming", 102, 120, 460, "战斗得分", 20), text("Text_zhandou", 103, 240, 460),
            text("Text_lianjiming", 104, 120, 420, "连击得分", 20), text("Text_lianji", 105, 240, 420),
            text("Text_juliming", 106, 120, 380, "飞行距离", 20), text("Text_juli", 107, 240, 380),
            text("Text_xunzhangming", 108, 120, 340, "勋章得分", 20), text("Text_xunzhang", 109, 240, 340),
            text("Text_pingjiming", 110, 120, 300, "评级加成", 20), text("Text_pingji", 111, 240, 300),
            text("Text_paiming", 112, 240, 260, "0", visible=False),
            text("Text_xunzhangshuming", 113, 120, 260, "勋章", 20), text("Text_xunzhangshu", 114, 180, 260),
            atlas("AtlasLabel_gaofen", 115, 600, 440, GOLD_DIGITS, 244 / 11, 36),
            atlas("AtlasLabel_defen", 116, 600, 330, SCORE_DIGITS, 40, 60)] + bonus_rows(117) + buttons(121),
            opacity=0),
        panel("Panel_2", 130, 480, 230, 300, 180, experience_panel(131) + [
            atlas("AtlasLabel_jinbi", 140, 80, 150, GOLD_DIGITS, 244 / 11, 36),
            atlas("AtlasLabel_jingyan", 141, 200, 150, GOLD_DIGITS, 244 / 11, 36)])]))
    marks = []
    for i, x in enumerate([300, 410, 520], 1):
        marks.append(image(f"Image_xingdi{i}", 150 + i, x, 470, SETTLE_IMG + "jiesuan_xingdi.png"))
    for i, x in enumerate([300, 410, 520], 1):
        marks.append(image(f"Image_xing{i}", 160 + i, x, 470, SETTLE_IMG + "jiesuan_xing.png"))
    write(SETTLE + "M Racing modes and settlement.csb", layout("MSettlement", [
        panel("Panel_1", 100, 480, 330, 820, 520, [
            image("Image_kuang", 101, 410, 260, SETTLE_IMG + "jiesuan_kuang.png")] + marks + [
            atlas("AtlasLabel_defen", 116, 410, 380, SCORE_DIGITS, 40, 60),
            text("Text_xunzhangshuming", 113, 120, 300, "勋章", 20), text("Text_xunzhangshu", 114, 180, 300),
            # Starting right of their labels in the experience node (at 560, 160), small enough for
            # five digits before the next label and the frame's edge.
            dict(atlas("AtlasLabel_jinbi", 140, 615, 310, GOLD_DIGITS, 244 / 11, 36), anchor=[0, 0.5], scale=0.7),
            dict(atlas("AtlasLabel_jingyan", 141, 755, 310, GOLD_DIGITS, 244 / 11, 36), anchor=[0, 0.5], scale=0.7),
            {"kind": "Panel", "name": "Panel_diaoluo", "tag": 170, "size": [460, 110], "position": [180, 130],
             "children": [image("Image_diaoluo", 171, 230, 55, SETTLE_IMG + "diaoluokuang.png")]},
            text("Text_wu", 172, 410, 185, "本次没有获得物品", 22, visible=False)] + bonus_rows(117) + buttons(121)
            + [{"kind": "Node", "name": "Node_jingyan", "tag": 130, "position": [560, 160],
                "children": experience_panel(131, exp_label_x=170)}],
            opacity=0)]))

    # The revive offers.
    revive_core = [
        image("Image_kuang", 201, 280, 180, "res/Image resources/Revive/fuhuo_kuang.png"),
        text("Text_biaoti", 202, 280, 330, "是否复活？", 28),
        atlas("AtlasLabel_daojishi", 203, 280, 260, REVIVE_DIGITS, 24, 36),
        text("Text_cishuming", 204, 200, 200, "剩余次数", 20),
        atlas("AtlasLabel_cishu", 205, 290, 200, REVIVE_DIGITS, 24, 36, "3"),
        image("Image_zuanshi", 206, 360, 200, "res/Image resources/Revive/fuhuo_zuanshi.png"),
        atlas("AtlasLabel_zuanshi", 207, 410, 200, REVIVE_DIGITS, 24, 36, "20"),
        button("Button_fuhuo", 208, 280, 60, "res/Image resources/Revive/anniu_fuhuo.png", "复活")]
    write(REVIVE + "Revive E.csb", layout("ReviveE", [panel("Panel_1", 200, 480, 320, 560, 360, revive_core)]))
    tasks = []
    # The star tasks stand between the remaining count (y 200) and the revive button (y 60).
    for i in range(1, 4):
        tasks.append(text(f"Text_renwu{i}", 210 + i, 230, 198 - 28 * i, "", 18))
        tasks.append(image(f"Image_xing{i}", 220 + i, 80, 198 - 28 * i,
                           "res/Image resources/Revive/fuhuo_xing.png", visible=False))
    write(REVIVE + "Revive M.csb", layout("ReviveM", [panel("Panel_1", 200, 480, 320, 560, 360,
                                                             revive_core + tasks)]))

    write("res/lizi/jm_lizishangsheng.plist", """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>duration</key><real>1.5</real>
<key>maxParticles</key><integer>60</integer>
<key>emissionRate</key><real>40</real>
<key>life</key><real>1.2</real><key>lifeVariance</key><real>0.3</real>
<key>speed</key><real>120</real><key>speedVariance</key><real>40</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>
<key>startSize</key><real>10</real><key>endSize</key><real>2</real>
<key>startColorRed</key><real>255</real><key>startColorGreen</key><real>230</real>
<key>startColorBlue</key><real>140</real><key>startColorAlpha</key><real>255</real>
<key>endColorAlpha</key><real>0</real>
</dict></plist>
""")
    print("run-end screen layouts and images written")


if __name__ == "__main__":
    main()
