/*
 * Builds the shared upgrade panel and keeps two sets of figures, the pre* members for the current
 * level and the plain ones for the next. At creation it starts from level 1 and replays level1
 * until the unit's stored level is reached, showing the figures at each step. An accepted upgrade
 * takes the same step once more, then updates the gold, the stored level and the hub's status
 * panel. The derived class joins in through computePower, storeStats and afterShow on each
 * showData, and through createUnit once at the end of creation.
 */
#include "app/Prewar/training/TrainingScreen.h"

#include <algorithm>
#include <cmath>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/tools/Common.h"
#include "app/tools/HeiKuang.h"
#include "app/views/HubLinks.h"
#include "engine/actions/Actions.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "kxcore/manager/NetManager.h"

namespace kx {

namespace {
constexpr int kAccepted = 1;
constexpr int kTooLittleGold = 2;
constexpr const char* kMaxLevelText = "已到最大等级";
constexpr const char* kGoldText = "金币不足，请购买金币";

// Rounds down, so 12.9 is shown as 12 and a figure never looks higher than it is.
std::string whole(double v) { return std::to_string(static_cast<long long>(std::floor(v))); }

// A digit label in place of a hidden text, offset from it.
std::shared_ptr<engine::LabelAtlas> digits(engine::Node* text, const char* atlas, float w, float h,
                                           const engine::Vec2& offset, const engine::Vec2& anchor) {
  auto label = engine::LabelAtlas::create("0", atlas, w, h, '0');
  label->setAnchorPoint(anchor);
  // Without a text to replace, the label is still returned but has no parent. Callers can set its
  // string, yet it is not displayed.
  if (text) {
    text->setVisible(false);
    label->setPosition(text->getPosition() + offset);
    if (text->getParent()) text->getParent()->addChild(label);
  }
  return label;
}

void setText(engine::Text* text, const std::string& value) {
  if (text) text->setString(value);
}
}  // namespace

TrainingScreen::TrainingScreen(const Kind& kind) : UIBase(kind.className), kind_(kind) {}

void TrainingScreen::onCreate() {
  addCsbFile(kind_.layout);
  panelJiRong = getComponent("Panel_juese", "Panel", "300");
  nameText = getComponent<engine::Text>("Text_mingzi", "Text", "301");
  attackText[0] = getComponent<engine::Text>("Text_gongji", "Text", "302");
  attackText[1] = getComponent<engine::Text>("Text_gongji_xia", "Text", "303");
  hpText[0] = getComponent<engine::Text>("Text_shengming", "Text", "304");
  hpText[1] = getComponent<engine::Text>("Text_shengming_xia", "Text", "305");
  // Only the hero has speed widgets. For the other kind the pointers stay null, and showData
  // relies on setText and its own checks to skip them.
  if (kind_.statKind == 1) {
    speedText[0] = getComponent<engine::Text>("Text_sudu", "Text", "306");
    speedText[1] = getComponent<engine::Text>("Text_sudu_xia", "Text", "307");
    speedLoadingBar = getComponent<engine::LoadingBar>("LoadingBar_sudu", "LoadingBar", "313");
  }
  attackLoadingBar = getComponent<engine::LoadingBar>("LoadingBar_gongji", "LoadingBar", "311");
  hpLoadingBar = getComponent<engine::LoadingBar>("LoadingBar_shengming", "LoadingBar", "312");
  levelLabel = digits(getComponent("Text_dengji", "Text", "308"), kLevelAtlas, 19, 26, engine::Vec2(), engine::Vec2(0, 0.5f));
  powerLabel = digits(getComponent("Text_zhandouli", "Text", "309"), kPowerAtlas, 13, 18, engine::Vec2(25, 0),
                      engine::Vec2(0, 0.5f));
  costLabel = digits(getComponent("Text_jinbi", "Text", "310"), kCostAtlas, 20.4f, 33, engine::Vec2(-5, -15),
                     engine::Vec2(0, 0.5f));
  costLabel->setScale(0.8f);

  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
  if (panelJiRong) {
    // Taken before any slide runs. move and fadeout both aim relative to this point and not to the
    // current position, so repeated slides don't drift.
    layoutPosition_ = panelJiRong->getPosition();
    // The panel starts out transparent and becomes visible when move fades it in.
    panelJiRong->runAction(engine::FadeOut::create(0.01));
  }

  upgradeBtn = getComponent<engine::Button>("Button_shengji", "Button", "314");
  if (upgradeBtn) {
    // While the first guide runs the button acts on the touch-down.
    upgradeBtn->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      const bool guided = Config.isOpenGuide;
      if ((type == engine::TouchEventType::Began && guided) || (type == engine::TouchEventType::Ended && !guided)) {
        onUpgrade();
      }
    });
  }

  const Value* first = row();
  setText(nameText, first ? engine::getString(*first, "name") : "");
  const Value* entry = levelEntry(false);
  // A missing entry or a stored level below 1 counts as level 1.
  levelNow = static_cast<int>(std::max<long long>(1, entry ? engine::getInt(*entry, kind_.levelKey, 1) : 1));
  level = 1;
  // Level 1's figures, then one level at a time up to the unit's level.
  auto stats = getAttack(1, 1, kind_.statKind);
  if (stats) {
    preAttack = engine::getNumber(*stats, "preAttack");
    preHp = engine::getNumber(*stats, "preHp");
    attack = engine::getNumber(*stats, "attack");
    hp = engine::getNumber(*stats, "hp");
    // Both speeds start from the same value and level1 only copies one into the other, so the
    // speed shown stays the same at each level.
    preSpeed = speed = engine::getNumber(*stats, "preSpeed");
  }
  showData();
  // With levelNow 3 the loop runs twice and `level` ends at 3. Each pass also stores the stats, so
  // the last pass leaves those of the real level.
  for (int n = 1; n < levelNow; ++n) {
    level1();
    showData();
  }
  // Comes last because the derived class uses the panel, the upgrade button and the finished
  // figures.
  createUnit();
}

const Value* TrainingScreen::row() const {
  const Value* table = DataManager.getDataForKey(kind_.table);
  return table && table->is_array() && !table->empty() ? &(*table)[0] : nullptr;
}

// The price of the next step, taken from the level on display. With gold_base 100, gold_param 50
// and level 3 it is 250. Without a table row it is 0.
long long TrainingScreen::cost() const {
  const Value* r = row();
  if (!r) return 0;
  return engine::getInt(*r, "gold_base") + static_cast<long long>(level) * engine::getInt(*r, "gold_param");
}

long long TrainingScreen::maxLevel() const {
  const Value* r = row();
  // A missing row gives 0, which onUpgrade treats as the highest level reached, so no request goes
  // out.
  return r ? engine::getInt(*r, "max_lv") : 0;
}

// Looks for the entry whose id is 1 and, if asked to, appends one at level 1. The pointer leads
// into the player's list, so use it before anything else is added there.
Value* TrainingScreen::levelEntry(bool create) {
  Value* user = DataManager.baseData();
  if (!user) return nullptr;
  Value& list = (*user)[kind_.listKey];
  if (!list.is_array()) {
    if (!create) return nullptr;
    list = Value::array();
  }
  for (Value& entry : list) {
    if (engine::getInt(entry, kind_.idKey) == 1) return &entry;
  }
  if (!create) return nullptr;
  list.push_back({{kind_.idKey, 1}, {kind_.levelKey, 1}});
  return &list.back();
}

void TrainingScreen::level1() {
  // The next figures must move into the current ones before new ones are fetched. If getAttack
  // finds nothing for the new level, attack and hp keep their values, and current and next then
  // read the same.
  preAttack = attack;
  preHp = hp;
  preSpeed = speed;
  ++level;
  auto stats = getAttack(1, level, kind_.statKind);
  if (stats) {
    attack = engine::getNumber(*stats, "attack");
    hp = engine::getNumber(*stats, "hp");
  }
}

void TrainingScreen::showData() {
  const Value* r = row();
  const double maxLv = r ? engine::getNumber(*r, "max_lv") : 0;
  const double addatk = r ? engine::getNumber(*r, "addatk") : 0;
  const double addhp = r ? engine::getNumber(*r, "addhp") : 0;
  // The bar shows the share of maxLv * addatk. With 50 levels and addatk 10 the full bar is 500,
  // so an attack of 125 fills 25 percent. The test keeps a missing or zero table value from
  // dividing by zero.
  attackBar = maxLv * addatk > 0 ? preAttack / (maxLv * addatk) * 100 : 0;
  hpBar = maxLv * addhp > 0 ? preHp / (maxLv * addhp) * 100 : 0;
  speedBar = 100;
  sub = cost();
  if (levelLabel) levelLabel->setString(std::to_string(level));
  if (costLabel) costLabel->setString(std::to_string(sub));
  setText(attackText[0], whole(preAttack));
  setText(attackText[1], whole(attack));
  setText(hpText[0], whole(preHp));
  setText(hpText[1], whole(hp));
  setText(speedText[0], whole(preSpeed));
  setText(speedText[1], whole(speed));
  if (attackLoadingBar) attackLoadingBar->setPercent(static_cast<float>(attackBar));
  if (hpLoadingBar) hpLoadingBar->setPercent(static_cast<float>(hpBar));
  if (speedLoadingBar) speedLoadingBar->setPercent(static_cast<float>(speedBar));
  // The order matters: storeStats may save `power`, and afterShow runs once everything is
  // displayed and stored.
  power = computePower();
  storeStats();
  if (powerLabel) powerLabel->setString(whole(power));
  afterShow();
}

void TrainingScreen::move() {
  if (!panelJiRong) return;
  // A slide out that is still running would hide the panel at its end, even after it had come
  // back, so it is stopped first.
  panelJiRong->stopAction(slideOut_);
  panelJiRong->setVisible(true);
  panelJiRong->runAction(engine::Spawn::create(
      {engine::MoveTo::create(0.1, engine::Vec2(layoutPosition_.x - kSlide, layoutPosition_.y)),
       engine::FadeIn::create(0.2)}));
}

void TrainingScreen::fadeout() {
  if (!panelJiRong) return;
  // The panel is wider than the way it slides: what would stay at the right edge is hidden.
  slideOut_ = panelJiRong->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.1, engine::Vec2(layoutPosition_.x + kSlide, layoutPosition_.y)), engine::Hide::create()));
}

void TrainingScreen::toast(const std::string& text) { createHeiKuang(this, text); }

HubStatusLinks* TrainingScreen::statusPanel() { return findHubStatus(this); }
HubMenuLinks* TrainingScreen::hubMenu() { return findHubMenu(this); }

void TrainingScreen::onUpgrade() {
  // One request at a time: further presses are dropped until handleUpgrade clears the flag.
  if (requestOut_) return;
  const bool atMax = levelNow >= maxLevel();
  // Having exactly the price is enough: 250 gold against a cost of 250 leaves 0, which is not
  // below zero.
  const bool poor = engine::getInt(DataManager.baseData() ? *DataManager.baseData() : Value(), "gold") - cost() < 0;
  if (kind_.goldFirst) {
    if (poor) return toast(kGoldText);
    if (atMax) return toast(kMaxLevelText);
  } else {
    if (atMax) return toast(kMaxLevelText);
    if (poor) return toast(kGoldText);
  }
  // Tested before the flag is raised, since without a request no reply would come to clear it.
  if (!netManager) return;
  requestOut_ = true;
  std::weak_ptr<engine::Node> self = ptr();
  netManager->postMsg(kind_.upgradeMsg, Value{{kind_.idKey, 1}}, [self](const Value& reply, int) {
    // The reply may arrive after the screen has closed. It is then ignored.
    auto screen = std::dynamic_pointer_cast<TrainingScreen>(self.lock());
    if (screen) screen->handleUpgrade(reply);
  });
}

void TrainingScreen::handleUpgrade(const Value& reply) {
  requestOut_ = false;
  const long long result = engine::getInt(reply, "result");
  if (result == kTooLittleGold) return toast(kGoldText);
  if (result != kAccepted) return;
  toast("升级成功");
  // cost depends on `level`, which level1 raises, so the price is read first. With the figures 100
  // and 50 at level 3 it is 250, while after level1 it would be 300.
  const long long charged = cost();
  level1();
  DataManager.useGold(charged);
  showData();
  if (Value* entry = levelEntry(true)) {
    // An entry just made by levelEntry starts at 1 and so becomes 2.
    const long long next = std::max<long long>(1, engine::getInt(*entry, kind_.levelKey, 1)) + 1;
    (*entry)[kind_.levelKey] = next;
    levelNow = static_cast<int>(next);
  }
  // Done last, when the gold, the stats and the level have already changed, so the hub's panel
  // refreshes from the new values.
  if (HubStatusLinks* status = statusPanel()) {
    status->setCoinFunc();
    status->zhandouli();
  }
}

// Two small shots sit 10 above and below the point and two large ones 3 above and below it,
// shifted by pairX. For (100, 200) and pairX 10 they start at (100, 190), (100, 210), (110, 197)
// and (110, 203). Each shot is held by the panel and by `shots`, and moveShots releases both.
void TrainingScreen::addShots(float x, float y, float pairX) {
  if (!panelJiRong) return;
  struct Shot {
    const char* image;
    float dx, dy;
  } volley[4] = {{kShotSmall, 0, -10}, {kShotSmall, 0, 10}, {kShotLarge, pairX, -3}, {kShotLarge, pairX, 3}};
  for (const auto& s : volley) {
    auto shot = engine::Sprite::create(s.image);
    shot->setScale(0.5f);
    shot->setPosition(x + s.dx, y + s.dy);
    panelJiRong->addChild(shot, 2);
    shots.push_back(shot);
  }
}

// moveFirst decides whether the limit is tested on the new or the old position. With limit 904 a
// shot at 900 goes to 907 and is removed in the same call when true. When false it is moved to 907
// and removed on the next call.
void TrainingScreen::moveShots(float limit, bool moveFirst) {
  for (auto it = shots.begin(); it != shots.end();) {
    auto& shot = *it;
    if (moveFirst) shot->setPositionX(shot->getPositionX() + 7);
    if (shot->getPositionX() >= limit) {
      shot->setVisible(false);
      shot->removeFromParent();
      // `shot` refers to the erased element and must not be used after this. erase already returns
      // the next one, so the loop skips its own increment.
      it = shots.erase(it);
      continue;
    }
    if (!moveFirst) shot->setPositionX(shot->getPositionX() + 7);
    ++it;
  }
}

}  // namespace kx
