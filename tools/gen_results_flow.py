#!/usr/bin/env python3
"""Writes the layouts of the pause menus, the settings popup, the exit confirmation, the clear
banners, the defeat screen and the stamina widget, and the three clear effects the banners
play. Their images are listed in tools/art/results_flow.txt; the banners' digits use the
settlement digit atlas that tools/gen_battle_hud.py writes.
Run from the repository root: python3 tools/gen_results_flow.py"""
import json
import os

ART = "res/Pause/"
SET = "res/shezhi/"
WIN = "res/tongguan/"
LOSE = "res/shibai/"
DIGITS = "res/Image resources/Racing modes and settlement/jiesuan_num_jinbi.png"
STAR = "res/xkq_Resource/xkq_star/star.png"
EFFECTS = "res/tongguanjiangli/"


def write_layout(path, children):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"format": "morv-layout", "version": 1,
                   "root": {"kind": "Node", "name": "Layer", "size": [960, 640], "children": children}},
                  f, ensure_ascii=False, indent=1)
        f.write("\n")


def panel(children, tag, size=(960, 640), **extra):
    node = {"kind": "Panel", "name": "Panel_1", "tag": tag, "size": list(size), "children": children}
    node.update(extra)
    return node


def image(name, tag, x, y, path, **extra):
    node = {"kind": "ImageView", "name": name, "tag": tag, "position": [x, y], "image": path}
    node.update(extra)
    return node


def mark(name, tag, x, y, path, **extra):
    # Marks are image widgets, so that the widget search of the windows finds them by name.
    node = {"kind": "ImageView", "name": name, "tag": tag, "position": [x, y], "image": path}
    node.update(extra)
    return node


def button(name, tag, x, y, title, normal=ART + "anniu.png"):
    return {"kind": "Button", "name": name, "tag": tag, "position": [x, y], "normal": normal,
            "text": title, "fontSize": 24}


def text(name, tag, x, y, value, size=22):
    return {"kind": "Text", "name": name, "tag": tag, "position": [x, y], "text": value, "fontSize": size}


def switch(prefix, tag, x, y, label):
    # The track, the green "on" panel over it and the knob at its on place (the right end).
    return [text("Text_" + prefix, tag, x - 140, y, label),
            image("Image_" + prefix + "Track", tag + 1, x, y, ART + "kaiguan_di.png"),
            {"kind": "Panel", "name": "Panel_" + prefix + "On", "tag": tag + 2, "position": [x - 60, y - 22],
             "size": [120, 44], "backgroundColor": [60, 180, 90], "backgroundOpacity": 255},
            {"kind": "Button", "name": "Button_" + prefix, "tag": tag + 3, "position": [x + 32, y],
             "normal": ART + "kaiguan_anniu.png"}]


def pause_layouts():
    common = [image("Image_bg", 11, 480, 320, ART + "zanting_di.png"),
              text("Text_title", 24, 480, 510, "暂停", 32)]
    common += switch("music", 12, 560, 440, "音乐")
    common += switch("effect", 16, 560, 380, "音效")
    buttons = [button("Button_continue", 21, 480, 290, "继续游戏"),
               button("Button_restart", 22, 480, 215, "重新开始"),
               button("Button_leave", 23, 480, 140, "返回主菜单")]
    write_layout("res/Pause/Pause endless mode.csb", [panel(common + buttons, 10)])
    stars = []
    for i in range(1, 4):
        y = 330 - (i - 1) * 40
        stars += [mark("Sprite_starBg%d" % i, 30 + i, 700, y, ART + "xingxing_di.png"),
                  mark("start%d" % i, 33 + i, 700, y, STAR),
                  text("Text_star%d" % i, 36 + i, 560, y, "", 18)]
    buttons = [button("Button_continue", 21, 330, 290, "继续游戏"),
               button("Button_restart", 22, 330, 215, "重新开始"),
               button("Button_leave", 23, 330, 140, "返回地图")]
    write_layout("res/Pause/Pause adventure.csb", [panel(common + buttons + stars, 10)])


def settings_layouts():
    children = [image("Image_bg", 41, 480, 320, SET + "shezhi_di.png"),
                text("Text_title", 62, 480, 520, "设置", 32)]
    children += switch("music", 42, 560, 450, "音乐")
    children += switch("effect", 46, 560, 390, "音效")
    children += switch("shake", 50, 560, 330, "震屏")
    children += [text("Text_quality", 54, 420, 260, "画质"),
                 button("Button_quality1", 55, 560, 260, "流畅"),
                 button("Button_quality2", 56, 560, 260, "高清"),
                 image("Image_quality1", 57, 690, 260, SET + "gou.png"),
                 image("Image_quality2", 58, 690, 260, SET + "gou.png", visible=False),
                 button("Button_about", 59, 370, 150, "关于"),
                 button("Button_exit", 60, 590, 150, "退出游戏", ART + "anniu_huang.png"),
                 button("Button_back", 61, 760, 540, "", SET + "anniu_guanbi.png")]
    write_layout("res/Set up/set up.csb", [panel(children, 40)])
    confirm = [image("Image_bg", 71, 240, 140, SET + "tuichu_di.png"),
               text("Text_1", 72, 240, 170, "确定要退出游戏吗？", 24),
               button("Button_confirm", 73, 130, 70, "确定", ART + "anniu_huang.png"),
               button("Button_cancel", 74, 350, 70, "取消")]
    write_layout("res/Public interface/tui chu you xi/tuichuyouxi.csb", [panel(confirm, 70, (480, 280))])


def atlas(name, tag, x, y, value):
    return {"kind": "TextAtlas", "name": name, "tag": tag, "position": [x, y], "text": value,
            "image": DIGITS, "glyphWidth": 244 / 11, "glyphHeight": 36, "startChar": "0"}


def banner_layouts():
    pieces = [image("Image_floor", 81, 480, 330, WIN + "dizuo.png"),
              image("Image_ribbon", 82, 480, 440, WIN + "piaodai.png"),
              image("Image_title", 83, 430, 360, WIN + "biaoti.png")]
    marks = [mark("a", 91, 480, 230, WIN + "pingji_a.png"), mark("b", 92, 480, 230, WIN + "pingji_b.png"),
             mark("s", 93, 480, 230, WIN + "pingji_s.png"),
             mark("s2_1", 94, 440, 230, WIN + "pingji_s.png"), mark("s2_2", 95, 520, 230, WIN + "pingji_s.png"),
             mark("s3_1", 96, 400, 230, WIN + "pingji_s.png"), mark("s3_2", 97, 480, 230, WIN + "pingji_s.png"),
             mark("s3_3", 98, 560, 230, WIN + "pingji_s.png")]
    endless = pieces + [atlas("AtlasLabel_stage", 84, 580, 360, "1"),
                        atlas("AtlasLabel_score", 85, 480, 290, "0")] + marks
    write_layout("res/Public interface/battle win/battle win.csb",
                 [panel(endless, 80, anchor=[0.5, 0.5], position=[480, 320])])
    adventure = pieces + [atlas("AtlasLabel_stage", 84, 580, 360, "1"),
                          image("Image_mark", 99, 480, 250, WIN + "wancheng.png")]
    write_layout("res/Public interface/battle win/battle win Maoxian.csb",
                 [panel(adventure, 80, anchor=[0.5, 0.5], position=[480, 320])])


def defeat_layout():
    children = [image("Image_bg", 101, 480, 330, LOSE + "shibai_di.png"),
                text("Text_title", 108, 480, 520, "挑战失败", 34),
                text("Text_1", 102, 480, 450, "提升实力再来挑战吧！", 26),
                button("Button_hero", 103, 280, 330, "主角升级", LOSE + "anniu.png"),
                button("Button_pet", 104, 480, 330, "宠物升级", LOSE + "anniu.png"),
                button("Button_equip", 105, 680, 330, "装备强化", LOSE + "anniu.png"),
                button("Button_return", 106, 360, 180, "返回地图", LOSE + "anniu.png"),
                button("Button_retry", 107, 600, 180, "重新挑战", ART + "anniu_huang.png")]
    write_layout("res/Racing modes and settlement/lose M.csb", [panel(children, 100, swallow=False)])


def stamina_layout():
    children = [image("Image_tili%d" % i, 110 + i, 20 + (i - 1) * 28, 40, "res/tili/tili_dian.png")
                for i in range(1, 6)]
    children.append(text("Text_time", 116, 80, 12, "", 16))
    write_layout("res/Public interface/mainmeun/tili.csb", [panel(children, 110, (160, 60))])


def effect(name, colour):
    # A burst of light: a ring that grows and fades once.
    body = {"name": "body", "x": 0, "y": 0,
            "display": {"width": 360, "height": 360, "color": colour, "opacity": 200}}
    keys = [{"frame": 0, "scaleX": 0.2, "scaleY": 0.2, "opacity": 220},
            {"frame": 20, "scaleX": 1, "scaleY": 1, "opacity": 160},
            {"frame": 40, "scaleX": 1.3, "scaleY": 1.3, "opacity": 0}]
    return {"format": "armature", "version": 1, "frameRate": 60, "generator": "gen_results_flow",
            "armatures": {name: {"bones": [body], "animations": [
                {"name": "Animation1", "length": 40, "loop": False, "frames": {"body": keys}}]}}}


def effects():
    os.makedirs(EFFECTS, exist_ok=True)
    for name, colour in (("tongguanjiangli", [255, 230, 120]), ("tongguanjiangli2", [255, 200, 80]),
                         ("tongguanjiangli3", [255, 255, 200])):
        with open(EFFECTS + name + ".ExportJson", "w", encoding="utf-8") as f:
            json.dump(effect(name, colour), f, ensure_ascii=False, indent=1)
            f.write("\n")


def main():
    pause_layouts()
    settings_layouts()
    banner_layouts()
    defeat_layout()
    stamina_layout()
    effects()
    print("result and flow layouts and effects written")


if __name__ == "__main__":
    main()
