#!/usr/bin/env python3
"""Writes the hub's layouts (main menu, status panel, top bar, endless item panel, its rows and
store banner), the two mode-button animations, the hub's particles and the hub images whose
folders have spaces in their names (the others are in tools/art/hub.txt).
Run from the repository root: python3 tools/gen_hub_layouts.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_battle_hud as hud  # noqa: E402  (png writer and digit atlas)

MARK = "gen_hub_layouts"
ART = "res/zhujiemian/"  # the hub's own placeholder images (tools/art/hub.txt)

# Glyphs of the stamina atlas beyond the digits: it starts at "+".
hud.DIGITS.update({
    "+": ["...", ".#.", "###", ".#.", "..."], ",": ["...", "...", "...", ".#.", "#.."],
    "-": ["...", "...", "###", "...", "..."], ".": ["...", "...", "...", "...", ".#."],
    "/": ["..#", "..#", ".#.", "#..", "#.."],
})


def node(kind, name, **fields):
    out = {"kind": kind, "name": name}
    for key, value in fields.items():
        out[key] = value
    return out


def button(name, pos, image, text=None, size=None, **fields):
    b = node("Button", name, position=pos, normal=image, **fields)
    if text:
        b.update({"text": text, "fontSize": 20})
    if size:
        b["size"] = size
    return b


def text(name, pos, value, size=20, anchor=None, **fields):
    t = node("Text", name, position=pos, text=value, fontSize=size, **fields)
    if anchor:
        t["anchor"] = anchor
    return t


def image(name, pos, path, **fields):
    return node("ImageView", name, position=pos, image=path, **fields)


def layout(root_name, children):
    return {"format": "morv-layout", "version": 1,
            "root": node("Node", root_name, children=children)}


def pips(y, x0):
    return [image("roleEnergy%d" % (i + 1), [x0 + i * 24, y], ART + "tili_dian.png") for i in range(5)]


def main_menu():
    bottom = [("Button_juese", "角色"), ("Button_chongwu", "宠物"), ("Button_zhuangbei", "装备"),
              ("Button_renwu", "任务"), ("Button_paihang", "排行"), ("Button_haoyou", "好友"),
              ("Button_shangcheng", "商城")]
    buttons = []
    for i, (name, caption) in enumerate(bottom):
        b = button(name, [90 + i * 110, 60], ART + "caidan_anniu.png", caption)
        if name == "Button_renwu":
            b["children"] = [image("renwuTishi", [86, 78], ART + "tanhao.png")]
        if name == "Button_haoyou":
            b["children"] = [image("HaoyouTianHaoSp", [86, 78], ART + "tanhao.png")]
        buttons.append(b)
    # Centred, so that a guide step that points at the whole panel takes a touch anywhere.
    panel = node("Panel", "panelJiRong", size=[960, 640], anchor=[0.5, 0.5], position=[480, 320], swallow=False,
                 children=[
        button("Button_maoxian", [780, 410], ART + "moshi_anniu.png"),
        button("Button_wujin", [780, 230], ART + "moshi_anniu.png"),
        button("backBtn", [60, 470], ART + "fanhui.png", "返回"),
    ] + buttons)
    # The background lies under the panel, so that the figures the menu puts behind the panel's
    # content still show.
    return layout("main interface", [node("Sprite", "bg", image=ART + "zhujiemian_bg.png", position=[480, 320]), panel])


def status_panel():
    info = node("Panel", "panel3", size=[420, 40], position=[100, 0], children=[
        button("infobtn2", [40, 20], ART + "xinxi_anniu.png", "展开"),
        button("infobtn", [40, 20], ART + "xinxi_anniu.png", "收起"),
        node("Panel", "infopanel", size=[320, 130], anchor=[0, 1], position=[80, 20], backgroundColor=[30, 40, 70],
             backgroundOpacity=220, children=[
                 text("Text_exp", [20, 110], "经验", 18, [0, 0.5]),
                 node("LoadingBar", "LoadingBar", image=ART + "jingyan_tiao.png", percent=0, position=[160, 85]),
                 text("RoleExp", [150, 110], "0", 18, [1, 0.5]),
                 text("Text_slash", [160, 110], "/", 18),
                 text("NeedExp", [170, 110], "0", 18, [0, 0.5]),
                 text("Text_jifen", [20, 55], "积分", 18, [0, 0.5]),
                 text("jifen", [90, 55], "0", 18, [0, 0.5]),
                 text("Text_zhandouli", [20, 20], "战斗力", 18, [0, 0.5]),
                 text("zhandouli_txt", [110, 20], "0", 18, [0, 0.5]),
             ]),
    ])
    panel = node("Panel", "panelJiRong", size=[960, 110], anchor=[0.5, 1], position=[480, 640], swallow=False,
                 children=[
                     node("Sprite", "bg", image=ART + "zhuangtai_bg.png", position=[480, 55]),
                     image("touxiangkuang", [55, 60], ART + "touxiangkuang.png"),
                     text("labelMingZi", [110, 85], "", 22, [0, 0.5]),
                     text("level", [55, 14], "1", 18),
                     image("Image_gold", [290, 80], ART + "jinbi_tubiao.png"),
                     text("Text_gold", [360, 80], "0", visible=False),
                     button("buttonJiaEr", [430, 80], ART + "jia.png"),
                     image("Image_diamond", [490, 80], ART + "zuanshi_tubiao.png"),
                     text("Text_diamond", [560, 80], "0", visible=False),
                     button("buttonJiaSan", [630, 80], ART + "jia.png"),
                 ] + pips(80, 680) + [
                     text("Text_time", [730, 50], "", visible=False),
                     button("buttonJiaYi", [810, 80], ART + "jia.png"),
                     button("buttonMailbox", [870, 60], ART + "youjian.png"),
                     button("buttonSheZhi", [925, 60], ART + "shezhi.png"),
                     info,
                 ])
    return layout("mainmeun1", [panel])


def top_bar():
    panel = node("Panel", "minSceneVector", size=[960, 640], anchor=[0.5, 0.5], position=[480, 320], children=[
        image("bg", [480, 608], ART + "dingtiao_bg.png"),
        button("backButton", [50, 608], ART + "fanhui.png", "返回"),
        image("Image_gold", [170, 608], ART + "jinbi_tubiao.png"),
        text("Text_gold", [250, 608], "0", visible=False),
        button("buyGoldsButton", [330, 608], ART + "jia.png"),
        image("Image_diamond", [390, 608], ART + "zuanshi_tubiao.png"),
        text("Text_diamond", [470, 608], "0", visible=False),
        button("buyDiamondButton", [550, 608], ART + "jia.png"),
    ] + pips(610, 610) + [
        text("Text_time", [660, 586], "", visible=False),
        button("buyPowerButton", [750, 608], ART + "jia.png"),
        button("mailButton", [850, 608], ART + "youjian.png"),
        button("setButton", [915, 608], ART + "shezhi.png"),
    ])
    return layout("mainmeun2", [panel])


def item_panel():
    panel = node("Panel", "Panel_1", size=[960, 640], swallow=False, children=[
        node("Sprite", "bg", image=ART + "daoju_bg.png", position=[480, 320]),
        # Below the hub's status strip, which stays over the panel.
        text("Text_title", [320, 505], "道具购买", 28),
        node("ScrollView", "ScrollView_1", position=[40, 60], size=[560, 420], innerSize=[560, 420], bounce=True),
        button("buttonKaiShi", [780, 130], ART + "kaishi_anniu.png", "开始"),
        button("buttonFanhui", [900, 490], ART + "fanhui.png", "返回"),
    ])
    return layout("Item buy interface", [panel])


def item_row():
    check = node("Panel", "Panel_2", size=[200, 78], position=[350, 0], children=[
        # In the buy button's place beside what ticking it does, the time left below them.
        {**node("CheckBox", "CheckBox_1", position=[180, 50], background=ART + "fuxuankuang.png",
                cross=ART + "gou.png"), "tag": 258},
        text("Text_check", [128, 56], "勾选使用", 16, color=[255, 230, 140]),
        text("timetext", [105, 20], "", 16),
    ])
    panel = node("Panel", "Panel_1", size=[560, 78], swallow=False, backgroundColor=[40, 50, 80],
                 backgroundOpacity=230, children=[
                     image("Image_icon", [45, 39], ART + "daoju_kuang.png"),
                     image("numBg", [74, 62], ART + "shuliang_di.png"),
                     text("itemNum", [74, 62], "0", 16),
                     text("name", [95, 58], "", 20, [0, 0.5]),
                     text("labelJianJie", [95, 22], "", 14, [0, 0.5]),
                     image("coinImg", [365, 58], ART + "jinbi_tubiao.png", scale=0.7),
                     image("zuanshiImg", [365, 58], ART + "zuanshi_tubiao.png", scale=0.7),
                     text("Text_price", [415, 58], "0", visible=False),
                     button("buttonGoumai", [498, 30], ART + "goumai.png", "购买"),
                     check,
                 ])
    return layout("Item buy1", [panel])


def store_banner():
    panel = node("Panel", "Panel_1", size=[560, 92], swallow=False, children=[
        node("Sprite", "Sprite_1", image=ART + "jifenshangcheng.png", position=[280, 46]),
        button("Button_enter", [490, 46], ART + "goumai.png", "进入"),
    ])
    return layout("jifenshangcheng", [panel])


LAYOUTS = {
    "res/main interface/main interface.csb": main_menu,
    "res/Public interface/mainmeun/mainmeun1.csb": status_panel,
    "res/Public interface/mainmeun/mainmeun2.csb": top_bar,
    "res/Item buy interface/Item buy interface.csb": item_panel,
    "res/Public interface/Item buy/Item buy1.csb": item_row,
    "res/Public interface/Item buy/jifenshangcheng.csb": store_banner,
}

# The mode buttons' looping armatures: path: (armature, animation, picture with the mode's name,
# listed in tools/art/hub.txt).
ARMATURES = {
    "res/ziyuan/maoxianmishi/maoxianmishi.ExportJson": ("maoxianmishi", "maoxianmoshi",
                                                         "res/ziyuan/maoxianmishi/maoxianmoshi.png"),
    "res/ziyuan/ZJM_wujin/ZJM_wujin.ExportJson": ("ZJM_wujin", "wujingmoshi", "res/ziyuan/ZJM_wujin/wujingmoshi.png"),
}

# Particles: path: (texture, emission rate, life, speed, angle variance, colour, looping).
PARTICLES = {
    "res/ziyuan/beijingshanguang/beijingshanguang.plist": ("ziyuan/lizi/lizi.png", 8, 3, 20, 180, [200, 220, 255], True),
    "res/tilituowei.plist": ("ziyuan/lizi/lizi.png", 60, 0.5, 30, 40, [120, 255, 160], True),
    "res/zhuangbeishengji.plist": ("ziyuan/lizi/lizi.png", 120, 0.6, 120, 180, [255, 230, 120], False),
}

# Images the Parts name whose folders have spaces: path: (width, height, colour).
IMAGES = {
    "res/Image resources/main interface/zhujiemian_batton_maoxianmoshi1.png": (150, 50, [60, 130, 220]),
    "res/Image resources/main interface/zhujiemian_batton_wujinmoshi1.png": (150, 50, [220, 100, 50]),
    "res/Image resources/Public interface/mainmeun/zhujiemianzhujueda.png": (300, 260, [90, 110, 170]),
    "res/Image resources/Public interface/mainmeun/chongwuda.png": (300, 260, [170, 120, 90]),
    "res/Image resources/Public interface/mainmeun/zhujiemian_image_tili.png": (40, 40, [90, 220, 120]),
    "res/Image resources/Item buy interface/item/daojutubiao/daoju_chongci1.png": (64, 64, [200, 80, 220]),
    "res/Image resources/Item buy interface/item/daojutubiao/daoju_chongci2.png": (64, 64, [80, 160, 230]),
    "res/Image resources/Item buy interface/item/daojutubiao/daoju_chongci3.png": (64, 64, [230, 150, 60]),
    "res/Image resources/Item buy interface/item/daojutubiao/daoju_hudun.png": (64, 64, [80, 220, 200]),
}


def armature_file(name, anim, picture):
    body = {"name": "body", "display": {"image": picture, "anchor": [0.5, 0.5]}}
    keys = [{"frame": 0, "scaleX": 1, "scaleY": 1}, {"frame": 30, "scaleX": 1.04, "scaleY": 1.04},
            {"frame": 60, "scaleX": 1, "scaleY": 1}]
    return {"format": "armature", "version": 1, "frameRate": 60, "generator": MARK,
            "armatures": {name: {"bones": [body], "animations": [
                {"name": anim, "length": 60, "loop": True, "frames": {"body": keys}}]}}}


def particle_file(texture, rate, life, speed, spread, colour, looping):
    values = {"duration": -1 if looping else 0.3, "maxParticles": 80, "emissionRate": rate, "life": life,
              "lifeVariance": life / 3, "speed": speed, "speedVariance": speed / 3, "angle": 90,
              "angleVariance": spread, "startSize": 10, "startSizeVariance": 4, "endSize": 2,
              "startColorRed": colour[0], "startColorGreen": colour[1], "startColorBlue": colour[2],
              "startColorAlpha": 255, "endColorRed": colour[0], "endColorGreen": colour[1],
              "endColorBlue": colour[2], "endColorAlpha": 0}
    rows = "".join(f"  <key>{k}</key><real>{v}</real>\n" for k, v in values.items())
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n' + rows +
            f"  <key>textureFileName</key><string>{texture}</string>\n</dict>\n</plist>\n")


def box(path, width, height, colour):
    def pixel(x, y):
        edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
        return ([230, 230, 230] if edge else colour) + [255]
    hud.png(path, width, height, pixel)


def write_text(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def main():
    for path, build in LAYOUTS.items():
        write_text(path, json.dumps(build(), ensure_ascii=False, indent=1) + "\n")
    for path, spec in ARMATURES.items():
        write_text(path, json.dumps(armature_file(*spec), ensure_ascii=False, indent=1) + "\n")
    for path, spec in PARTICLES.items():
        write_text(path, particle_file(*spec))
    for path, (width, height, colour) in IMAGES.items():
        box(path, width, height, colour)
    hud.digit_atlas("res/ziyuan/jiesuan_num_jinbi.png", "+,-./0123456789:", 22, 36, [255, 240, 200])
    print("hub layouts, animations, particles and images written")


if __name__ == "__main__":
    main()
