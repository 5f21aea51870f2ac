/*
 * Prepares a settlement window and supplies the steps its subclasses play. bindShared comes first,
 * after the layout is loaded: it looks up the widgets and puts them in their hidden or half-size
 * start state, which fadeIn and buttonsAtOneSecond later undo. showExperience fills the level
 * panel and leaves the running count in countUp, and shengji books a level's reward before showing
 * it in a popup.
 */
#include "app/results/SettleFigures.h"

#include <cmath>
#include <cstdio>

#include "app/datas/DataManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/results/IdlevelUp.h"
#include "app/results/SettleShared.h"
#include "engine/actions/FadeIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "kxcore/tools/Timers.h"

namespace kx {

long long SettleFigures::goldForMedals() {
  // Rounds down: 10 medals are worth 9.55 and give 9.
  return static_cast<long long>(std::floor(static_cast<double>(DataManager.StartNum) * kGoldPerMedal));
}

double SettleFigures::bonus(const char* field) {
  const double value = engine::getNumber(DataManager.propertyData, field);
  if (value == 0 || !std::isfinite(value)) return 0;
  // Cuts to one decimal without rounding up, so 12.37 becomes 12.3 and 0.04 becomes 0, which
  // bindShared treats as no bonus.
  return std::floor(value * 10) / 10;
}

std::string SettleFigures::bonusText(double value) {
  char text[32];
  // Whole values drop the decimal: 12 reads "12", while 12.3 reads "12.3".
  if (value == std::floor(value)) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.1f", value);
  }
  return text;
}

void SettleFigures::bindShared() {
  mainPanel = getComponent<engine::Panel>("Panel_1", "Panel", "100");
  returnBtn = getComponent<engine::Button>("Button_fanhui", "Button", "121");
  retryBtn = getComponent<engine::Button>("Button_chonglai", "Button", "122");
  scoreLabel = getComponent<engine::TextAtlas>("AtlasLabel_defen", "TextAtlas", "116");
  goldLabel = getComponent<engine::TextAtlas>("AtlasLabel_jinbi", "TextAtlas", "140");
  expLabel = getComponent<engine::TextAtlas>("AtlasLabel_jingyan", "TextAtlas", "141");
  medalsText = getComponent<engine::Text>("Text_xunzhangshu", "Text", "114");
  levelText = getComponent<engine::Text>("Text_dengji", "Text", "134");
  expNowText = getComponent<engine::Text>("Text_jingyan", "Text", "135");
  expNeededText = getComponent<engine::Text>("Text_jingyanzong", "Text", "137");
  expBar = getComponent<engine::LoadingBar>("LoadingBar_1", "LoadingBar", "132");

  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
  if (mainPanel) mainPanel->setOpacity(0);
  for (engine::Button* button : {returnBtn, retryBtn}) {
    if (!button) continue;
    // Hidden at half size because popIn shows them and scales them up from there.
    button->setVisible(false);
    button->setScale(0.5f);
  }
  if (scoreLabel) scoreLabel->setVisible(false);
  if (medalsText) medalsText->setString(std::to_string(DataManager.StartNum));

  struct Bonus {
    const char* field;
    const char* text;
    const char* image;
  };
  for (const Bonus& b : {Bonus{"scoreadd", "Text_jiacheng", "Image_jiacheng"},
                         Bonus{"coinadd", "Text_jinbijiacheng", "Image_jinbijiacheng"}}) {
    const double value = bonus(b.field);
    engine::Node* image = getComponent(b.image);
    auto* text = getComponent<engine::Text>(b.text);
    if (text) text->setString(bonusText(value));
    // The text and its image follow the same test, so a zero bonus leaves neither on screen.
    if (text) text->setVisible(value != 0);
    if (image) image->setVisible(value != 0);
  }
}

void SettleFigures::showExperience(long long level, long long curExp, const engine::Value* table, double interval) {
  if (levelText) levelText->setString(std::to_string(level));
  if (expNowText) expNowText->setString(std::to_string(curExp));
  const engine::Value* row = rowById(table, level);
  // Without a row for the level there is no total to count against: the level and experience texts
  // are already set, and the bar stays as it was.
  if (!row) return;
  const long long needed = countField(*row, "exp");
  if (expNeededText) expNeededText->setString(std::to_string(needed));
  // The previous count is stopped first, or two timers would write to the same text and bar.
  if (countUp) stopAction(countUp);
  countUp = countUpExperience(*this, expNowText, expBar, curExp, needed, interval);
}

std::shared_ptr<IdlevelUp> SettleFigures::shengji(long long level, std::function<void()> closeCallback) {
  auto popup = UIBase::create<IdlevelUp>();
  addChild(popup, levelUpZ());
  long long gold = 0;
  long long strength = 0;
  // Nothing here remembers a grant, so a second call for the same level pays again. With no row
  // the popup still opens, showing 0 gold and 0 strength.
  if (const engine::Value* row = rowById(DataManager.getDataForKey("user_level"), level)) {
    gold = countField(*row, "gold");
    strength = countField(*row, "strength");
    if (engine::Value* base = DataManager.baseData()) (*base)["gold"] = engine::getInt(*base, "gold") + gold;
    strengthManager.recoverPower(strength);
  }
  popup->setCYtxt(gold, strength, level, std::move(closeCallback));
  return popup;
}

void SettleFigures::fadeIn(engine::Node* node) {
  if (!node) return;
  node->setOpacity(0);
  node->runAction(engine::FadeIn::create(kFadeSeconds));
}

void SettleFigures::buttonsAtOneSecond(std::function<void()> onShown) {
  scheduleOnce(
      this,
      [this, onShown = std::move(onShown)] {
        // popIn accepts null, so a layout lacking one button still shows the other and runs
        // onShown.
        popIn(returnBtn);
        popIn(retryBtn);
        if (onShown) onShown();
      },
      kButtonsAt);
}

}  // namespace kx
