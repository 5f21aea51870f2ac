#!/usr/bin/env python3
"""Writes the small stand-in skeletal animation files that the loading screen and the guide
load: one file per stem, res/ziyuan/<stem>.ExportJson, holding one armature named after the
file. A file that another tool wrote (one without this tool's mark) is left as it is.
Run from the repository root: python3 tools/gen_loading_animations.py"""
import json
import os
import sys

HUB = [
    "jm_zhujuechongwu/jm_zhujuechongwu", "zuanshi/zuanshi", "jinbi/jinbi", "renwuwancheng/renwuwancheng",
    "qiangkoupenshe_lan/qiangkoupenshe", "ZJ_donghua/ZJ_donghua", "SC_BJ_xuanzhuangguang/SC_BJ_xuanzhuangguang",
    "SC_anniu_sg/SC_anniu_sg", "SJ_jm_sg/SJ_jm_sg", "zhujuechongci2/zhujuechongci2", "jm_zhujue/jm_zhujue",
    "bosslaixi/bosslaixi", "jiguang/jiguang", "jiguang/jiguangchixu", "guanqiadi/guanqiadi", "jiguang/dianci",
    "jiguang/paoshen", "jiguang/shanguang", "jiguang/jiguangshousuo", "zhujuechongci3/zhujuechongci3",
    "renwushuxinganniu/renwushuxinganniu",
]
BATTLE = [
    "qiangkoupenshe_lan/qiangkoupenshe", "BOSSsiwang/BOSSsiwang", "guaiwushouchuang/guaiwushouchuang",
    "siwangbaozha/siwangbaozha", "chijinbi/chijinbi", "guanqiadi/guanqiadi", "zhujuechongci2/zhujuechongci2",
    "bosslaixi/bosslaixi", "jiguang/jiguang", "jiguang/jiguangchixu", "jiguang/dianci", "jiguang/paoshen",
    "jiguang/shanguang", "jiguang/jiguangshousuo", "DJ_qipao/DJ_qipao", "dierbufen/dierbufen",
    "disanbufen/disanbufen", "diyibufen/diyibufen", "diyibufenguang/diyibufenguang", "disibufen/disibufen",
    "xkq_hudun/hudunxin", "SC_BJ_xuanzhuangguang/SC_BJ_xuanzhuangguang", "zhujuechongci3/zhujuechongci3",
    "jinenglengque/jinenglengque", "wuqishengji/wuqishengji", "citie1/citie1",
    "jinengfangsheguang/jinengfangsheguang", "baozou/baozou", "chuansongmen/chuansongmen",
]
MONSTERS = [
    "boss1/boss1", "boss2/boss2", "boss3/boss3", "boss5/boss5", "zhuqingting/zhuqingting",
    "naizuiguai/naizuiguai", "yanjingguai/yanjingguai", "santi/santi", "wanxingren/wanxingren",
    "GW_miku1/GW_miku1", "GW_miku2/GW_miku2", "GW_miku3/GW_miku3", "xiaoboss1/xiaoboss1",
    "xiaoboss2/xiaoboss2", "xiaoboss3/xiaoboss3", "ZJ_donghua/ZJ_donghua", "jm_zhujue/jm_zhujue",
    "zd_zhujue2/zd_zhujue2",
]
SCREENS = [
    "jm_chongwu/jm_chongwu",
    "kaichangdonghua/kaichangdonghua",
    "newbieguide/yingdaoshanguang/yingdaoshanguang",
]

# Frame events the game listens for, by armature: {armature: (animation, frame, event)}.
EVENTS = {
    "shanguang": [("Animation1", 10, "Action1")],
    "disibufen": [("disibufen", 20, "Actionl"), ("Animation1", 20, "Actionl")],
}

# The opening film lasts about 9.3 s and plays once.
FILM = "kaichangdonghua"
FILM_RATE = 30
FILM_FRAMES = 279

MARK = "gen_loading_animations"


def colour(name):
    h = sum(ord(c) * (i + 1) for i, c in enumerate(name))
    return [60 + h % 180, 60 + (h // 7) % 180, 60 + (h // 49) % 180]


def animation(name, length, loop, events):
    anim = {
        "name": name,
        "length": length,
        "loop": loop,
        "frames": {"body": [{"frame": 0, "scaleX": 1, "scaleY": 1},
                            {"frame": length / 2, "scaleX": 1.1, "scaleY": 1.1},
                            {"frame": length, "scaleX": 1, "scaleY": 1}]},
    }
    if events:
        anim["events"] = [{"frame": frame, "name": event, "bone": "body"} for frame, event in events]
    return anim


def armature_file(name):
    film = name == FILM
    rate = FILM_RATE if film else 60
    length = FILM_FRAMES if film else 30
    size = [960, 640] if film else [80, 80]
    events = EVENTS.get(name, [])
    anims = []
    for anim_name in [name, "Animation1"]:
        own = [(frame, event) for a, frame, event in events if a == anim_name]
        anims.append(animation(anim_name, length, not film, own))
    return {
        "format": "armature",
        "version": 1,
        "generator": MARK,
        "frameRate": rate,
        "armatures": {
            name: {
                "bones": [{"name": "body", "display": {"width": size[0], "height": size[1], "color": colour(name)}}],
                "animations": anims,
            }
        },
    }


def ours_or_missing(path):
    if not os.path.exists(path):
        return True
    try:
        with open(path, encoding="utf-8") as existing:
            return json.load(existing).get("generator") == MARK
    except (OSError, ValueError, AttributeError):
        return False


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    stems = []
    for stem in HUB + BATTLE + MONSTERS + SCREENS:
        if stem not in stems:
            stems.append(stem)
    written = 0
    for stem in stems:
        path = os.path.join(root, "res", "ziyuan", stem + ".ExportJson")
        if not ours_or_missing(path):
            continue
        written += 1
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            json.dump(armature_file(stem.split("/")[-1]), out, ensure_ascii=False, indent=1)
            out.write("\n")
    print(f"{written} animation files written, {len(stems) - written} left to other tools")


if __name__ == "__main__":
    main()
