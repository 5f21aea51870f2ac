#!/usr/bin/env python3
"""Writes the layouts, sprite sheet, animations and placeholder images of the level map, the
level details and sweep popups with their item cell, and the hero and pet upgrade screens.
Images whose folders have spaces in their names are written here; the others are listed in
tools/art/hub_levelmap.txt for gen_placeholder_art. Run from the repository root:
python3 tools/gen_hub_levelmap.py"""
import json
import math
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


def star(path, size, colour, edge):
    """A five-pointed star with a darker rim, on a clear ground."""
    c = size / 2
    outer, inner = c - 0.5, (c - 0.5) * 0.45
    points = [(c + (outer if k % 2 == 0 else inner) * math.sin(math.pi * k / 5),
               c - (outer if k % 2 == 0 else inner) * math.cos(math.pi * k / 5)) for k in range(10)]

    def inside(x, y, shrink=0.0):
        px, py = c + (x - c) / (1 - shrink), c + (y - c) / (1 - shrink)
        hit = False
        for k in range(10):
            (x1, y1), (x2, y2) = points[k], points[(k + 1) % 10]
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    def pixel(x, y):
        if not inside(x + 0.5, y + 0.5):
            return [0, 0, 0, 0]
        return (colour if inside(x + 0.5, y + 0.5, 0.18) else edge) + [255]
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


# ---------------------------------------------------------------- level map

LEVEL_MAP = IMAGES + "levelMap/"
GLOBE_CENTRE = (480, -520)
GLOBE_SIZE = 1800
GLOBE_ANGLE = 62  # the globe's layout rotation: it turns within -62 to 62 degrees
LEVEL_STEP = 6.2  # degrees between two levels along the path
CELL, BOSS_CELL = 64, 84
DOTS = 3


def mission_layouts():
    with open("res/DesignDatas/mission.json", encoding="utf-8") as f:
        return [row["layout"] for row in json.load(f)]


def level_spot(i):
    """Level i's place on the globe panel (its own coordinates, centre at the middle) and its
    angle from the top, clockwise. Level 1 is at the far left, so that the map opens on it with
    the globe at its layout rotation."""
    angle = -GLOBE_ANGLE - 22 + (i - 1) * LEVEL_STEP
    radius = 735 + 55 * math.sin(i * 1.3)
    rad = math.radians(angle)
    return (GLOBE_SIZE / 2 + radius * math.sin(rad), GLOBE_SIZE / 2 + radius * math.cos(rad)), angle


def level_placeholders():
    layouts = mission_layouts()
    panels = [[], []]
    for i in range(1, len(layouts) + 1):
        (x, y), angle = level_spot(i)
        boss = i % 5 == 0
        tag = f"boss{i // 5}" if boss else f"guanka{i}"
        size = BOSS_CELL if boss else CELL
        dots = []
        if i > 1:
            (px, py), _ = level_spot(i - 1)
            rad = math.radians(angle)  # the node turns by its angle: dots in its own turned space
            for d in range(1, DOTS + 1):
                t = d / (DOTS + 1)
                wx, wy = px + (x - px) * t - x, py + (y - py) * t - y
                lx = wx * math.cos(rad) - wy * math.sin(rad)
                ly = wx * math.sin(rad) + wy * math.cos(rad)
                dots.append({"kind": "Sprite", "name": f"dian{i}_{d}",
                             "position": [round(size / 2 + lx, 1), round(size / 2 + ly, 1)],
                             "image": LEVEL_MAP + "xuanguan_image_lujingdian.png"})
        panels[0 if i <= 15 else 1].append({
            "kind": "Node", "name": f"{tag}_{layouts[i - 1]}_{i}", "position": [round(x, 1), round(y, 1)],
            "size": [size, size], "anchor": [0.5, 0.5], "rotation": round(angle, 2), "children": dots})
    return panels


# Cloud opacity by layer: 1 far, 2 middle, 3 near.
CLOUD_OPACITY = {1: 150, 2: 110, 3: 70}


def cloud_panel(name, rotation, radius, count, size, seed):
    clouds = []
    for k in range(count):
        a = math.radians(k * 360 / count + seed * 17)
        r = radius + 40 * math.sin(k * 2.1 + seed)
        clouds.append({"kind": "Sprite", "name": f"{name}_yun{k + 1}",
                       "position": [round(GLOBE_SIZE / 2 + r * math.sin(a), 1),
                                    round(GLOBE_SIZE / 2 + r * math.cos(a), 1)],
                       "rotation": round(math.degrees(a), 1), "image": f"res/ziyuan/guanqiadi/yun{size}.png",
                       # Thin, so that the levels beneath them stay readable; the near ones the most.
                       "opacity": CLOUD_OPACITY[size]})
    return {"kind": "Panel", "name": name, "position": list(GLOBE_CENTRE), "size": [GLOBE_SIZE, GLOBE_SIZE],
            "anchor": [0.5, 0.5], "rotation": rotation, "swallow": False, "children": clouds}


def level_map():
    first, second = level_placeholders()
    button_panel = lambda name, tag, children: {
        "kind": "Panel", "name": name, "tag": tag, "position": [0, 0], "size": [GLOBE_SIZE, GLOBE_SIZE],
        "swallow": False, "children": children}
    children = [
        {"kind": "Sprite", "name": "Image_beijing", "position": [480, 320], "image": LEVEL_MAP + "xuanguan_image_beijing.png"},
        cloud_panel("Panel_yun_yuan1", 0, 900, 6, 1, 1),
        cloud_panel("Panel_yun_yuan2", 180, 900, 6, 1, 2),
        {"kind": "Panel", "name": "Panel_qiu", "tag": 100, "position": list(GLOBE_CENTRE),
         "size": [GLOBE_SIZE, GLOBE_SIZE], "anchor": [0.5, 0.5], "rotation": GLOBE_ANGLE, "swallow": False,
         "children": [
             {"kind": "Sprite", "name": "Image_diqiu", "position": [GLOBE_SIZE / 2, GLOBE_SIZE / 2],
              "scale": 3, "image": LEVEL_MAP + "xuanguan_image_diqiu.png"},
             button_panel("Panel_anniu1", 101, first),
             button_panel("Panel_anniu2", 102, second)]},
        cloud_panel("Panel_yun_zhong1", 0, 830, 5, 2, 3),
        cloud_panel("Panel_yun_zhong2", 180, 830, 5, 2, 4),
        cloud_panel("Panel_yun_jin1", 0, 790, 3, 3, 5),
        cloud_panel("Panel_yun_jin2", 60, 790, 3, 3, 6),
        cloud_panel("Panel_yun_jin3", 120, 790, 3, 3, 7),
    ]
    write_layout("res/Level map/LevelmapN.csb", children)


def level_cell(path, size, image):
    star = lambda k: node("Sprite", f"Image_xing{k}", 201 + k, (size / 2 + (k - 2) * 30, size + 10),
                          image=LEVEL_MAP + "xuanguan_image_xing.png")
    write_layout(path, [
        node("Panel", "Panel_guanka", 200, (0, 0), size=[SCREEN_W, SCREEN_H], swallow=False, children=[
            node("Button", "Button_guanka", 201, (size / 2, size / 2), normal=image, swallow=False,
                 children=[star(1), star(2), star(3)]),
        ]),
    ])


# ---------------------------------------------------------------- level details and sweep

def text(name, tag, position, value, size=22, colour=(255, 255, 255), **fields):
    return node("Text", name, tag, position, text=value, fontSize=size, color=list(colour), **fields)


def level_details():
    info = "res/Level information/"
    stars = []
    for k in range(1, 4):
        stars.append(node("Sprite", f"Image_xing1_{k}", 28 + k, (230 + k * 50, 380), image="res/xkq_Resource/xkq_star/star.png"))
        stars.append(node("Sprite", f"Image_xing2_{k}", 31 + k, (60, 290 - (k - 1) * 40),
                          image="res/xkq_Resource/xkq_star/star.png", scale=0.6))
    write_layout(info + "Level information.csb", [
        node("Panel", "Panel_guanqia", 20, (480, 320), size=[620, 470], anchor=[0.5, 0.5],
             backgroundColor=[30, 40, 70], backgroundOpacity=235, children=[
                 text("Text_biaoti", 50, (250, 440), "关卡", 30),
                 text("Text_guanqiashu", 21, (330, 440), "1", 30, visible=False),
                 text("Text_tongguan", 22, (520, 440), "未通关", 22, (200, 0, 0)),
                 text("Text_tili_biaoti", 51, (420, 380), "体力", 20),
                 text("Text_tili", 23, (480, 380), "0", 20),
                 text("Text_tiaojian1", 26, (260, 290), "获得分数达到0", 20),
                 text("Text_tiaojian2", 27, (260, 250), "最大combo值达到0", 20),
                 text("Text_tiaojian3", 28, (260, 210), "击毁敌机个数达到0", 20),
                 text("Text_cishu_biaoti", 52, (120, 170), "挑战次数", 20),
                 text("Text_cishu", 24, (220, 170), "0/0", 20),
                 text("Text_saodang_biaoti", 53, (380, 170), "扫荡次数", 20),
                 text("Text_saodang", 25, (480, 170), "0/0", 20),
                 node("ScrollView", "ScrollView_diaoluo", 35, (60, 60), size=[500, 95], direction="horizontal",
                      bounce=True, innerSize=[500, 95], children=[]),
                 node("Button", "Button_guanbi", 36, (595, 445), normal=info + "guanqiaxiangqing_batton_guanbi.png",
                      text="X", fontSize=26),
                 node("Button", "Button_saodang", 37, (200, -10), normal=info + "guanqiaxiangqing_batton_saodang.png",
                      text="扫荡", fontSize=24),
                 node("Button", "Button_kaishi", 38, (420, -10), normal="res/jiaoxue/guanqiaxiangqing_batton_kaishi.png",
                      text="开始", fontSize=24, textColor=[30, 40, 70]),
             ] + stars),
    ])
    write_layout(info + "Sweep.csb", [
        node("Panel", "Panel_saodang", 40, (480, 320), size=[560, 400], anchor=[0.5, 0.5],
             backgroundColor=[40, 50, 80], backgroundOpacity=240, children=[
                 text("Text_biaoti", 60, (230, 370), "扫荡关卡", 28),
                 text("Text_guanqiashu", 41, (340, 370), "1", 28, visible=False),
                 text("Text_jingyan_biaoti", 61, (120, 310), "经验", 22),
                 text("Text_jingyan", 42, (200, 310), "0", 22),
                 text("Text_jinbi_biaoti", 62, (320, 310), "金币", 22),
                 text("Text_jinbi", 43, (400, 310), "0", 22),
                 text("Text_cishu_biaoti", 63, (120, 260), "挑战次数", 20),
                 text("Text_cishu", 44, (220, 260), "0/0", 20),
                 text("Text_saodang_biaoti", 64, (340, 260), "扫荡次数", 20),
                 text("Text_saodang", 45, (440, 260), "0/0", 20),
                 node("ScrollView", "ScrollView_jiangli", 47, (40, 110), size=[480, 110], direction="horizontal",
                      bounce=True, innerSize=[480, 110], children=[]),
                 node("Button", "Button_guanbi", 46, (280, 40), normal=info + "saodang_batton_queding.png", text="确定",
                      fontSize=22),
             ]),
    ])


# ---------------------------------------------------------------- upgrade screens

ROLE = IMAGES + "Role selection/"


# The guide's button pictures are white; their titles are dark.
DARK_TITLE = [40, 40, 60]


def title(text, size, colour):
    return {"text": text, "fontSize": size, "textColor": colour}


def training(path, hero):
    """The hero or pet upgrade screen: figures on the left, the preview on the right."""
    bar = lambda name, tag, y: node("LoadingBar", name, tag, (250, y), image=ROLE + "juese_image_jindutiao.png",
                                    percent=0)
    rows = [
        text("Text_mingzi", 301, (200, 520), "名字", 30),
        # Clear of the hub's back button, which stands over the screen's upper left.
        text("Text_dengji_biaoti", 319, (160, 470), "等级", 22),
        text("Text_dengji", 308, (210, 470), "1", 22, visible=False),
        text("Text_zhandouli_biaoti", 320, (160, 430), "战斗力", 22),
        text("Text_zhandouli", 309, (200, 430), "0", 22, visible=False),
        text("Text_gongji_biaoti", 321, (90, 370), "攻击", 20),
        text("Text_gongji", 302, (150, 370), "0", 20),
        text("Text_gongji_xia", 303, (380, 370), "0", 20, (120, 255, 120)),
        bar("LoadingBar_gongji", 311, 345),
        text("Text_shengming_biaoti", 322, (90, 300), "生命", 20),
        text("Text_shengming", 304, (150, 300), "0", 20),
        text("Text_shengming_xia", 305, (380, 300), "0", 20, (120, 255, 120)),
        bar("LoadingBar_shengming", 312, 275),
    ]
    if hero:
        rows += [
            text("Text_sudu_biaoti", 323, (90, 230), "攻速", 20),
            text("Text_sudu", 306, (150, 230), "0", 20),
            text("Text_sudu_xia", 307, (380, 230), "0", 20, (120, 255, 120)),
            bar("LoadingBar_sudu", 313, 205),
        ]
    rows += [
        text("Text_jinbi_biaoti", 324, (120, 150), "升级花费", 20),
        text("Text_jinbi", 310, (220, 150), "0", 20, visible=False),
        node("Sprite", "Image_yulan", 318, (690, 370), image=ROLE + "juese_image_yulan.png"),
        node("Button", "Button_shengji", 314, (250, 80), normal="res/jiaoxue/juese_batton_shengji.png",
             **title("升级", 28, DARK_TITLE)),
    ]
    if hero:
        rows.append(node("Button", "Button_jineng", 315, (870, 230), normal="res/jiaoxue/zhandouzhong_image_jineng.png",
                         **title("技能演示", 20, DARK_TITLE)))
    else:
        rows.append(node("Button", "Button_chuzhan", 316, (690, 150), normal="res/jiaoxue/daoju_batton_chuzhan.png",
                         **title("出战", 28, DARK_TITLE)))
        rows.append(node("Button", "Button_xiuxi", 317, (690, 150), normal=ROLE + "juese_batton_xiuxi.png",
                         **title("休息", 28, [255, 255, 255])))
    write_layout(path, [node("Panel", "Panel_juese", 300, (0, 0), size=[SCREEN_W, SCREEN_H], swallow=False,
                             children=[node("Sprite", "Image_di", 325, (480, 320),
                                            image=ROLE + "juese_image_di.png")] + rows)])


def ensure_atlas(path, glyph_width, height, colour):
    # Digit atlases that other screens may share are written only when missing.
    if not os.path.exists(path):
        digit_atlas(path, "0123456789", glyph_width, height, colour)


def main():
    equip_sheet()
    box(EQUIP + "zhuangbei_image_wupintongyongkuang.png", 77, 77, [70, 80, 100])
    item_cell()
    level_map()
    level_cell("res/Level map/Nodeordinary.csb", CELL, LEVEL_MAP + "xuanguan_image_guanka.png")
    level_cell("res/Level map/NodeBOSS.csb", BOSS_CELL, LEVEL_MAP + "xuanguan_image_boss.png")
    level_details()
    box(LEVEL_MAP + "xuanguan_image_beijing.png", 960, 640, [12, 16, 40], border=[12, 16, 40])
    disc(LEVEL_MAP + "xuanguan_image_diqiu.png", 600, [40, 90, 150])
    disc(LEVEL_MAP + "xuanguan_image_guanka.png", CELL, [80, 170, 240])
    disc(LEVEL_MAP + "xuanguan_image_boss.png", BOSS_CELL, [220, 70, 60])
    disc(LEVEL_MAP + "xuanguan_image_weijiesuo.png", CELL, [90, 90, 100])
    disc(LEVEL_MAP + "xuanguan_image_bossweijiesuo.png", BOSS_CELL, [110, 80, 80])
    star(LEVEL_MAP + "xuanguan_image_xing.png", 30, [255, 215, 60], [170, 110, 20])
    disc(LEVEL_MAP + "xuanguan_image_lujingdian.png", 14, [250, 230, 120])
    disc(LEVEL_MAP + "xuanguan_image_lujingdian1.png", 14, [110, 110, 120])
    training("res/Role selection/Role selection.csb", True)
    training("res/Role selection/Role selection CW1.csb", False)
    box(ROLE + "juese_image_di.png", 900, 580, [25, 30, 55])
    box(ROLE + "juese_image_yulan.png", 440, 330, [15, 20, 35])
    box(ROLE + "juese_image_jindutiao.png", 260, 14, [90, 200, 120])
    box(ROLE + "juese_batton_xiuxi.png", 170, 64, [160, 110, 60])
    digit_atlas(ROLE + "juese_num_zhandouli.png", "0123456789", 13, 18, [255, 200, 90])
    ensure_atlas(IMAGES + "Item buy interface/item/jiesuan_num_shangdian.png", 19, 26, [255, 230, 140])
    ensure_atlas(IMAGES + "Combat interface/zhandouzhong_num_mishu.png", 20.4, 33, [240, 240, 255])
    info = "res/Level information/"
    box(info + "guanqiaxiangqing_batton_guanbi.png", 56, 56, [170, 60, 60])
    box(info + "guanqiaxiangqing_batton_saodang.png", 170, 64, [60, 130, 200])
    box(info + "saodang_batton_queding.png", 170, 64, [70, 170, 90])
    print("level map, details, sweep and upgrade layouts and images written")


if __name__ == "__main__":
    main()
