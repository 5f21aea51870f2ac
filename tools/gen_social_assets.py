#!/usr/bin/env python3
"""Writes the layouts and placeholder images of the task window and its rows, the reward icon
cells, the mail box, the friend screen with its rows and role card, the leaderboards and the
sign-in popups. Images whose folders have spaces in their names are written here too; files that exist are kept.
Run from the repository root: python3 tools/gen_social_assets.py"""
import json
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_battle_hud import digit_atlas  # noqa: E402

IMG = "res/Image resources/"


def png(path, width, height, colour, border=None):
    # An image that exists already (ours from an earlier run, or another screen's) is kept.
    if os.path.exists(path):
        return
    r, g, b, a = (list(colour) + [255])[:4]
    br, bg, bb = border or (min(255, r + 50), min(255, g + 50), min(255, b + 50))

    def pixel(x, y):
        edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
        return bytes((br, bg, bb, 255)) if edge else bytes((r, g, b, a))
    rows = b"".join(b"\x00" + b"".join(pixel(x, y) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


IMAGES = {
    # tasks
    IMG + "mission/renwu_image_renwushengji.png": (70, 70, (90, 170, 90)),
    IMG + "mission/baoxiangtubiao.png": (70, 70, (200, 150, 60)),
    IMG + "mission/xunzhangtubiao.png": (70, 70, (190, 80, 80)),
    IMG + "mission/renwu_image_bg.png": (680, 95, (40, 50, 80)),
    IMG + "mission/renwu_image_wancheng.png": (680, 95, (60, 90, 60)),
    IMG + "mission/renwu_batton_qianwang.png": (110, 50, (60, 130, 210)),
    IMG + "mission/renwu_batton_lingqu.png": (110, 50, (220, 160, 40)),
    IMG + "mission/renwu_image_jindutiao.png": (200, 16, (90, 210, 90)),
    IMG + "mission/renwu_batton_biaoqian.png": (150, 50, (70, 80, 120)),
    IMG + "mission/renwu_image_biaoqian.png": (150, 50, (230, 180, 70)),
    IMG + "mission/renwu_image_hongdian.png": (18, 18, (230, 40, 40)),
    IMG + "Public interface/mainmeun/zhujiemian_image_zuanshi.png": (40, 34, (90, 200, 240)),
    IMG + "Public interface/mainmeun/zhujiemian_image_jinbi.png": (38, 38, (240, 200, 50)),
    IMG + "Public interface/mainmeun/zhuangbei_image_jingyanzhi.png": (38, 38, (150, 230, 120)),
    IMG + "paihangbang/renwu_image_jifen.png": (60, 60, (200, 120, 230)),
    IMG + "Item buy interface/item/daojutubiao/daoju_chongci1.png": (50, 50, (240, 120, 60)),
    IMG + "Item buy interface/item/daojutubiao/daoju_chongci2.png": (50, 50, (240, 160, 60)),
    IMG + "Item buy interface/item/daojutubiao/daoju_chongci3.png": (50, 50, (240, 200, 60)),
    IMG + "Item buy interface/item/daojutubiao/daoju_hudun.png": (50, 50, (80, 160, 240)),
    IMG + "mission/renwu_image_jianglijinbi.png": (44, 44, (240, 200, 50)),
    IMG + "mission/renwu_image_zuanshi.png": (44, 40, (90, 200, 240)),
    IMG + "mission/renwu_image_jianglitili.png": (40, 44, (120, 230, 120)),
    IMG + "xkq_qiandao/huode_image_xiao.png": (480, 260, (34, 40, 64)),
    IMG + "xkq_qiandao/huode_image_da.png": (480, 380, (34, 40, 64)),
    # heads
    IMG + "choose ID/fangtouxiang001.png": (70, 70, (220, 120, 120)),
    IMG + "choose ID/fangtouxiang002.png": (70, 70, (120, 200, 120)),
    IMG + "choose ID/fangtouxiang003.png": (70, 70, (120, 140, 220)),
    IMG + "choose ID/fangtouxiang004.png": (70, 70, (220, 200, 100)),
    IMG + "choose ID/touxiangkuang.png": (76, 76, (50, 50, 60)),
    # shared screen parts
    IMG + "Public interface/jiemian_image_di.png": (760, 520, (30, 36, 56)),
    IMG + "Public interface/jiemian_image_hang.png": (680, 85, (44, 54, 84)),
    IMG + "Public interface/jiemian_batton_anniu.png": (110, 48, (60, 130, 210)),
    IMG + "Public interface/jiemian_batton_biaoqian.png": (150, 50, (70, 80, 120)),
    IMG + "Public interface/jiemian_image_xuanzhong.png": (150, 50, (230, 180, 70)),
    IMG + "Public interface/jiemian_image_tanhao.png": (24, 36, (240, 60, 60)),
    IMG + "Public interface/jiemian_image_shurukuang.png": (260, 44, (20, 20, 30)),
    # leaderboards
    IMG + "paihangbang/paihang_image_jin.png": (44, 36, (250, 210, 40)),
    IMG + "paihangbang/paihang_image_yin.png": (44, 36, (200, 200, 210)),
    IMG + "paihangbang/paihang_image_tong.png": (44, 36, (200, 130, 70)),
    # sign-in
    IMG + "xkq_qiandao/meiri_image_yilingqv.png": (90, 60, (210, 60, 60)),
    IMG + "xkq_qiandao/meiri_image_kuang.png": (100, 120, (60, 70, 110)),
    IMG + "xkq_qiandao/meiri_image_tian.png": (80, 80, (200, 170, 90)),
    IMG + "xkq_qiandao/meiri_image_di.png": (820, 420, (34, 40, 64)),
    IMG + "xkq_qiandao/huode_image_dizuo_xiao.png": (440, 140, (70, 60, 40)),
    IMG + "xkq_qiandao/huode_image_dizuo_da.png": (700, 140, (70, 60, 40)),
    IMG + "xkq_qiandao/huode_image_wupinkuang.png": (86, 86, (60, 60, 90)),
}

FLAT_IMAGES = {
    "res/Mail/mail_image_biaoji.png": (24, 24, (240, 70, 70)),
}


def node(kind, name, tag, pos, **fields):
    out = {"kind": kind, "name": name, "tag": tag, "position": list(pos)}
    out.update(fields)
    return out


def text(name, tag, pos, value="", size=22, **fields):
    return node("Text", name, tag, pos, text=value, fontSize=size, **fields)


def sprite(name, tag, pos, image, **fields):
    return node("Sprite", name, tag, pos, image=image, **fields)


def button(name, tag, pos, image, label="", **fields):
    fields.setdefault("size", [110, 48])
    return node("Button", name, tag, pos, normal=image, text=label, **fields)


def panel(name, tag, pos, size, children, **fields):
    return node("Panel", name, tag, pos, size=list(size), children=children, **fields)


def layout(name, children):
    return {"format": "morv-layout", "version": 1, "generator": "gen_social_assets",
            "root": {"kind": "Node", "name": name, "children": children}}


def write_layout(path, name, children):
    # A layout that this script did not write is never overwritten.
    if os.path.exists(path):
        try:
            with open(path, encoding="utf-8") as f:
                if json.load(f).get("generator") != "gen_social_assets":
                    return
        except ValueError:
            return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(layout(name, children), f, ensure_ascii=False, indent=1)
        f.write("\n")


BTN = IMG + "Public interface/jiemian_batton_anniu.png"
TAB = IMG + "Public interface/jiemian_batton_biaoqian.png"
TAB_ON = IMG + "Public interface/jiemian_image_xuanzhong.png"
ROW = IMG + "Public interface/jiemian_image_hang.png"
HEAD = IMG + "choose ID/touxiangkuang.png"


def tabs(names, y=520, x0=230, gap=170):
    out = []
    for i, (button_name, marker_name, label) in enumerate(names):
        x = x0 + gap * i
        out.append(sprite(marker_name, 30 + i, (x, y), TAB_ON, anchor=[0.5, 0.5], visible=False,
                          children=[marker_label(label, 150, 50)]))
        out.append(button(button_name, 20 + i, (x, y), TAB, label, size=[150, 50]))
    return out


def marker_label(label, width, height):
    # The chosen tab shows its marker in place of its button, so the marker carries the name.
    return text("Text_biaoqian", 0, (width / 2, height / 2), label, 22, color=[40, 30, 10])


def main_panel(children):
    return [panel("Panel_1", 1, (100, 30), (760, 520), [
        sprite("Sprite_di", 99, (380, 260), IMG + "Public interface/jiemian_image_di.png", anchor=[0.5, 0.5])]
        + children, swallow=False)]


def screens():
    m = IMG + "mission/"
    # task window
    children = [node("ScrollView", "ScrollView_1", 2, (30, 20), size=[700, 440], bounce=True)]
    for i, (b, mk, label) in enumerate([("Button_chengzhang", "Sprite_xuanzhong1", "成长任务"),
                                        ("Button_meiri", "Sprite_xuanzhong2", "每日任务"),
                                        ("Button_guanka", "Sprite_xuanzhong3", "关卡任务")]):
        x = 130 + 170 * i
        children.append(sprite(mk, 30 + i, (x, 490), m + "renwu_image_biaoqian.png", anchor=[0.5, 0.5], visible=False,
                               children=[marker_label(label, 150, 50)]))
        children.append(button(b, 20 + i, (x, 490), m + "renwu_batton_biaoqian.png", label, size=[150, 50]))
        children.append(sprite("Sprite_hongdian%d" % (i + 1), 40 + i, (x + 68, 508), m + "renwu_image_hongdian.png",
                               visible=False))
    write_layout("res/mission/mission.csb", "mission", main_panel(children))

    # task row
    write_layout("res/Public interface/mission/mission.csb", "missionCell", [panel("Panel_1", 1, (0, 0), (680, 95), [
        sprite("Sprite_bg", 2, (340, 47.5), m + "renwu_image_bg.png", anchor=[0.5, 0.5]),
        sprite("Sprite_wancheng", 3, (340, 47.5), m + "renwu_image_wancheng.png", anchor=[0.5, 0.5], visible=False),
        text("Text_dec", 4, (100, 70), "", 20, anchor=[0, 0.5]),
        # The bar with "current / goal" on it, then three reward slots that end before the buttons.
        panel("Panel_jiangli1", 5, (270, 10), (80, 50), [], swallow=False),
        panel("Panel_jiangli2", 6, (370, 10), (80, 50), [], swallow=False),
        panel("Panel_jiangli3", 7, (470, 10), (80, 50), [], swallow=False),
        node("LoadingBar", "LoadingBar_1", 8, (155, 30), image=m + "renwu_image_jindutiao.png", percent=0,
             scale=[0.65, 1]),
        text("Text_dangqian", 9, (150, 30), "0", 18, anchor=[1, 0.5]),
        text("Text_xiegang", 13, (155, 30), "/", 18),
        text("Text_mubiao", 10, (160, 30), "0", 18, anchor=[0, 0.5]),
        button("Button_qianwang", 11, (630, 47.5), m + "renwu_batton_qianwang.png", "前往", size=[100, 48]),
        button("Button_lingqu", 12, (630, 47.5), m + "renwu_batton_lingqu.png", "领取", size=[100, 48]),
    ], swallow=False)])

    # reward icon cells
    for suffix in ["", "2", "3", "4", "5"]:
        write_layout("res/Public interface/mission/wupin%s.csb" % suffix, "wupin%s" % suffix, [
            panel("Panel_1", 10, (0, 0), (80, 50), [
                # The picture stands at Panel_2's own x inside it: centred at 20, left of the sign.
                panel("Panel_2", 11, (10, 8), (40, 40), [], swallow=False),
                sprite("Sprite_1", 12, (36, 12), m + "renwu_image_cheng.png", anchor=[0.5, 0.5]),
                text("Text_1", 13, (44, 12), "1000", 18, anchor=[0, 0.5]),
            ], swallow=False)])

    # mail
    children = [node("ScrollView", "ScrollView_1", 2, (40, 20), size=[680, 450], bounce=True),
                button("Button_yijian", 5, (660, 490), BTN, "一键领取")]
    children += tabs([("Button_haoyou", "Sprite_haoyou_xz", "好友邮件"), ("Button_guanfang", "Sprite_guanfang_xz", "官方邮件")],
                     y=490, x0=130)
    children += [sprite("Sprite_haoyou_biaoji", 40, (200, 505), "res/Mail/mail_image_biaoji.png", visible=False),
                 sprite("Sprite_guanfang_biaoji", 41, (370, 505), "res/Mail/mail_image_biaoji.png", visible=False)]
    write_layout("res/Mail/Mail.csb", "Mail", main_panel(children))
    write_layout("res/Mail/Node friend.csb", "MailFriend", [panel("Panel_1", 1, (0, 0), (680, 85), [
        sprite("Sprite_bg", 2, (340, 42.5), ROW, anchor=[0.5, 0.5]),
        sprite("Sprite_touxiang", 3, (50, 42.5), HEAD, anchor=[0.5, 0.5]),
        text("Text_name", 4, (110, 55), "", 22, anchor=[0, 0.5], maxWidth=430),
        text("Text_dec", 5, (110, 25), "赠送给你1点体力", 18, anchor=[0, 0.5]),
        button("Button_lingqu", 6, (610, 42.5), BTN, "领取", swallow=False),
    ], swallow=False)])
    write_layout("res/Mail/Node official1.csb", "MailOfficial", [panel("Panel_1", 1, (0, 0), (680, 85), [
        sprite("Sprite_bg", 2, (340, 42.5), ROW, anchor=[0.5, 0.5]),
        text("Text_title", 3, (30, 55), "官方奖励", 22, anchor=[0, 0.5]),
        text("Text_rank", 4, (30, 25), "", 18, anchor=[0, 0.5]),
        panel("Panel_jiangli", 5, (300, 15), (80, 50), [], swallow=False),
        button("Button_lingqu", 6, (610, 42.5), BTN, "领取", swallow=False),
    ], swallow=False)])

    # friends
    children = [node("ScrollView", "ScrollView_1", 2, (40, 20), size=[680, 400], bounce=True),
                sprite("Sprite_shuru", 3, (500, 440), IMG + "Public interface/jiemian_image_shurukuang.png",
                       anchor=[0.5, 0.5]),
                node("TextField", "TextField_1", 4, (500, 440), size=[250, 40], placeholder="输入玩家ID",
                     fontSize=22, maxLength=0),
                button("Button_sousuo", 5, (690, 440), BTN, "搜索"),
                text("Text_id", 6, (40, 440), "", 22, anchor=[0, 0.5])]
    children += tabs([("Button_haoyou", "Sprite_haoyou_xz", "我的好友"), ("Button_tuijian", "Sprite_tuijian_xz", "推荐好友"),
                      ("Button_shenqing", "Sprite_shenqing_xz", "好友申请")], y=490, x0=130)
    children.append(sprite("Sprite_tanhao", 40, (540, 510), IMG + "Public interface/jiemian_image_tanhao.png",
                           visible=False))
    write_layout("res/Friedns/friends.csb", "friends", main_panel(children))

    def friend_row(path, name, extra, buttons):
        write_layout(path, name, [panel("Panel_1", 1, (0, 0), (680, 85), [
            sprite("Sprite_bg", 2, (340, 42.5), ROW, anchor=[0.5, 0.5]),
            panel("Panel_info", 3, (0, 0), (440, 85), [], touchEnabled=True, swallow=False),
            sprite("Sprite_touxiang", 4, (50, 42.5), HEAD, anchor=[0.5, 0.5]),
            text("Text_name", 5, (100, 60), "", 22, anchor=[0, 0.5], maxWidth=440),
            text("Text_score", 6, (100, 25), "0", 18, anchor=[0, 0.5], maxWidth=150),
        ] + extra + buttons, swallow=False)])
    levels = [text("Text_actor", 7, (260, 25), "0", 18, anchor=[0, 0.5], maxWidth=90),
              text("Text_pet", 8, (360, 25), "0", 18, anchor=[0, 0.5], maxWidth=180)]
    friend_row("res/Friedns/add friends.csb", "addFriends", levels,
               [button("Button_add", 9, (610, 42.5), BTN, "添加", swallow=False)])
    friend_row("res/Friedns/confrim friends1.csb", "confrimFriends", [],
               [button("Button_tongyi", 9, (520, 42.5), BTN, "同意", swallow=False),
                button("Button_jujue", 10, (630, 42.5), BTN, "拒绝", swallow=False)])
    friend_row("res/Friedns/my friends1.csb", "myFriends", levels + [
        panel("Panel_lengque", 11, (560, 20), (110, 45), [text("Text_time", 12, (55, 22), "0", 18, anchor=[0.5, 0.5])],
              visible=False, swallow=False)],
               [button("Button_zengsong", 9, (610, 42.5), BTN, "赠送", swallow=False)])
    card = [panel("Panel_1", 1, (230, 120), (500, 400), [
        sprite("Sprite_di", 2, (250, 200), IMG + "xkq_qiandao/meiri_image_di.png", anchor=[0.5, 0.5], scale=[0.61, 0.95]),
        panel("Panel_xiang", 3, (20, 150), (200, 200), []),
        sprite("Sprite_touxiang", 4, (270, 330), HEAD, anchor=[0.5, 0.5]),
        text("Text_name", 5, (320, 345), "", 22, anchor=[0, 0.5], maxWidth=170),
        text("Text_level", 6, (320, 310), "0", 18, anchor=[0, 0.5]),
    ] + [text(n, 7 + i, (250, 270 - 30 * i), "0", 18, anchor=[0, 0.5]) for i, n in enumerate(
        ["Text_power", "Text_length", "Text_actor", "Text_pet", "Text_score", "Text_mission", "Text_stars"])] + [
        button("Button_add", 20, (120, 50), BTN, "加为好友"),
        button("Button_delete", 21, (250, 50), BTN, "删除好友"),
        button("Button_back", 22, (380, 50), BTN, "返回"),
    ])]
    write_layout("res/Friedns/xinxi.csb", "xinxi", card)

    # leaderboards
    children = [node("ScrollView", "ScrollView_1", 2, (30, 80), size=[700, 360], bounce=True),
                text("Text_daojishi1", 5, (620, 490), "", 18), text("Text_daojishi2", 6, (620, 490), "", 18, visible=False),
                text("Text_paiming", 7, (40, 45), "", 22, anchor=[0, 0.5]),
                text("Text_wujiangli", 8, (300, 45), "暂无排名奖励", 20, anchor=[0, 0.5], visible=False),
                panel("Panel_jiangli", 9, (260, 25), (320, 40), [
                    text("Text_gold", 10, (20, 20), "0", 18, anchor=[0, 0.5]),
                    text("Text_zuanshi", 11, (120, 20), "0", 18, anchor=[0, 0.5]),
                    text("Text_jifen", 12, (220, 20), "0", 18, anchor=[0, 0.5])], visible=False),
                button("Button_jiangli", 13, (680, 45), BTN, "奖励")]
    children += tabs([("Button_wujin", "Sprite_wujin_xz", "无尽排行"), ("Button_maoxian", "Sprite_maoxian_xz", "冒险排行")],
                     y=490, x0=130)
    write_layout("res/paihangbang/paihangbang.csb", "paihangbang", main_panel(children))
    p = IMG + "paihangbang/"

    def rank_row(path, name, extra):
        write_layout(path, name, [panel("Panel_1", 1, (0, 0), (690, 85), [
            sprite("Sprite_bg", 2, (345, 42.5), ROW, anchor=[0.5, 0.5], scale=[1.01, 1]),
            text("Text_paiming", 3, (45, 42.5), "0", 22),
            sprite("Sprite_huangguan1", 4, (45, 42.5), p + "paihang_image_jin.png", anchor=[0.5, 0.5]),
            sprite("Sprite_huangguan2", 5, (45, 42.5), p + "paihang_image_yin.png", anchor=[0.5, 0.5]),
            sprite("Sprite_huangguan3", 6, (45, 42.5), p + "paihang_image_tong.png", anchor=[0.5, 0.5]),
            sprite("Sprite_touxiang", 7, (120, 42.5), HEAD, anchor=[0.5, 0.5]),
            text("Text_name", 8, (170, 55), "", 22, anchor=[0, 0.5], maxWidth=220),
            text("Text_score", 9, (170, 25), "0", 18, anchor=[0, 0.5], maxWidth=220),
            text("Text_actor", 10, (400, 42.5), "0", 18, anchor=[0, 0.5], maxWidth=70),
            text("Text_pet", 11, (480, 42.5), "0", 18, anchor=[0, 0.5], maxWidth=90),
        ] + extra, swallow=False)])
    rank_row("res/paihangbang/paihangbang node.csb", "paihangCell", [])
    rank_row("res/paihangbang/M paihangbang node.csb", "MpaihangCell", [
        text("Text_stars", 12, (580, 42.5), "0", 18), text("Text_mission", 13, (650, 42.5), "0", 18)])
    # Column heads over the six rows, which end above the back button.
    lines = [text("Text_head%d" % k, 80 + k, (x, 325), head, 20, anchor=[0, 0.5], color=[255, 220, 90])
             for k, (x, head) in enumerate([(40, "名次"), (200, "金币"), (300, "钻石"), (400, "积分")], 1)]
    for i in range(1, 7):
        y = 325 - 43 * i
        lines += [text("Text_paiming%d" % i, 10 * i, (40, y), "", 20, anchor=[0, 0.5]),
                  text("Text_gold%d" % i, 10 * i + 1, (200, y), "0", 20, anchor=[0, 0.5]),
                  text("Text_zuanshi%d" % i, 10 * i + 2, (300, y), "0", 20, anchor=[0, 0.5]),
                  text("Text_jifen%d" % i, 10 * i + 3, (400, y), "0", 20, anchor=[0, 0.5])]
    write_layout("res/paihangbang/jiangli.csb", "jiangli", [panel("Panel_1", 1, (230, 120), (500, 400), [
        sprite("Sprite_di", 2, (250, 200), IMG + "xkq_qiandao/meiri_image_di.png", anchor=[0.5, 0.5], scale=[0.61, 0.95]),
        text("Text_title", 3, (250, 370), "排名奖励", 24)] + lines + [
        button("Button_back", 90, (250, 26), BTN, "返回")])])

    # sign-in
    q = IMG + "xkq_qiandao/"
    # Each day's box: its name on top, the day picture, then one line per reward (filled by the
    # popup from the day's design row); the marker "今日" goes over the day to claim.
    days = [sprite("Sprite_di", 2, (410, 210), q + "meiri_image_di.png", anchor=[0.5, 0.5]),
            text("Text_title", 3, (410, 392), "七日签到", 28)]
    for d in range(1, 8):
        x = 60 + 115 * (d - 1)
        days.append(sprite("Sprite_kuang%d" % d, 10 + d, (x, 225), q + "meiri_image_kuang.png", anchor=[0.5, 0.5],
                           scale=[1, 2.1]))
        days.append(sprite("Sprite_day%d" % d, 20 + d, (x, 288), q + "meiri_image_tian.png", anchor=[0.5, 0.5]))
        days.append(text("Text_day%d" % d, 30 + d, (x, 340), "第%d天" % d, 18))
        days.append(text("Text_reward%d" % d, 50 + d, (x, 190), "", 15))
    days.append(text("Text_today", 60, (60, 364), "今日", 18, color=[255, 220, 90], visible=False))
    days.append(button("Button_ok", 40, (410, 60), BTN, "签到"))
    write_layout("res/xkq_Resource/xkq_csb/xkq_qiandao/Login rewards.csb", "LoginRewards",
                 [panel("Panel_1", 1, (480, 320), (820, 420), days, anchor=[0.5, 0.5])])
    write_layout("res/Login rewards/jiangliwupin.csb", "jiangliwupin", [panel("Panel_1", 1, (480, 320), (760, 360), [
        # The frame holds the title, the floors and the button.
        sprite("Sprite_di", 7, (380, 180), q + "meiri_image_di.png", anchor=[0.5, 0.5], scale=[0.96, 0.92]),
        text("Text_title", 2, (380, 320), "恭喜获得", 26),
        sprite("Sprite_dizuo_xiao", 3, (380, 180), q + "huode_image_dizuo_xiao.png", anchor=[0.5, 0.5]),
        sprite("Sprite_dizuo_da", 4, (380, 180), q + "huode_image_dizuo_da.png", anchor=[0.5, 0.5]),
        panel("Panel_cell", 5, (0, 0), (760, 360), [], swallow=False),
        button("Button_ok", 6, (380, 50), BTN, "确定"),
    ], anchor=[0.5, 0.5], touchEnabled=True)])
    write_layout("res/xkq_Resource/xkq_csb/xkq_qiandao/xkq_getGift.csb", "xkq_getGift", [
        panel("Panel_1", 1, (480, 320), (480, 380), [
            sprite("Sprite_xiao", 2, (240, 190), q + "huode_image_xiao.png", anchor=[0.5, 0.5]),
            sprite("Sprite_da", 3, (240, 190), q + "huode_image_da.png", anchor=[0.5, 0.5]),
            panel("Panel_gift", 4, (0, 0), (480, 380), [], swallow=False),
            text("Text_title", 5, (240, 300), "获得奖励", 26),
            button("Button_ok", 6, (240, 80), BTN, "确定"),
        ], anchor=[0.5, 0.5], touchEnabled=True)])
    write_layout("res/Login rewards/Nodejingli.csb", "Nodejingli", [panel("Panel_1", 1, (-43, -43), (86, 86), [
        sprite("Sprite_kuang", 2, (43, 43), q + "huode_image_wupinkuang.png", anchor=[0.5, 0.5]),
        sprite("Sprite_jinbi", 3, (43, 50), IMG + "Public interface/mainmeun/zhujiemian_image_jinbi.png",
               anchor=[0.5, 0.5], visible=False),
        sprite("Sprite_zuanshi", 4, (43, 50), IMG + "Public interface/mainmeun/zhujiemian_image_zuanshi.png",
               anchor=[0.5, 0.5], visible=False),
        text("Text_num", 5, (43, 12), "", 18),
    ], swallow=False)])


# Digit atlases: path: (glyph width, height, colour); glyphs "0" to "9".
DIGIT_ATLASES = {
    IMG + "mission/renwu_num_jiangli.png": (15, 26, [250, 230, 150]),
    IMG + "paihangbang/jiesuan_num_qian.png": (15, 22, [250, 240, 200]),
}


def times_sign(path, size):
    """The "×" before a reward's amount: two white strokes on a clear ground."""
    r, g, b = 240, 240, 240

    def pixel(x, y):
        on = abs(x - y) <= 1 or abs(x + y - (size - 1)) <= 1
        return bytes((r, g, b, 255 if on else 0))
    rows = b"".join(b"\x00" + b"".join(pixel(x, y) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    for path, (w, h, colour) in {**IMAGES, **FLAT_IMAGES}.items():
        png(path, w, h, colour)
    times_sign(IMG + "mission/renwu_image_cheng.png", 10)
    for path, (glyph, height, colour) in DIGIT_ATLASES.items():
        digit_atlas(path, "0123456789", glyph, height, colour)
    screens()


if __name__ == "__main__":
    main()
