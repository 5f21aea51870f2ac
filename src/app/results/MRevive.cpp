/*
 * Fills the adventure revive offer and supplies the hooks in which it differs from its base class.
 * The task texts come from the Config thresholds, and the star marks start hidden until
 * setStartNum reveals them.
 */
#include "app/results/MRevive.h"

#include <cmath>
#include <cstdio>

#include "app/datas/MyConfig.h"
#include "app/datas/objects/Monster.h"
#include "app/results/SettleShared.h"
#include "engine/ui/Text.h"

namespace kx {
namespace {

// Whole numbers take "%.0f" because "%g" would turn 1000000 into "1e+06"; 0.5 stays "0.5". An
// unset threshold gives an empty string, leaving the task text without a number.
std::string threshold(const std::optional<double>& value) {
  if (!value) return "";
  char text[32];
  std::snprintf(text, sizeof text, *value == std::floor(*value) ? "%.0f" : "%g", *value);
  return text;
}

}  // namespace

void MRevive::onCreate() {
  buildOffer(kLayout);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    taskTexts[i] = getComponent<engine::Text>("Text_renwu" + n, "Text", std::to_string(211 + i));
    starMarks[i] = getComponent("Image_xing" + n, "ImageView", std::to_string(221 + i));
    if (starMarks[i]) starMarks[i]->setVisible(false);
  }
  setData();
}

void MRevive::setData() {
  const char* tasks[3] = {"获得分数达到", "最大combo值达到", "击毁敌机个数达到"};
  const std::optional<double>* values[3] = {&Config.start1, &Config.start2, &Config.start3};
  for (int i = 0; i < 3; ++i) {
    if (taskTexts[i]) taskTexts[i]->setString(tasks[i] + threshold(*values[i]));
  }
}

void MRevive::setStartNum(const UICombatLayer::StarFlags& flags) {
  const int met[3] = {flags.star1, flags.star2, flags.star3};
  for (int i = 0; i < 3; ++i) {
    // Marks are only switched on here, never off, so this relies on onCreate having hidden them.
    if (starMarks[i] && met[i] == 1) starMarks[i]->setVisible(true);
  }
}

void MRevive::onTapExtra() {
  clickEffect();
  ++Config.ReviveNum;
}

void MRevive::onSuccessExtra() { ++Config.ReviveNum; }

void MRevive::bubbleHitsMonster(Monster& monster) { monster.setState(MonsterDying); }

void MRevive::handOver() {
  // Without a battle controller the hand-over does nothing.
  if (UICombatLayer* battle = controller()) battle->Comeinloserlayer();
}

}  // namespace kx
