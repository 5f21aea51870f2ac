"""Writes the design tables under res/ (run from anywhere: python3 tools/gen_design_tables.py)."""
import json, os
R = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
def dump(rel, rows):
    p = os.path.join(R, rel); os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in rows) + "\n]\n")

# ---- power-up items (map-node kind 2) ----
dump("DesignDatas/item.json", [
 {"id":1,"name":"冲刺","dec":"拾取后高速冲刺，冲撞沿途敌机","itemtime":2},
 {"id":2,"name":"修复","dec":"立即恢复20%生命","itemtime":3},
 {"id":3,"name":"火力强化","dec":"主炮火力提升一级","itemtime":10},
 {"id":4,"name":"技能充能","dec":"激光技能立即就绪","itemtime":3},
 {"id":5,"name":"磁铁","dec":"一段时间内自动吸取水晶和勋章","itemtime":8},
 {"id":6,"name":"护盾","dec":"一段时间内撞毁接触到的敌机和子弹","itemtime":6}])

# ---- coin kinds of the reward stages (map-node kind 3); row 5 is the medal ----
dump("DesignDatas/gold.json", [
 {"id":1,"name":"铜币"},{"id":2,"name":"银币"},{"id":3,"name":"金币"},{"id":4,"name":"大金币"},{"id":5,"name":"勋章"}])

# ---- drop groups ----
drops = [
 (60,20,20,"1","2",1,3),(60,20,20,"1|2","2|1",1,2),(50,25,25,"1","3",1,5),(60,20,20,"1|2","3|1",1,1),
 (70,20,10,"1","2",1,6),(60,25,15,"1|2","2|1",1,4),(80,20,0,"1","3",1,0),(50,30,20,"1|2","2|2",1,3),
 (50,30,20,"1|2","5|2",2,6),(50,30,20,"1|2","6|3",2,3),(50,30,20,"1|2","10|5",5,5),(50,30,20,"1|2","12|6",5,2)]
dump("DesignDatas/drop.json", [dict(id=i+1, diamond=d[0], badge=d[1], item=d[2], diamondType=d[3],
      diamondCount=d[4], badgeCount=d[5], itemId=d[6]) for i, d in enumerate(drops)])

# ---- monsters: four families of 80 rows, 20 tiers each ----
cn = {"wanxingren":"丸星人","yanjingguai":"眼睛怪","zhuqingting":"竹蜻蜓","naizuiguai":"奶嘴怪",
      "GW_miku1":"米酷甲","GW_miku2":"米酷乙","GW_miku3":"米酷丙","santi":"三体兽",
      "xiaoboss1":"裂空者","xiaoboss2":"铁壁者","xiaoboss3":"风暴者",
      "boss1":"虚空母舰","boss2":"熔岩巨像","boss3":"深渊之眼","boss5":"星核霸主"}
spd = {"wanxingren":1.0,"yanjingguai":0.9,"zhuqingting":1.3,"naizuiguai":0.8,"GW_miku1":1.1,"GW_miku2":1.2,"GW_miku3":1.0,"santi":0.7}
bands = [(["wanxingren","yanjingguai"],200),(["zhuqingting","naizuiguai"],300),
         (["GW_miku1","GW_miku2","GW_miku3"],400),(["santi"],600)]
mon = []
for b,(names,base) in enumerate(bands):
    for i in range(80):
        a = names[i % len(names)]; tier = i // 4
        hp = int(round(base*(1+0.25*tier)/10.0))*10
        mon.append(dict(id=len(mon)+1, name="%s·%d型" % (cn[a], tier+1), hp=hp, atk=10+3*tier+2*b,
                        speedCoefficient=round(spd[a]+0.05*(i % 4),2), animateName=a,
                        point=max(10, hp//10), dropgroupid=1+(i % 8)))
dump("DesignDatas/monster.json", mon)
little = []
for i in range(9):
    a = "xiaoboss%d" % (1 + i % 3)
    little.append(dict(id=i+1, name="%s·%d阶" % (cn[a], i//3+1), hp=6000+1000*i, atk=40+5*i,
                       speedCoefficient=0.8, animateName=a, point=500+100*i, dropgroupid=9+(i % 2)))
dump("DesignDatas/boss_little.json", little)
big = []
for i, a in enumerate(["boss1","boss2","boss3","boss5"]*2):
    big.append(dict(id=i+1, name="%s·%d阶" % (cn[a], i//4+1), hp=20000+5000*i, atk=80+10*i,
                    speedCoefficient=0.6, animateName=a, point=3000+500*i, dropgroupid=11+(i % 2)))
dump("DesignDatas/boss_big.json", big)

# ---- run items of the pre-battle shop ----
dump("DesignDatas/buyitem.json", [
 {"id":1,"name":"极限冲刺","dec":"无尽模式开局穿越传送门直达第7关，7天内有效","type":4,"data":8,"payType":2,"payValue":50,"iconname":"daoju_chongci1.png"},
 {"id":2,"name":"终极冲刺","dec":"坠毁后立即再冲刺5秒","type":1,"data":5,"payType":1,"payValue":800,"iconname":"daoju_chongci2.png"},
 {"id":3,"name":"狂热冲刺","dec":"开局冲刺1000米","type":2,"data":1000,"payType":1,"payValue":500,"iconname":"daoju_chongci3.png"},
 {"id":4,"name":"超能护罩","dec":"开局获得可抵挡3次攻击的护罩","type":5,"data":3,"payType":1,"payValue":600,"iconname":"daoju_hudun.png"}])

# ---- heroes and pets ----
dump("DesignDatas/actor.json", [
 {"id":1,"name":"银翼号","desc":"联盟最早服役的主力战机，攻守均衡","skill_name":"歼星激光","skill_desc":"发射贯穿全屏的激光，摧毁沿途敌机",
  "hp_lv1":160,"atk_lv1":150,"atk_speed_lv1":160,"addatk":12,"addhp":15,"gold_base":200,"gold_param":100,"max_lv":60},
 {"id":2,"name":"赤焰号","desc":"重装战机，机体坚固，火力稍弱","skill_name":"烈焰风暴","skill_desc":"释放烈焰激光，灼烧前方敌机",
  "hp_lv1":200,"atk_lv1":135,"atk_speed_lv1":150,"addatk":11,"addhp":18,"gold_base":300,"gold_param":120,"max_lv":60},
 {"id":3,"name":"苍雷号","desc":"高速突击战机，射速极快","skill_name":"雷霆裁决","skill_desc":"召唤雷电激光，击穿敌阵",
  "hp_lv1":150,"atk_lv1":170,"atk_speed_lv1":170,"addatk":13,"addhp":13,"gold_base":400,"gold_param":150,"max_lv":60}])
dump("DesignDatas/pet.json", [
 {"id":1,"name":"小星灵","desc":"伴随主机作战的小型僚机","skill_name":"协同射击","skill_desc":"与主机同步开火",
  "hp_lv1":115,"atk_lv1":135,"addatk":10,"addhp":12,"gold_base":150,"gold_param":80,"max_lv":60},
 {"id":2,"name":"机械蜂","desc":"灵活的侦察僚机","skill_name":"蜂群弹幕","skill_desc":"发射密集的小型子弹",
  "hp_lv1":100,"atk_lv1":150,"addatk":11,"addhp":10,"gold_base":200,"gold_param":100,"max_lv":60},
 {"id":3,"name":"守护者","desc":"装甲厚重的护卫僚机","skill_name":"钢铁壁垒","skill_desc":"为主机分担伤害",
  "hp_lv1":140,"atk_lv1":120,"addatk":9,"addhp":15,"gold_base":250,"gold_param":110,"max_lv":60}])

# ---- equipment: 3 slots x 3 qualities x 2 pieces ----
slot = {1:("发射器",["初级","改良"],["精英","脉冲"],["传说","星陨"]),
        2:("机甲",["轻型","加固"],["合金","能量"],["泰坦","神盾"]),
        3:("推进器",["基础","涡轮"],["离子","疾风"],["曲速","光速"])}
props = {1:"4|1|3", 2:"5|2|4", 3:"2|3|1"}
vals = {1:["1.2|0.8|0.5","1.5|0.6|0.6"], 2:["1.6|1.1|0.7","1.8|1|0.9"], 3:["2|1.4|1","2.4|1.2|1.2"]}
spans = {1:("5|5","20|30",10), 2:("5|5|5","30|40|60",15), 3:("5|5|10","40|60|80",20)}
eq = []
for t in (1,2,3):
    for q in (1,2,3):
        for v in (1,2):
            eid = (t-1)*6 + (q-1)*2 + v
            sp, spp, ml = spans[q]
            eq.append(dict(id=eid, type=t, name=slot[t][q][v-1] + slot[t][0], icon="zhuangbei_%d_%d_%d.png" % (t,q,v),
                           quality=q, maxLevel=ml, property=props[t], value=vals[q][v-1], span=sp, spanPra=spp,
                           energyBase=10*q, goldBase=100*q))
dump("DesignDatas/equipment.json", eq)

dump("DesignDatas/material.json", [
 {"id":1,"name":"小型能量包","dec":"分解后获得5颗能量石","icon_name":"jingyanxiao.png","value":5},
 {"id":2,"name":"中型能量包","dec":"分解后获得20颗能量石","icon_name":"jingyanzhong.png","value":20},
 {"id":3,"name":"大型能量包","dec":"分解后获得50颗能量石","icon_name":"jingyanda.png","value":50},
 {"id":4,"name":"能量晶核","dec":"蕴含巨大能量的晶核，分解后获得100颗能量石","icon_name":"nengliangjinghe.png","value":100}])

# ---- adventure levels ----
lvname = ["月面前哨","环形山","静海","陨石带","暗面要塞","冰封卫星","冰原裂谷","极光之门","寒霜回廊","冰霜巨堡",
          "赤色沙漠","熔岩峡谷","火山口","烈焰平原","熔岩核心","气态巨星","风暴之眼","雷暴云海","离子漩涡","风暴王座",
          "星云边境","幽影星云","虚空裂隙","暗物质海","虚空母巢","银河航道","星门残骸","超新星遗迹","黑洞视界","星核决战"]
def eqid(t,q,v): return (t-1)*6 + (q-1)*2 + v
mis = []; btn = []
for n in range(1,31):
    q = 1 if n <= 10 else (2 if n <= 20 else 3)
    boss = n % 5 == 0
    if n == 1: equip = eqid(1,1,1)
    elif n == 2: equip = 0
    elif boss: equip = "%d|%d" % (eqid(1 + n//5 % 3, q, 2), eqid(1 + (n//5+1) % 3, q, 2))
    else: equip = eqid(1 + n % 3, q, 1)
    if n <= 10: mat, num = ("1|2", "3|1") if n != 2 else (1, 2)
    elif n <= 20: mat, num = "2|3", "3|1"
    else: mat, num = "3|4", "2|1"
    if boss: num = "|".join(str(int(x)+1) for x in str(num).split("|"))
    mis.append(dict(id=n, name=lvname[n-1], layout="ajuqing%d" % n, strength=5 if n <= 10 else (6 if n <= 20 else 8),
                    fightCount=3 if boss else 5, sweepCount=3, count1=2000+800*(n-1), count2=20+2*(n-1), count3=20+3*(n-1),
                    equipId=equip, materialId=mat, materialnum=num))
    btn.append(dict(id=n, tag=("boss%d" if boss else "guanka%d") % n, layout="ajuqing%d" % n, boss=1 if boss else 0))
dump("DesignDatas/mission.json", mis)
dump("DesignDatas/level_btn.json", btn)

dump("DesignDatas/jiangli.json", [
 {"ID":1,"start":1,"endlevel":1,"gold":20000,"diamind":200,"credit":500},
 {"ID":2,"start":2,"endlevel":3,"gold":15000,"diamind":150,"credit":400},
 {"ID":3,"start":4,"endlevel":10,"gold":10000,"diamind":100,"credit":300},
 {"ID":4,"start":11,"endlevel":50,"gold":6000,"diamind":60,"credit":200},
 {"ID":5,"start":51,"endlevel":200,"gold":3000,"diamind":30,"credit":100},
 {"ID":6,"start":201,"endlevel":1000,"gold":1000,"diamind":10,"credit":50}])

dump("DesignDatas/exchange.json", [
 {"id":1,"type":1,"value":5,"useType":1,"useValue":10},{"id":2,"type":1,"value":10,"useType":1,"useValue":18},
 {"id":3,"type":1,"value":20,"useType":1,"useValue":32},{"id":4,"type":1,"value":30,"useType":1,"useValue":45},
 {"id":5,"type":2,"value":1000,"useType":1,"useValue":10},{"id":6,"type":2,"value":5500,"useType":1,"useValue":50},
 {"id":7,"type":2,"value":12000,"useType":1,"useValue":100},{"id":8,"type":2,"value":65000,"useType":1,"useValue":500}])

def land(d, e=0, en=0, m=0, mn=0, i=0, isum=0, v=0, g=0, dia=0):
    return dict(id=d, equipmentID=e, equipmentnum=en, materialID=m, materialnum=mn, itemID=i, itemsum=isum,
                vantage=v, gold=g, diamond=dia)
dump("DesignDatas/landAward.json", [
 land(1, g=1000), land(2, m=1, mn=5, g=1500), land(3, i=3, isum=2, v=50), land(4, g=2000, dia=20),
 land(5, m=2, mn=3, i=4, isum=1, g=2500), land(6, e=eqid(2,2,1), en=1, dia=30),
 land(7, e=eqid(1,3,1), en=1, m=3, mn=2, i=1, isum=1, v=100, g=5000, dia=50)])

# ---- shield bubble and hero fire levels (kept for the battle, no field read) ----
dump("xkq_Resource/xkq_Json/xkq_hudun.json", [
 {"id":1,"name":"护盾泡泡","armature":"hudunxin","stack":1,"scale":1.0},
 {"id":2,"name":"双层护盾","armature":"hudunxin","stack":2,"scale":1.1},
 {"id":3,"name":"三层护盾","armature":"hudunxin","stack":3,"scale":1.2}])
dump("xkq_Resource/xkq_Json/xkq_bullet.json", [
 {"id":1,"level":0,"name":"基础火力","shots":4},{"id":2,"level":1,"name":"一级强化火力","shots":4},
 {"id":3,"level":2,"name":"二级强化火力","shots":5},{"id":4,"level":3,"name":"狂暴火力","shots":7}])

qd = {1:[(1,1000)],2:[(1,1500),(3,5)],3:[(2,20)],4:[(1,2000),(3,5)],5:[(2,30),(1,2000)],6:[(1,3000),(3,10)],
      7:[(1,5000),(2,50),(3,10),(1,2000),(2,20)]}
rows = []
for d in range(1,8):
    for t, n in qd[d]:
        rows.append(dict(id=len(rows)+1, day=d, JiangliType=t, JiangliNumber=n))
dump("xkq_Resource/xkq_Json/xkq_qiandao.json", rows)

# ---- tasks ----
tasks = []
def T(i, typ, kind, value, dec, mode, gold=0, exp=0, diamond=0, credit=0, item=0, itemnum=0, equip=0, equipnum=0, material=0):
    tasks.append(dict(id=i, type=typ, missionType=kind, value=value, dec=dec, afterid=0, modetype=mode,
                      diamond=diamond, gold=gold, exp=exp, credit=credit, itemID=item, itemnum=itemnum,
                      equipmentID=equip, equipmentnum=equipnum, materialID=material))
def chain(first, rows):
    for k, r in enumerate(rows):
        T(first + k, *r[0], **r[1])
    for k in range(len(rows) - 1):
        tasks[-len(rows) + k]["afterid"] = first + k + 1

chain(114, [((1, 19, 1, "首次通关冒险第1关，击退入侵者", 2), dict(gold=1000, exp=200, diamond=20))])
chain(1, [((1, 1, v, "添加%d位好友" % v, 0), dict(gold=200*(k+1), credit=20*(k+1))) for k, v in enumerate([1,2,3,5,8,10,15])])
chain(8, [((1, 7, "%d|%d" % (a, b), "英雄达到%d级并通过%d次无尽奖励关" % (a, b), 0), dict(gold=300*(k+1), exp=100*(k+1)))
          for k, (a, b) in enumerate([(1,1),(3,2),(5,3),(10,4),(15,5),(20,6),(30,8)])])
shop = [("1|1","购买1个超能护罩",dict(gold=300, item=4, itemnum=1)), ("1|2","购买1个终极冲刺",dict(gold=300, item=2, itemnum=1)),
        ("1|3","购买极限冲刺",dict(gold=500, diamond=10)), ("1|4","再购买1个终极冲刺",dict(gold=500, exp=100)),
        ("1|5","购买1个狂热冲刺",dict(gold=500, item=3, itemnum=1))]
chain(15, [((2, 6, v, d, 0), r) for v, d, r in shop] +
          [((2, 4, n, "进行%d次无尽模式" % n, 0), dict(gold=300*n, exp=60*n)) for n in (2, 4)])
chain(22, [((1, 5, v, "英雄等级达到%d级" % v, 0), dict(gold=500*(k+1), exp=150*(k+1), **({"equip": eqid(2,1,1), "equipnum": 1} if v == 20 else {})))
           for k, v in enumerate([5,10,15,20])])
chain(26, [((1, 5, v, "英雄等级达到%d级" % v, 0), dict(gold=1000+500*k, diamond=10+5*k, **({"equip": eqid(3,3,2), "equipnum": 1} if v == 60 else {})))
           for k, v in enumerate([25,30,35,40,45,50,60])])
chain(33, [((2, 9, v, "在无尽模式中累计飞行%d米" % v, 1), dict(gold=v//5, exp=v//20)) for v in [1000,3000,6000,10000,20000]])
chain(38, [((2, 14, v, "在无尽模式中累计击毁%d架敌机" % v, 1), dict(gold=4*v, credit=v//10)) for v in [50,100,150,200,300,400,500,700,850,1000]])
chain(48, [((2, 10, v, "在一次无尽飞行中飞行%d米" % v, 1), dict(gold=v//2, exp=v//10)) for v in [500,1000,2000,3000,5000]])
chain(53, [((2, 16, v, "在无尽模式中收集%d颗水晶" % v, 1), dict(gold=5*v, **({"material": 2} if v >= 400 else {}))) for v in [50,100,200,400,700,1000]])
chain(59, [((2, 17, v, "在无尽模式中达成%d连击" % v, 1), dict(gold=20*v, diamond=v//10)) for v in [20,30,40,50,60,80,100]])
chain(66, [((3, 11, v, "累计通关冒险关卡%d次" % v, 2), dict(gold=300*v, exp=50*v, **({"equip": eqid(1,2,1), "equipnum": 1} if v == 20 else {})))
           for v in [1,3,5,10,20]])
pick = {1:"火力强化",2:"冲刺",3:"磁铁",4:"技能充能",5:"护盾",6:"修复"}
chain(71, [((3, 12, "2|%d" % k, "在一次冒险中拾取2个%s道具" % pick[k], 2), dict(gold=600, exp=120)) for k in range(1, 7)])
chain(77, [((3, 13, "%d|3" % l, "冒险第%d关获得3星" % l, 2), dict(gold=500*l, diamond=5*l)) for l in range(1, 7)])
chain(83, [((3, 15, l, "不使用技能通关冒险第%d关" % l if l != 25 else "不使用技能或不复活通关冒险第25关", 2), dict(gold=200*l, exp=40*l))
           for l in [5,10,15,20,25,30]])
chain(89, [((3, 18, "%d|5" % l, "5秒内击败冒险第%d关的首领" % l, 2), dict(gold=300*l, diamond=2*l, credit=5*l)) for l in [5,10,15,20,25,30]])
chain(95, [((2, 2, v, "完成%d次扫荡" % v, 2), dict(gold=300*v, exp=60*v)) for v in [1,3,5]])
chain(98, [((2, 8, "1|%d" % n, "在战斗中拾取%d个冲刺道具" % n, 1), dict(gold=300*n, item=3, itemnum=1)) for n in [2,3,4,5,6,8]])
chain(104, [((3, 13, "%d|3" % l, "冒险第%d关获得3星" % l, 2), dict(gold=400*l, diamond=3*l, **({"equip": eqid(2,3,2), "equipnum": 1} if l == 30 else {})))
            for l in [10,15,20,30]])
chain(108, [((2, 3, v, "挑战冒险关卡%d次" % v, 2), dict(gold=200*v, exp=40*v)) for v in [1,3,5]] +
           [((2, 4, v, "进行%d次无尽模式" % v, 1), dict(gold=200*v, exp=40*v)) for v in [1,3,5]])
dump("xkq_Resource/xkq_Json/task.json", tasks)

# ---- player levels ----
dump("DesignDatas/user_level.json", [dict(id=L, level=L, exp=100+50*(L-1)+10*(L-1)**2,
      gold=0 if L == 1 else 500+100*(L-1), strength=0 if L == 1 else (5 if L < 20 else 10)) for L in range(1, 61)])

# ---- nickname parts: one character per column keeps every name at 15 bytes ----
cols = ["苍烈银星夜赤青紫雷风冰炎金玄幻天月光暗神", "穹焰河辰影霄羽电狼龙云翼刃雪魂空海岚夜火",
        "战飞猎守破斩疾逐霸傲孤狂追啸凌惊御灭擎翔", "鹰隼狐豹虎狮鲨鹏蝎熊鹤蛟凰麟骑士侠客星魂",
        "王者客侠神帝尊将君子手师魔灵心号一二七九"]
dump("DesignDatas/nameLibrary1.json", [{"name%d" % (c+1): cols[c][r] for c in range(5)} for r in range(20)])
