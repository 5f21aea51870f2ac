/*
 * Turns two constant step lists into the guide table when a `ConfigTable` is constructed. The
 * lists hold plain pointers and numbers; `makeEntry` converts each row to an entry with optional
 * fields, and the constructor files it under its step number. Resetting assigns a freshly
 * constructed table, so it runs the same path and also returns flags, counters and music data to
 * their defaults.
 */
#include "app/datas/MyConfig.h"

namespace kx {
namespace {

struct StepSeed {
  int step;
  const char* content;    // nullptr: no dialog
  const char* imageName;  // nullptr: no cut-out
  float x;
  float y;
  // True gives the entry an indicator position of (0, 0); false leaves it without one, which is a
  // different state from (0, 0).
  bool startsWithCurrentPos;
};

const char* const kReturnText = "点击这里返回主界面。";
const char* const kDecomposeText = "材料可以分解成能量石，用来强化装备。";

// Chapter one: the first guided battle, then the hub and its screens.
const StepSeed kChapterOne[] = {
    {1, "拖动战机即可移动，注意躲开敌人的子弹！", nullptr, 0, 0, false},
    {2, "消灭敌人会掉落特殊道具，拾取后战机会变得更强！", nullptr, 0, 0, true},
    {3, "情况危急时，快使用必杀技能！", "zhandouzhong_image_jineng", 0, 0, false},
    {4, kReturnText, "jiesuan_batton_fanhui", 0, 100, false},
    {5, "欢迎来到星空战场，指挥官！战斗正等着你。", nullptr, 0, 100, true},
    {6, "升级可以提升战机的战斗力，快来试试吧！", "zhujiemian_batton_juese", 0, 100, false},
    {7, "战机达到一定等级后，会进化成更精良、更强大的形态！", "juese_batton_shengji", 0, 100, false},
    {8, "每架战机都有独特的攻击方式和外观，快去解锁和升级吧！", "daoju_batton_fanhui", 0, 100, false},
    {9, "宠物系统开启了！宠物会在战斗中助你一臂之力。", "zhujiemian_batton_juese", 0, 100, false},
    {10, "点击这里，让宠物出战，陪伴在战机身边。", "daoju_batton_chuzhan", 100, 100, false},
    {11, "宠物也可以升级，提升战斗力。", "juese_batton_shengji", 0, 100, false},
    {12, "每只宠物各有不同，快去解锁你喜欢的宠物吧！", "daoju_batton_fanhui", 0, 100, false},
    {13, "打开装备，用上刚刚获得的武器吧！每架战机最多携带三件装备。", "zhujiemian_batton_juese", 0, 100, false},
    {14, "点击佩戴按钮，装上这件装备。", "zhuangbei_batton_peidai", 0, 100, false},
    {15, kDecomposeText, "zhuangbei_batton_fenjie", 0, 100, false},
    {16, "勾选这里，就可以分解这件物品获得能量。", "zhuangbei_image_fuxuankuang", 0, 100, false},
    {17, kDecomposeText, "zhuangbei_batton_fenjie", 0, 100, false},
    {18, nullptr, "qianghua_batton_queding", 0, 100, false},
    {19, "恭喜获得能量石！快用它们来升级装备吧。", "zhuangbei_batton_shengji", 0, 100, false},
    {20, nullptr, "qianghua_batton_shengji", 0, 100, false},
    {21, "装备升级成功！快去试试它的威力吧。", "daoju_batton_fanhui", 0, 100, false},
    {22, "通关关卡可以获得更好的装备哦。", "daoju_batton_fanhui", 100, 100, false},
    {23, "月球正面临危险！快去完成舰队交给你的委托。", "zhujiemian_batton_juese", 0, 100, false},
    {24, "月球遭到攻击！点击前往，出发阻止来犯之敌。", "renwu_batton_qvwancheng", 0, 100, false},
    {25, "敌军战机摧毁了我们的家园，请帮帮我们！", "guanqiaxiangqing_batton_kaishi", 0, 100, false},
    {26, kReturnText, "jiesuan_batton_fanhui", 0, 100, false},
    {27, "感谢你击退了敌人！快去领取奖励吧。", "zhujiemian_batton_juese", 0, 100, false},
    {28, "领取联盟的奖励吧，感谢你拯救了星球！", "renwu_batton_lingqvjiangli", 0, 100, false},
    {29, "宇宙的和平，就交给你了！", "daoju_batton_fanhui", 0, 100, false},
};

// Chapter two: the introduction of endless mode.
const StepSeed kChapterTwo[] = {
    {30, "新的模式开启了，快去试试吧！", "jiesuan_batton_fanhui", 100, 100, false},
    {31, "无尽模式可以和好友比拼分数，点击这里进入吧！", "zhujiemian_batton_wujinmoshi", 0, 100, false},
    {32, "出战前可以购买补给，在一段时间内提升战斗力。", "daoju_batton_goumai", 100, 100, false},
    {33, "分数越高，排名越高，奖励也越丰厚！", "daoju_batton_kaishiyouxi", 0, 100, false},
};

// Step 18 shows the mapping: its null `content` stays an empty optional, `imageName` becomes
// "qianghua_batton_queding", and `pos` becomes (0, 100). `isGuide` and `type` are not set here and
// keep their defaults.
GuideStepEntry makeEntry(const StepSeed& seed) {
  GuideStepEntry entry;
  // The null tests are required, since assigning a null `const char*` to an optional string would
  // construct a string from null, which is undefined behaviour.
  if (seed.content) entry.content = seed.content;
  if (seed.imageName) entry.imageName = seed.imageName;
  entry.pos = {seed.x, seed.y};
  if (seed.startsWithCurrentPos) entry.currentPos = engine::Vec2{0, 0};
  return entry;
}

}  // namespace

ConfigTable::ConfigTable() {
  // Both chapter flags are on at load, so both blocks are built and all 33 rows exist.
  if (isOpenGuide) {
    // This replaces the whole guide, so it must run before chapter two adds its rows to the same
    // map; the other way round, steps 30 to 33 would be lost.
    guide = GuideTable{};
    for (const auto& seed : kChapterOne) guide.guideData[seed.step] = makeEntry(seed);
    guideCurrentCount = 1;
  }
  if (isOpenGuideTwo) {
    for (const auto& seed : kChapterTwo) guide.guideData[seed.step] = makeEntry(seed);
  }
}

void resetConfig() { Config = ConfigTable{}; }

}  // namespace kx
