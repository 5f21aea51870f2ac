#!/usr/bin/env python3
"""Writes the stage layouts of the battle: the teaching stage, the six endless combat stages,
the four endless reward stages and one layout per adventure level (named by the "layout" field
of res/DesignDatas/mission.json).

Every layout holds one panel "Panel_1" as long as the stage; its children are placeholders named
label_kind_row_move_bullet (kind 1 monster, 3 gold coin, 4 small boss, 5 big boss). Combat
stages scroll at 150 px/s, so a panel of 9000 to 15000 px plays for one to two minutes: monster
waves, a small boss half-way and a big boss at the end. Run from the repository root."""
import json
import os
import random

SCREEN_W, SCREEN_H = 960, 640
MONSTER_SIZE, SMALL_BOSS_SIZE, BIG_BOSS_SIZE, COIN_SIZE = 100, 260, 320, 40
MONSTER_ROWS = 320
SMALL_BOSS_ROWS, BIG_BOSS_ROWS = 9, 8
COIN_IMAGE = "res/jiangliguanqia/jinbi{}.png"


def placeholder(name, x, y, size):
    return {"kind": "Node", "name": name, "position": [round(x, 1), round(y, 1)],
            "size": [size, size], "anchor": [0.5, 0.5]}


def coin(name, x, y, row):
    return {"kind": "Sprite", "name": name, "position": [round(x, 1), round(y, 1)],
            "image": COIN_IMAGE.format(row)}


def layout(width, panel_tag, children):
    return {"format": "morv-layout", "version": 1,
            "root": {"kind": "Node", "name": "Layer", "size": [SCREEN_W, SCREEN_H], "children": [
                {"kind": "Panel", "name": "Panel_1", "tag": panel_tag, "position": [0, 0],
                 "size": [width, SCREEN_H], "children": children}]}}


def combat_stage(rng, width, tier, small_row, big_row, first_wave=1400, gap=650):
    """Waves of one movement pattern each, a small boss half-way and a big boss at the end."""
    children = []
    row_base = (tier % 4) * 80
    label = 0
    small_x = width // 2
    x = first_wave
    while x < width - 2600:
        if abs(x - small_x) < gap:
            x = small_x + gap
            continue
        move = rng.randint(1, 16)
        bullet = rng.randint(1, 61)
        count = rng.randint(3, 5)
        ys = sorted(rng.sample(range(110, SCREEN_H - 110, 40), count))
        for i, y in enumerate(ys):
            row = row_base + rng.randint(1, 20 + tier * 15)
            label += 1
            children.append(placeholder(f"m{label}_1_{min(row, MONSTER_ROWS)}_{move}_{bullet}",
                                        x + i * 70, y, MONSTER_SIZE))
        x += gap + rng.randint(-100, 150)
    children.append(placeholder(f"sb_4_{small_row}_15_{rng.randint(30, 45)}", small_x, SCREEN_H / 2,
                                SMALL_BOSS_SIZE))
    children.append(placeholder(f"bb_5_{big_row}_1_{rng.randint(50, 61)}", width - 800, SCREEN_H / 2,
                                BIG_BOSS_SIZE))
    children.sort(key=lambda c: c["position"][0])
    return children


def reward_stage(rng, width):
    """Lines and waves of coins with a few medals; the last 2500 px stay empty for the slow-down."""
    children = []
    label = 0
    x = 1200
    while x < width - 2500:
        shape = rng.choice(["line", "wave", "block"])
        row = rng.randint(1, 4)
        base_y = rng.randint(160, SCREEN_H - 160)
        for i in range(12):
            if shape == "line":
                y = base_y
            elif shape == "wave":
                y = base_y + 90 * ((i % 6) - 2.5) / 2.5 * (1 if (i // 6) % 2 == 0 else -1)
            else:
                y = base_y + ((i % 3) - 1) * 50
            label += 1
            kind_row = 5 if rng.random() < 0.03 else row
            children.append(coin(f"c{label}_3_{kind_row}_0_0", x + (i if shape != "block" else i // 3) * 60,
                                 max(60, min(SCREEN_H - 60, y)), kind_row))
        x += 900 + rng.randint(0, 400)
    return children


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    rng = random.Random(20240611)
    # The teaching stage: short, weak monsters, the first small and big boss.
    write("res/jiaoxueguanqia/jiaoxueguanqia.csb",
          layout(7000, 0, combat_stage(rng, 7000, 0, 1, 1, first_wave=1200, gap=800)))
    for n in range(1, 7):
        width = 11000 + n * 700
        write(f"res/wujinmoshi/awujin{n}.csb",
              layout(width, 0, combat_stage(rng, width, n - 1, min(n, SMALL_BOSS_ROWS), min(n, BIG_BOSS_ROWS))))
    for n in range(1, 5):
        width = 18000 + n * 1500
        write(f"res/jiangliguanqia/1jiangli{n}.csb", layout(width, 684, reward_stage(rng, width)))
    with open("res/DesignDatas/mission.json", encoding="utf-8") as src:
        missions = json.load(src)
    for mission in missions:
        level = int(mission["id"])
        width = 9000 + level * 150
        small = (level - 1) % SMALL_BOSS_ROWS + 1
        big = (level - 1) % BIG_BOSS_ROWS + 1
        write(f"res/juqingmoshi/{mission['layout']}.csb",
              layout(width, 0, combat_stage(rng, width, (level - 1) // 8, small, big)))


if __name__ == "__main__":
    main()
