#!/usr/bin/env python3
"""Writes the layouts and placeholder art of the equipment screens (the list screen, its rows,
the upgrade panel, the material detail, the decomposition dialog) and of the three shop screens
(gold and stamina exchanges, diamond packs): the material icons, the shop digit atlases and the
shop's shine animation. The equipment sheet "res/Image resources/Equipment/equip.plist" and the
generic item frame beside it are written by gen_hub_levelmap.py. Run from the repository root:
python3 tools/gen_equipment_screens.py"""
import json
import os
import struct
import zlib

EQUIP = "res/Image resources/Equipment/"
CSB = "res/xkq_Resource/xkq_csb/xkq_zhuangbei/"
BUY = "res/Buy/"
W, H = 960, 640

ROW_W, ROW_H = 460, 91
LIST_W, LIST_H = 470, 384


# --- images ---------------------------------------------------------------------------------

def png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def box_pixel(width, height, colour, border=2, alpha=255):
    dark = [max(0, c - 70) for c in colour]

    def pixel(x, y):
        edge = x < border or y < border or x >= width - border or y >= height - border
        return (dark if edge else colour) + [alpha]
    return pixel


def box(path, width, height, colour, border=2, alpha=255):
    png(path, width, height, box_pixel(width, height, colour, border, alpha))


def disc(path, size, colour):
    def pixel(x, y):
        d = ((x - size / 2 + 0.5) ** 2 + (y - size / 2 + 0.5) ** 2) ** 0.5
        return colour + [255] if d < size / 2 - 1 else [0, 0, 0, 0]
    png(path, size, size, pixel)


# 3 x 5 digit shapes, one text row per line, '#' lit.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", "###", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"], "7": ["###", "..#", "..#", "..#", "..#"],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "###"],
}


def digit_atlas(path, glyph_width, height, colour):
    chars = "0123456789"
    cell = max(1, int(min(glyph_width / 4, height / 6)))

    def pixel(x, y):
        i = min(x // glyph_width, len(chars) - 1)
        left = i * glyph_width + (glyph_width - 3 * cell) // 2
        top = (height - 5 * cell) // 2
        cx, cy = (x - left) // cell, (y - top) // cell
        lit = 0 <= cx < 3 and 0 <= cy < 5 and x >= left and y >= top and DIGITS[chars[i]][cy][cx] == "#"
        return colour + [255] if lit else [0, 0, 0, 0]
    png(path, glyph_width * len(chars), height, pixel)


# --- material icons ---------------------------------------------------------------------

MATERIAL_COLOURS = [[120, 200, 255], [90, 160, 240], [60, 110, 230], [240, 200, 80]]


# --- layouts --------------------------------------------------------------------------------

def write_layout(path, name, children, size=(W, H)):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    doc = {"format": "morv-layout", "version": 1,
           "root": {"kind": "Node", "name": name, "size": list(size), "children": children}}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


class Tags:
    def __init__(self, start):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next


def sprite(tags, name, image, x, y, **extra):
    return dict({"kind": "Sprite", "name": name, "tag": tags(), "image": image, "position": [x, y]}, **extra)


def text(tags, name, value, x, y, size=20, **extra):
    return dict({"kind": "Text", "name": name, "tag": tags(), "text": value, "fontSize": size, "position": [x, y]},
                **extra)


def button(tags, name, title, x, y, w=110, h=46, image=EQUIP + "zhuangbei_image_anniu.png", **extra):
    return dict({"kind": "Button", "name": name, "tag": tags(), "normal": image, "size": [w, h],
                 "position": [x, y], "text": title, "fontSize": 22}, **extra)


def bar(tags, name, x, y, w=180, h=14):
    return [sprite(tags, name + "_di", EQUIP + "zhuangbei_image_jindudi.png", x, y, scale=[w / 200, h / 14]),
            {"kind": "LoadingBar", "name": name, "tag": tags(), "image": EQUIP + "zhuangbei_image_jindutiao.png",
             "size": [w, h], "position": [x, y], "percent": 0}]


def stars(tags, x, y):
    return [sprite(tags, "Sprite_star%d" % k, EQUIP + "zhuangbei_image_xing.png", x + (k - 1) * 22, y,
                   visible=False) for k in range(1, 5)]


def image_placeholder(tags, x, y):
    return {"kind": "Node", "name": "Node_image", "tag": tags(), "position": [x, y], "size": [80, 80],
            "anchor": [0.5, 0.5], "visible": False}


def check_box(tags, x, y):
    return {"kind": "CheckBox", "name": "CheckBox_fenjie", "tag": tags(), "position": [x, y], "size": [40, 40],
            "background": EQUIP + "zhuangbei_image_fangkuang.png", "cross": EQUIP + "zhuangbei_image_gou.png"}


PROPERTY_NAMES = ["分数加成", "金币加成", "减少技能冷却", "攻击加成", "生命提升"]


def equipment_screen():
    t = Tags(1000)
    tabs = []
    for i, (name, title) in enumerate([("all", "全部"), ("tab1", "发射器"), ("tab2", "机甲"), ("tab3", "推进器")]):
        x = 540 + i * 112
        tabs.append(button(t, "Button_" + name, title, x, 560, 108, 48, EQUIP + "zhuangbei_image_yeqian.png"))
        tabs.append(sprite(t, "Sprite_" + name, EQUIP + "zhuangbei_image_yeqian_xuanzhong.png", x, 560,
                           visible=False, children=[text(t, "Text_" + name, title, 54, 24, 22)]))
    slots = [("Button_fasheqi", "发射器", 90, 450), ("Button_jijia", "机甲", 90, 300), ("Button_xuanfuxie", "推进器", 90, 150)]
    slot_nodes = [button(t, name, "", x, y, 96, 96, EQUIP + "zhuangbei_image_caowei.png",
                         children=[text(t, name + "_name", title, 48, -12, 18)]) for name, title, x, y in slots]
    props = []
    for i, label in enumerate(PROPERTY_NAMES, start=1):
        y = 520 - (i - 1) * 52
        props.append(text(t, "Text_proname%d" % i, label, 250, y + 16, 18, anchor=[0, 0.5]))
        props += bar(t, "LoadingBar_%d" % i, 330, y - 6, 140, 12)
        props.append(text(t, "Text_pro%d" % i, "0", 420, y + 16, 18, anchor=[1, 0.5]))
    normal = {"kind": "Panel", "name": "Panel_normal", "tag": t(), "position": [470, 20], "size": [470, 70],
              "children": [button(t, "Button_fenjie1", "分解模式", 360, 35, 140, 52)]}
    fenjie = {"kind": "Panel", "name": "Panel_fenjie", "tag": t(), "position": [470, 20], "size": [470, 70],
              "visible": False, "children": [
                  text(t, "Text_yixuanname", "已选", 20, 52, 18, anchor=[0, 0.5]),
                  text(t, "Text_yixuan", "0", 70, 52, 18, anchor=[0, 0.5]),
                  text(t, "Text_zongshuname", "/", 110, 52, 18, anchor=[0, 0.5]),
                  text(t, "Text_zongshu", "0", 125, 52, 18, anchor=[0, 0.5]),
                  text(t, "Text_huodename", "可获得能量石", 20, 20, 18, anchor=[0, 0.5]),
                  text(t, "Text_huode", "0", 140, 20, 18, anchor=[0, 0.5]),
                  button(t, "Button_quxiao", "取消", 270, 35, 110, 52),
                  button(t, "Button_fenjie2", "分解", 400, 35, 110, 52)]}
    panel = {"kind": "Panel", "name": "Panel_zhuangbei", "tag": t(), "size": [W, H], "swallow": False, "children": [
        sprite(t, "Sprite_bg", EQUIP + "zhuangbei_image_beijing.png", W / 2, H / 2),
        *slot_nodes, *tabs, *props,
        sprite(t, "Sprite_energy", EQUIP + "zhuangbei_image_nengliangshi.png", 262, 200),
        text(t, "Text_energyname", "能量石", 290, 200, 18, anchor=[0, 0.5]),
        text(t, "Text_energy", "0", 420, 200, 20, anchor=[1, 0.5]),
        text(t, "Text_countname", "物品数量", 480, 520, 18, anchor=[0, 0.5]),
        text(t, "Text_count", "0", 570, 520, 18, anchor=[0, 0.5]),
        {"kind": "ScrollView", "name": "ScrollView_list", "tag": t(), "position": [475, 105],
         "size": [LIST_W, LIST_H], "innerSize": [LIST_W, LIST_H], "bounce": True},
        text(t, "Text_empty", "暂无装备", 475 + LIST_W / 2, 105 + LIST_H / 2, 24, visible=False),
        normal, fenjie]}
    write_layout(CSB + "Equipment.csb", "Equipment", [panel])


def equipment_row():
    t = Tags(2000)
    inner = {"kind": "Panel", "name": "Panel_2", "tag": t(), "size": [ROW_W, ROW_H], "swallow": False, "children": [
        sprite(t, "Sprite_bg", EQUIP + "zhuangbei_image_liebiao.png", ROW_W / 2, ROW_H / 2),
        image_placeholder(t, 48, 46),
        text(t, "Text_name", "", 100, 68, 20, anchor=[0, 0.5]),
        *stars(t, 110, 24),
        *bar(t, "LoadingBar_level", 230, 40, 100, 12),
        text(t, "Text_level", "1/10", 230, 62, 16),
        button(t, "Button_shengji", "升级", 320, 46, 70, 40),
        button(t, "Button_zhuangbei", "装备", 390, 46, 62, 40),
        button(t, "Button_xiexia", "卸下", 390, 46, 62, 40, visible=False, enabled=False),
        sprite(t, "Sprite_yipeidai", EQUIP + "zhuangbei_image_yizhuangbei.png", 60, 16, visible=False),
        check_box(t, 440, 46)]}
    outer = {"kind": "Panel", "name": "Panel_1", "tag": t(), "size": [ROW_W, ROW_H], "swallow": False,
             "children": [inner]}
    write_layout(CSB + "Equipment1.csb", "Equipment1", [outer], (ROW_W, ROW_H))


def material_row():
    t = Tags(3000)
    inner = {"kind": "Panel", "name": "Panel_2", "tag": t(), "size": [ROW_W, ROW_H], "swallow": False, "children": [
        sprite(t, "Sprite_bg", EQUIP + "zhuangbei_image_liebiao.png", ROW_W / 2, ROW_H / 2),
        image_placeholder(t, 48, 46),
        text(t, "Text_name", "", 100, 68, 20, anchor=[0, 0.5]),
        *stars(t, 110, 24),
        text(t, "Text_count", "0", 80, 20, 18, anchor=[1, 0.5]),
        button(t, "Button_xiangqing", "详情", 360, 46, 90, 40),
        check_box(t, 440, 46)]}
    outer = {"kind": "Panel", "name": "Panel_1", "tag": t(), "size": [ROW_W, ROW_H], "swallow": False,
             "children": [inner]}
    write_layout(CSB + "Equipment1N.csb", "Equipment1N", [outer], (ROW_W, ROW_H))


def popup_panel(t, children):
    return {"kind": "Panel", "name": "Panel_1", "tag": t(), "size": [620, 460], "anchor": [0.5, 0.5],
            "position": [W / 2, H / 2], "children": [
                sprite(t, "Sprite_bg", EQUIP + "zhuangbei_image_tanchuang.png", 310, 230), *children]}


def upgrade_panel():
    t = Tags(4000)
    rows = []
    for i in range(1, 4):
        y = 280 - (i - 1) * 50
        rows.append(text(t, "Text_prolabel%d" % i, "", 40, y, 18, anchor=[0, 0.5]))
        rows += bar(t, "LoadingBar_now%d" % i, 240, y, 120, 12)
        rows.append(text(t, "Text_now%d" % i, "0", 320, y, 18, anchor=[0, 0.5]))
        rows += bar(t, "LoadingBar_next%d" % i, 450, y, 120, 12)
        rows.append(text(t, "Text_next%d" % i, "0", 530, y, 18, anchor=[0, 0.5]))
    panel = popup_panel(t, [
        image_placeholder(t, 80, 380),
        text(t, "Text_name", "", 140, 405, 24, anchor=[0, 0.5]),
        *stars(t, 150, 372),
        *bar(t, "LoadingBar_level", 450, 395, 180, 14),
        text(t, "Text_level", "1/10", 450, 420, 18),
        text(t, "Text_dec", "升级装备可提升属性", 450, 360, 16),
        text(t, "Text_now", "当前", 240, 320, 18),
        text(t, "Text_next", "下一级", 450, 320, 18),
        *rows,
        text(t, "Text_energyname", "能量石", 40, 140, 18, anchor=[0, 0.5]),
        text(t, "Text_energy", "0", 120, 140, 18, anchor=[0, 0.5]),
        text(t, "Text_goldname", "升级消耗金币", 250, 140, 18, anchor=[0, 0.5]),
        text(t, "Text_gold", "0", 370, 140, 18, anchor=[0, 0.5]),
        text(t, "Text_energypricename", "升级消耗能量石", 250, 110, 18, anchor=[0, 0.5]),
        text(t, "Text_energyprice", "0", 390, 110, 18, anchor=[0, 0.5]),
        text(t, "Text_yieldname", "分解可获得能量石", 40, 110, 18, anchor=[0, 0.5]),
        text(t, "Text_yield", "0", 190, 110, 18, anchor=[0, 0.5]),
        button(t, "Button_fanhui", "返回", 110, 50),
        button(t, "Button_fenjie", "分解", 310, 50),
        button(t, "Button_shengji", "升级", 510, 50)])
    write_layout(CSB + "level up.csb", "level up", [panel])


def material_detail():
    t = Tags(5000)
    panel = popup_panel(t, [
        image_placeholder(t, 100, 360),
        text(t, "Text_count", "0", 130, 330, 18, anchor=[1, 0.5]),
        text(t, "Text_name", "", 170, 390, 24, anchor=[0, 0.5]),
        *stars(t, 180, 350),
        text(t, "Text_dec", "", 310, 250, 18),
        text(t, "Text_energyname", "当前能量石", 180, 170, 18, anchor=[0, 0.5]),
        text(t, "Text_energy", "0", 300, 170, 18, anchor=[0, 0.5]),
        button(t, "Button_fanhui", "返回", 180, 60),
        button(t, "Button_fenjie", "分解", 440, 60)])
    write_layout(CSB + "level upN.csb", "level upN", [panel])


def confirm_dialog():
    t = Tags(6000)
    panel = {"kind": "Panel", "name": "Panel_1", "tag": t(), "size": [440, 260], "anchor": [0.5, 0.5],
             "position": [W / 2, H / 2], "children": [
                 sprite(t, "Sprite_bg", EQUIP + "zhuangbei_image_queren.png", 220, 130),
                 text(t, "Text_tip", "确定分解所选物品吗？", 220, 200, 22),
                 text(t, "Text_energyname", "可获得能量石", 200, 145, 20, anchor=[1, 0.5]),
                 text(t, "Text_energy", "0", 215, 145, 20, anchor=[0, 0.5]),
                 button(t, "Button_quxiao", "取消", 120, 55),
                 button(t, "Button_queding", "确定", 320, 55)]}
    write_layout(CSB + "queren.csb", "queren", [panel])


def shop(path, name, title, sparkles, offer_image):
    t = Tags(7000)
    offers = []
    for k in range(1, 5):
        x = 150 + (k - 1) * 220
        offers += [
            sprite(t, "Sprite_guang%d" % k, BUY + "shangdian_image_guang.png", x, 300),
            button(t, "Button_%d" % k, "", x, 300, 190, 260, BUY + "shangdian_image_kuang.png"),
            sprite(t, "Sprite_icon%d" % k, offer_image, x, 340),
            text(t, "Text_num%d" % k, "0", x - 60, 230, 24, anchor=[0, 0]),
            sprite(t, "Sprite_zuan%d" % k, BUY + "shangdian_image_zuanshi.png", x - 30, 190),
            text(t, "Text_price%d" % k, "0", x + 10, 190, 20),
        ]
    stars = []
    for i in range(1, sparkles + 1):
        x = 60 + ((i * 137) % 840)
        y = 80 + ((i * 89) % 480)
        stars.append(sprite(t, "Sprite_xing%d" % i, BUY + "shangdian_image_xingxing.png", x, y, scale=0.5))
    panel = {"kind": "Panel", "name": "Panel_1", "tag": t(), "size": [W, H], "swallow": False, "children": [
        sprite(t, "Sprite_bg", BUY + "shangdian_image_beijing.png", W / 2, H / 2 - 40),
        text(t, "Text_title", title, W / 2, 500, 30), *stars, *offers]}
    write_layout(path, name, [panel])


def shine_armature():
    path = BUY + "shangdian_guang/shangdian_guang.ExportJson"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    keys = [{"frame": 0, "opacity": 0}, {"frame": 20, "opacity": 200}, {"frame": 40, "opacity": 0}]
    doc = {"format": "armature", "version": 1, "frameRate": 60, "generator": "gen_equipment_screens",
           "armatures": {"shangdian_guang": {
               "bones": [{"name": "body", "display": {"width": 180, "height": 250, "color": [255, 250, 200],
                                                      "opacity": 0}}],
               "animations": [{"name": "shangdian_guang", "length": 40, "loop": True, "frames": {"body": keys}}]}}}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def images(materials):
    box(EQUIP + "zhuangbei_image_beijing.png", W, H, [28, 34, 58], 0)
    box(EQUIP + "zhuangbei_image_liebiao.png", ROW_W, ROW_H, [52, 62, 96])
    box(EQUIP + "zhuangbei_image_anniu.png", 110, 46, [210, 140, 40])
    box(EQUIP + "zhuangbei_image_yeqian.png", 108, 48, [70, 80, 120])
    box(EQUIP + "zhuangbei_image_yeqian_xuanzhong.png", 108, 48, [230, 170, 60])
    box(EQUIP + "zhuangbei_image_caowei.png", 96, 96, [60, 70, 100], 3)
    box(EQUIP + "zhuangbei_image_jindudi.png", 200, 14, [30, 30, 40], 1)
    box(EQUIP + "zhuangbei_image_jindutiao.png", 200, 14, [90, 210, 110], 1)
    box(EQUIP + "zhuangbei_image_fangkuang.png", 40, 40, [200, 200, 210], 3)
    box(EQUIP + "zhuangbei_image_gou.png", 28, 28, [60, 200, 90], 0)
    box(EQUIP + "zhuangbei_image_yizhuangbei.png", 64, 22, [220, 80, 60], 1)
    box(EQUIP + "zhuangbei_image_tanchuang.png", 620, 460, [40, 48, 80], 4)
    box(EQUIP + "zhuangbei_image_queren.png", 440, 260, [40, 48, 80], 4)
    disc(EQUIP + "zhuangbei_image_xing.png", 20, [255, 210, 60])
    disc(EQUIP + "zhuangbei_image_nengliangshi.png", 28, [90, 190, 255])
    for i, row in enumerate(materials):
        box(EQUIP + row["icon_name"], 64, 64, MATERIAL_COLOURS[i % len(MATERIAL_COLOURS)])
    box(BUY + "shangdian_image_beijing.png", 920, 440, [36, 30, 64], 4)
    box(BUY + "shangdian_image_kuang.png", 190, 260, [70, 60, 120], 3)
    box(BUY + "shangdian_image_guang.png", 190, 260, [255, 240, 180], 0, 120)
    disc(BUY + "shangdian_image_xingxing.png", 24, [255, 250, 210])
    disc(BUY + "shangdian_image_zuanshi.png", 30, [120, 220, 255])
    disc(BUY + "shangdian_image_jinbi.png", 90, [250, 200, 60])
    disc(BUY + "shangdian_image_tili.png", 90, [120, 230, 120])
    disc(BUY + "shangdian_image_zuan.png", 90, [120, 220, 255])
    digit_atlas(BUY + "shangdian_num_da.png", 28, 40, [255, 230, 120])
    digit_atlas(BUY + "shangdian_num_xiao.png", 18, 26, [230, 240, 255])


def main():
    with open("res/DesignDatas/material.json", encoding="utf-8") as f:
        materials = json.load(f)
    images(materials)
    equipment_screen()
    equipment_row()
    material_row()
    upgrade_panel()
    material_detail()
    confirm_dialog()
    shop(BUY + "Buy jinbi.csb", "Buy jinbi", "金币兑换", 14, BUY + "shangdian_image_jinbi.png")
    shop(BUY + "Buy tili.csb", "Buy tili", "体力兑换", 14, BUY + "shangdian_image_tili.png")
    shop(BUY + "Buy zuan.csb", "Buy zuan", "钻石礼包", 16, BUY + "shangdian_image_zuan.png")
    shine_armature()
    print("equipment and shop layouts and art written")


if __name__ == "__main__":
    main()
