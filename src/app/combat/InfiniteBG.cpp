/*
 * Picks a layout from the configuration, pairs up two copies of each scenery layer and slides them
 * left on one repeating timer. Each tick moves both copies by the same step, then sends a copy
 * that has left the screen behind its partner. The layers must be bound before the timer has
 * anything to move.
 */
#include "app/combat/InfiniteBG.h"

#include "app/datas/MyConfig.h"
#include "engine/base/Director.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr const char* kFolder = "res/Infinitescene/";
constexpr const char* kDusk = "Infinite scene huanghun";
constexpr const char* kSnow = "Infinite scene xueshan";
constexpr const char* kNight = "infinite scene night";

}  // namespace

std::string InfiniteBG::layoutName(int roll) {
  // With `Mode` unset the level decides and the roll is ignored: level 15 gets dusk, level 16
  // snow.
  if (!Config.Mode) return Config.currentLevel <= 15 ? kDusk : kSnow;
  return roll == 1 && !Config.isOpenGuide ? kDusk : kNight;
}

void InfiniteBG::onCreate() {
  int roll = engine::Director::instance().randomInt(1, 2);
  addCsbFile(std::string(kFolder) + layoutName(roll) + ".csb");

  bindLayer(mapBG, "Panel_1", "117", "Panel_1_0", "137", 0.1, 2);
  bindLayer(mapYuan, "Panel_2", "122", "Panel_2_0", "142", 0.3, 0);
  bindLayer(mapZhong, "Panel_3", "130", "Panel_3_0", "149", 0.5, 0);
  bindLayer(mapJin, "Panel_4", "134", "Panel_4_0", "156", 1.5, 0);
  add = 0;

  startSchedule();

  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void InfiniteBG::bindLayer(ScrollLayer& layer, const char* first, const char* firstTag, const char* second,
                           const char* secondTag, double speed, float overlap) {
  layer.copies.clear();
  layer.speed = speed;
  layer.overlap = overlap;
  engine::Node* a = getComponent(first, "Panel", firstTag);
  engine::Node* b = getComponent(second, "Panel", secondTag);
  // A layout without both copies of a layer leaves that layer standing still.
  if (!a || !b) return;
  layer.copies = {a, b};
  b->setPositionX(a->getPositionX() + a->getContentSize().width - overlap);
}

void InfiniteBG::startSchedule() {
  // One scroll timer at a time: a second start must not double the speed.
  if (schedule) stopAction(schedule);
  schedule = scheduleForever(this, [this] { scrollTick(); }, kTickSeconds);
}

void InfiniteBG::scrollTick() {
  scrollLayer(mapBG);
  scrollLayer(mapYuan);
  scrollLayer(mapZhong);
  scrollLayer(mapJin);
}

void InfiniteBG::scrollLayer(ScrollLayer& layer) {
  if (layer.copies.size() != 2) return;
  engine::Node* first = layer.copies[0];
  engine::Node* second = layer.copies[1];
  // The extra speed is added, not multiplied: with `add` at 2, steps of 0.1 and 1.5 become 2.1 and
  // 3.5.
  const float step = static_cast<float>(layer.speed + add);
  first->setPositionX(first->getPositionX() - step);
  second->setPositionX(second->getPositionX() - step);

  // With a width of 1000 and an overlap of 2, the copies start at 0 and 998. After 1000 px they
  // are at -1000 and -2, so the first goes to 996 and the overlap is kept.
  if (first->getPositionX() <= -first->getContentSize().width)
    first->setPositionX(second->getPositionX() + second->getContentSize().width - layer.overlap);
  if (second->getPositionX() <= -second->getContentSize().width)
    second->setPositionX(first->getPositionX() + first->getContentSize().width - layer.overlap);
}

}  // namespace kx
