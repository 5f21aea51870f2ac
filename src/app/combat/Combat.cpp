/*
 * Runs the battle HUD: it binds the layout's widgets, shows the figures pushed in through the
 * `update...` methods, and runs the skill button, the star tasks, the pause menu, the boss warning
 * and the panel shake. One repeating timer set up in `onCreate` drives both the skill's recharge
 * and the star checks, while the shown figures change only when a caller passes new ones.
 * `percent`, `skillstate` and `jiangli` together decide whether the skill button takes a press.
 * Effects on the battle itself go through `host()`, so `setParent` has to have stored a
 * `CombatHost` before a skill press can do more than change the HUD.
 */
#include "app/combat/Combat.h"

#include <algorithm>
#include <cstdlib>

#include "app/combat/CombatHost.h"
#include "app/combat/FinishStarCell.h"
#include "app/combat/StarCell.h"
#include "app/combat/xkq_HpDonghua.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/results/Pause.h"
#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Director.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

// The value of `getRoleActionState` at which `onSkillPressed` ignores the press.
constexpr int kRoleDead = 5;
constexpr float kCounterGlyphWidth = 244.0f / 11.0f;
constexpr float kCounterGlyphHeight = 36;
constexpr float kCounterScale = 0.8f;
constexpr float kComboGlyphWidth = 24;
constexpr float kComboGlyphHeight = 40;
constexpr float kComboPanelShift = 300;
constexpr double kFlashSeconds = 0.5;
constexpr double kBlinkStep = 0.1;
constexpr double kShakeStep = 0.001;
// Half of the 960 by 640 screen that `BulletLayer` uses. The boss warning appears here, and
// `zhendongstop` puts the main panel back here.
const engine::Vec2 kScreenCentre(480, 320);

std::string digits(long long number) { return std::to_string(number); }

// A field read as a number, also when the table writes it as a text.
long long asNumber(const engine::Value& row, const char* key) {
  // The conditional yields a temporary whose life the reference extends, so `text` below stays
  // valid until the function returns. Testing `contains` first keeps the lookup away from an
  // absent key.
  const engine::Value& v = row.contains(key) ? row[key] : engine::Value();
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    // The whole text has to be a number: "12" gives 12, while "12a" stops at the letter and gives
    // -1, the same answer as for an absent field.
    return end != text.c_str() && *end == '\0' ? n : -1;
  }
  return engine::getInt(row, key, -1);
}

// The star tasks' banner texts, for stars 1 to 3.
constexpr const char* kStarTexts[3] = {"获得分数达到", "最大combo值达到", "击毁敌机个数达到"};

}  // namespace

void Combat::setParent(const std::shared_ptr<engine::Node>& controller) { UIBase::setParent(controller); }

// The parent is held weakly, so this gives null once it is gone, and also when it is not a
// `CombatHost`. The lock ends with this call: callers test the pointer, use it at once and ask
// again in a later callback instead of keeping it.
CombatHost* Combat::host() const { return dynamic_cast<CombatHost*>(parent.lock().get()); }

// The order matters: the layout is loaded first, `bindWidgets` then fills the pointers, and the
// setup steps after it work on those pointers.
void Combat::onCreate() {
  addCsbFile(kLayoutFile);
  bindWidgets();

  if (buttonKaiShi) {
    buttonKaiShi->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      if (type != engine::TouchEventType::Ended || touchesHeld()) return;
      MusicManager.setEffect(1, Config.MusicType.Effectanniu);
      pause();
    });
  }

  setUpSkillButton();

  if (hpPrg) {
    hpPrg->setVisible(true);
    xkq_HpDonghua = kx::xkq_HpDonghua::create();
    addChild(xkq_HpDonghua);
    xkq_HpDonghua->addHp(hpPrg);
  }

  // The three widgets have different types, so each is cast to the common base to let one list
  // hold them.
  for (engine::Node* hidden : {static_cast<engine::Node*>(WarmBlood), static_cast<engine::Node*>(WarmBloodNum),
                               static_cast<engine::Node*>(actorHp)}) {
    if (hidden) hidden->setVisible(false);
  }
  startxt = addCounter(panel, "Text_2", kMedalAtlas, kCounterGlyphWidth, kCounterGlyphHeight);
  scoretxt = addCounter(panel, "Text_3", kMedalAtlas, kCounterGlyphWidth, kCounterGlyphHeight);
  combotxt = addCounter(panel2, "Text_6", kComboAtlas, kComboGlyphWidth, kComboGlyphHeight);
  if (startxt) startxt->setScale(kCounterScale);
  if (scoretxt) scoretxt->setScale(kCounterScale);
  // The combo panel starts 300 to the left of its place in the layout. The shift is relative, so
  // running this line twice would move it twice.
  if (panel2) panel2->setPositionX(panel2->getPositionX() - kComboPanelShift);

  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);

  // `Config.Mode` false means the adventure game, the one with star tasks; `setStar` and `pause`
  // branch on the same flag.
  if (!Config.Mode) setUpAdventure();

  isPlay = false;
  if (txBg) {
    tx = engine::Sprite::create(std::string(kPortraitPrefix) + "1.png");
    tx->setAnchorPoint(engine::Vec2(0, 0));
    txBg->addChild(tx);
  }

  // The timer belongs to this node and its callback uses `this`. Recharge speed is therefore
  // `kSkillStep` per `kTimerSeconds`, and changing the interval changes the recharge time as well
  // as how soon a star is noticed.
  scheduleForever(
      this,
      [this] {
        updateSkill();
        setStar();
      },
      kTimerSeconds);
}

// The names have to match the layout loaded by `onCreate`. Code that uses these pointers tests
// them for null first, so new uses should do the same.
void Combat::bindWidgets() {
  panel = getComponent<engine::Panel>("Panel_1", "Panel", "36");
  endBG = getComponent("Spirite_50", "Sprite", "197");
  bossbg = getComponent("Image21", "ImageView", "58");
  meterpanel = getComponent<engine::Panel>("Panel_6", "Panel", "105");
  txBg = getComponent("Image_2_0", "ImageView", "259");
  buttonKaiShi = getComponent<engine::Button>("Button3", "Button", "95");
  skillBarBG = getComponent("Image_28", "ImageView", "33");
  skillBar = getComponent<engine::LoadingBar>("LoadingBar_1", "LoadingBar", "62");
  skillBtn = getComponent<engine::Button>("Button_4", "Button", "96");
  hpPrg = getComponent<engine::LoadingBar>("LoadingBar_2", "LoadingBar", "60");
  hpBg = getComponent("Image_3", "ImageView", "39");
  HpBlackBg = getComponent("Image_1", "ImageView", "37");
  bossMeter = getComponent<engine::LoadingBar>("LoadingBar_4", "LoadingBar", "34");
  dian = getComponent("Image_22", "ImageView", "59");
  bgbossmeter = getComponent("Image_19", "ImageView", "56");
  panel2 = getComponent<engine::Panel>("Panel_2", "Panel", "61");
  combot = getComponent("Image_25", "ImageView", "62");
  actorHp = getComponent<engine::Text>("Text_1", "Text", "47");
  WarmBlood = getComponent<engine::LoadingBar>("LoadingBar_3", "LoadingBar", "64");
  WarmBloodNum = getComponent<engine::Text>("Text_4", "Text", "35");

  // The panels only hold the widgets; touches pass to the hero's drag below. The main panel
  // claims them without swallowing, so that swallowing it (the death sprint) holds the HUD.
  for (engine::Panel* holder : {meterpanel, panel2}) {
    if (holder) holder->setTouchEnabled(false);
  }
  if (panel) {
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(false);
  }
  if (endBG) endBG->setVisible(false);
  if (bossbg) bossbg->setVisible(true);
}

// Puts a digit label where a placeholder text stands in the layout and hides the placeholder. The
// position is copied unchanged, so `holder` should be the placeholder's own parent, or the label
// lands elsewhere. Without a holder the result is null, though the placeholder is hidden all the
// same.
std::shared_ptr<engine::LabelAtlas> Combat::addCounter(engine::Node* holder, const std::string& place,
                                                       const char* atlas, float glyphWidth, float glyphHeight) {
  engine::Node* spot = getComponent(place, "Text");
  if (spot) spot->setVisible(false);
  if (!holder) return nullptr;
  auto label = engine::LabelAtlas::create("0", atlas, glyphWidth, glyphHeight, '0');
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  if (spot) label->setPosition(spot->getPosition());
  holder->addChild(label);
  return label;
}

void Combat::setUpSkillButton() {
  if (!skillBtn) return;
  const engine::Size size = skillBtn->getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);

  shanguang = engine::Armature::create("jinenglengque");
  shanguang->setPosition(centre);
  shanguang->setVisible(false);
  skillBtn->addChild(shanguang, 1);

  guangquan = engine::Armature::create("jinengfangsheguang");
  guangquan->setPosition(centre);
  guangquan->setVisible(true);
  skillBtn->addChild(guangquan, -1);
  guangquan->getAnimation()->play("jinengfangsheguang", 1);

  // The battle begins with a full charge, so the first `updateSkill` tick arms the button,
  // provided `jiangli` is not set.
  skillstate = true;
  percent = 100;
  skillBtn->setEnabled(false);

  skillBtn->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
    // With the guide open the press acts on touch down, otherwise on release. Just one of the two
    // events is accepted, so a tap fires the skill once.
    const auto acting = Config.isOpenGuide ? engine::TouchEventType::Began : engine::TouchEventType::Ended;
    if (type == acting && !touchesHeld()) onSkillPressed();
  });
}

// Prepares the star tasks: the level's row from the mission table gives the targets, and the
// player's saved record tells which stars are already won. If no row matches, `levelStaticData`
// stays a non-object and `setStar` does nothing.
void Combat::setUpAdventure() {
  levelStaticData = engine::Value();
  if (const Value* missions = DataManager.getDataForKey("mission"); missions && missions->is_array()) {
    for (const auto& row : *missions) {
      if (row.is_object() && asNumber(row, "id") == Config.currentLevel) {
        levelStaticData = row;
        break;
      }
    }
  }

  currentScore = 0;
  currentComboNum = 0;
  currentCloseMonsterNum = 0;

  // Points into `DataManager.userData`, so it is for use within this call only and must not be
  // stored.
  const Value* record = nullptr;
  if (DataManager.userData.is_object()) {
    const auto it = DataManager.userData.find("missionsData");
    if (it != DataManager.userData.end() && it->is_array()) {
      for (const auto& entry : *it) {
        if (entry.is_object() && engine::getInt(entry, "missionId", -1) == Config.currentLevel) {
          record = &entry;
          break;
        }
      }
    }
  }
  // Stars won in an earlier run start as open, which keeps `setStar` from announcing them again.
  // The flags are set before the panel test below, so they hold even without a panel.
  isOpenStar1 = record && engine::getInt(*record, "star1", 0) == 1;
  isOpenStar2 = record && engine::getInt(*record, "star2", 0) == 1;
  isOpenStar3 = record && engine::getInt(*record, "star3", 0) == 1;

  if (!panel) return;
  starCell = StarCell::create();
  starCell->setPosition(800, 533.3f);
  panel->addChild(starCell);
  finishStar = FinishStarCell::create();
  if (finishStar->panel) finishStar->panel->setPosition(480, 160);
  panel->addChild(finishStar);
  finishStar->setParent(starCell);
  if (record) starCell->setData(*record);
}

// Negative health counts as 0, and a maximum of 0 gives an empty bar instead of a division by
// zero. For example, 30 of 120 gives a ratio of 0.25: the bar goes to 25 percent and the armature
// to a quarter of its width.
void Combat::updateHp(double hp, double maxHp) {
  const double value = std::max(hp, 0.0);
  if (actorHp) actorHp->setString(digits(static_cast<long long>(value)));
  const double ratio = maxHp > 0 ? value / maxHp : 0;
  if (hpPrg) hpPrg->setPercent(static_cast<float>(ratio * 100));
  if (xkq_HpDonghua && xkq_HpDonghua->armature) xkq_HpDonghua->armature->setScaleX(static_cast<float>(ratio));

  if (!HpBlackBg) return;
  if (ratio <= kLowHpRatio) {
    HpBlackBg->setColor(engine::Color3B(255, 0, 0));
    // This runs at every health change, so the kept action is checked first; otherwise each hit at
    // low health would stack another endless blink on the node.
    if (!hpBlink_ || hpBlink_->isDone()) {
      hpBlink_ = HpBlackBg->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::FadeIn::create(kBlinkStep), engine::FadeOut::create(kBlinkStep))));
    }
  } else {
    HpBlackBg->setColor(engine::Color3B(255, 255, 255));
    if (hpBlink_) HpBlackBg->stopAction(hpBlink_);
    hpBlink_.reset();
  }
}

void Combat::updateScore(long long number) {
  if (scoretxt) scoretxt->setString(digits(number));
}

void Combat::updateStar(long long number) {
  if (startxt) startxt->setString(digits(number));
}

void Combat::updateCombo(long long number) {
  if (combotxt) combotxt->setString(digits(number));
}

// Turns the distance scrolled into a percentage and moves the marker `dian` along the bar with it.
// With 300 of 1200 scrolled the ratio is 25, so the marker stands a quarter of the bar's width
// from its left edge.
void Combat::updateBossMeter(double scrolled, double length) {
  const double ratio = length > 0 ? std::max(scrolled / length * 100, 0.0) : 0;
  if (bossMeter) bossMeter->setPercent(static_cast<float>(ratio));
  if (!bossMeter || !dian || !bgbossmeter) return;
  const double meterX = bossMeter->getPositionX();
  double x = meterX + bossMeter->getContentSize().width * ratio / 100;
  // The marker stays at least 5 right of the bar's start and 7 short of the background's right
  // end. The right limit is applied last, so it wins if the two conflict, and it also holds the
  // marker when the ratio passes 100.
  x = std::max(x, meterX + 5);
  x = std::min(x, static_cast<double>(bgbossmeter->getPositionX() + bgbossmeter->getContentSize().width - 7));
  dian->setPositionX(static_cast<float>(x));
}

void Combat::updateActorMeter(double) {}

// The bar uses the exact ratio while the text drops fractions: 20.7 of 50 fills 41.4 percent and
// reads "20/50". A negative value shows as 0.
void Combat::updateWarmBlood(double value, double maximum) {
  const double shown = std::max(value, 0.0);
  const double ratio = maximum > 0 ? shown / maximum : 0;
  if (WarmBlood) WarmBlood->setPercent(static_cast<float>(ratio * 100));
  if (WarmBloodNum) {
    WarmBloodNum->setString(digits(static_cast<long long>(shown)) + "/" + digits(static_cast<long long>(maximum)));
  }
}

void Combat::endboss(bool showEnd, bool showBoss, bool showDistance) {
  if (endBG) endBG->setVisible(showEnd);
  if (bossbg) bossbg->setVisible(showBoss);
  if (meterpanel) meterpanel->setVisible(showDistance);
}

void Combat::setSkillArmed(bool armed) {
  if (skillBtn) skillBtn->setTouchEnabled(armed);
}

// Completes the recharge at once. Setting `skillstate` keeps the next `updateSkill` from adding to
// `percent`. It arms the button even while `jiangli` is set, in which case `onSkillPressed` just
// disarms it again.
void Combat::JNcd() {
  percent = 100;
  if (skillBar) skillBar->setPercent(100);
  ButtonShanguang();
  skillstate = true;
  setSkillArmed(true);
}

// Plays the ready flash, then after half a second hides it and brings back the glow that a skill
// press may have hidden.
void Combat::ButtonShanguang() {
  if (!shanguang) return;
  shanguang->setVisible(true);
  shanguang->getAnimation()->play("jinenglengque", 1);
  scheduleOnce(
      this,
      [this] {
        if (shanguang) shanguang->setVisible(false);
        if (guangquan) guangquan->setVisible(true);
      },
      kFlashSeconds);
}

void Combat::updateSkill() {
  if (!skillstate) {
    percent += kSkillStep;
    if (skillBar) skillBar->setPercent(static_cast<float>(percent));
    // Tested while `skillstate` is still false, so the flash starts on the tick that fills the bar
    // and is not started again once the block below has set `skillstate`.
    if (percent >= 100) ButtonShanguang();
  }
  // This runs on each tick with a full charge, not just the first, so disarming the button lasts
  // only while the charge is below 100 or `jiangli` is set.
  if (!jiangli && percent >= 100) {
    if (skillBar) skillBar->setPercent(static_cast<float>(percent));
    skillstate = true;
    setSkillArmed(true);
  }
}

// Compares this run's score, combo and kills with the level's three targets. Reaching a target
// exactly is enough: a score of 500 opens a star whose `count1` is 500.
void Combat::setStar() {
  if (Config.Mode || !levelStaticData.is_object()) return;
  const long long counts[3] = {engine::getInt(levelStaticData, "count1", 0),
                               engine::getInt(levelStaticData, "count2", 0),
                               engine::getInt(levelStaticData, "count3", 0)};
  bool* open[3] = {&isOpenStar1, &isOpenStar2, &isOpenStar3};
  const long long reached[3] = {currentScore, currentComboNum, currentCloseMonsterNum};
  for (int k = 0; k < 3; ++k) {
    if (*open[k] || reached[k] < counts[k]) continue;
    *open[k] = true;
    // At most one star is announced per tick. If two targets are met together, the return leaves
    // the second for the next tick, so each gets its own `setData` call on the single banner.
    if (finishStar) finishStar->setData(std::string(kStarTexts[k]) + digits(counts[k]), k + 1);
    return;
  }
}

// A press passes three stages: it is dropped when the hero is dead or `jiangli` is set, it may
// start the laser freeze, and with a full charge it fires the beams and empties the bar.
// `Config.jinengNum` counts only presses that get past the first stage.
void Combat::onSkillPressed() {
  CombatHost* controller = host();
  if (controller && controller->getRoleActionState() == kRoleDead) return;
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  if (jiangli) {
    setSkillArmed(false);
    return;
  }
  Config.jinengNum += 1;
  if (controller) controller->setBeamId(1);

  if (controller && controller->getCantouch() == 2) {
    controller->JIguangdiaodu();
    if (guangquan) guangquan->setVisible(false);
    controller->laserFreeze();
    // The freeze ends on the controller's own clock, so it goes with the controller.
    std::weak_ptr<engine::Node> owner = parent;
    // The callback captures a weak pointer to the controller and not `this`, so it depends neither
    // on the HUD still existing nor keeps the controller alive. `laserResume` undoes the
    // `laserFreeze` above.
    scheduleOnce(
        parent.lock().get(),
        [owner] {
          if (auto node = owner.lock()) {
            if (auto* resumed = dynamic_cast<CombatHost*>(node.get())) resumed->laserResume();
          }
        },
        kFreezeSeconds);
  }

  if (percent >= 100) {
    setSkillArmed(false);
    percent = 0;
    if (skillBar) skillBar->setPercent(0);
    // Clearing this is what restarts the recharge: `updateSkill` adds to `percent` only while it
    // is false.
    skillstate = false;
    if (controller) {
      controller->createJiGuangpao();
      controller->setBulletstate(false);
    }
    // Ordinary fire, switched off just above, comes back after `kFireOffSeconds`. The controller
    // is looked up again then, since it may have gone in the meantime.
    scheduleOnce(
        this,
        [this] {
          if (CombatHost* owner = host()) owner->setBulletstate(true);
        },
        kFireOffSeconds);
  }
}

// The panel's swallow flag doubles as the hold switch for the pause and skill buttons.
// `bindWidgets` starts it as false, so changing that flag for any other purpose also blocks or
// frees these buttons.
bool Combat::touchesHeld() const { return panel && panel->isSwallowTouches(); }

// Stops the director and opens the menu for the current mode. In `Config.Mode` the menu becomes a
// child of the controller, otherwise a child of this HUD; in both cases it gets the controller as
// its parent link.
void Combat::pause() {
  engine::Director::instance().pause();
  std::shared_ptr<engine::Node> controller = parent.lock();
  std::shared_ptr<Pause> menu;
  if (Config.Mode) {
    menu = Pause::create();
    if (controller) controller->addChild(menu, Pause::kZOrder);
  } else {
    auto adventure = Mpause::create();
    addChild(adventure, Pause::kZOrder);
    // These flags cover stars saved from earlier runs as well as those reached in this one, so the
    // menu marks both.
    const bool met[3] = {isOpenStar1, isOpenStar2, isOpenStar3};
    engine::Node* marks[3] = {adventure->start1, adventure->start2, adventure->start3};
    for (int i = 0; i < 3; ++i) {
      if (marks[i]) marks[i]->setVisible(met[i]);
    }
    menu = adventure;
  }
  if (controller) menu->setParent(controller);
  menu->setVisible(true);
}

// Counted from the call, the warning plays at 0.3, 1.3 and 2.3 seconds, and at 3.3 seconds it is
// hidden and the battle music starts. `isPlay` is set before the sequence runs and is not cleared
// at its end, so repeated calls cannot overlap or replay it.
void Combat::createBossLaixiAni() {
  if (isPlay) return;
  isPlay = true;
  MusicManager.setMusic(3);

  auto step = [this] { playBossWarningStep(); };
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.3), engine::CallFunc::create([this] {
        if (CombatHost* controller = host()) controller->stopRoleFire();
        if (!armature) {
          armature = engine::Armature::create("bosslaixi");
          armature->setPosition(kScreenCentre);
          addChild(armature);
        }
        armature->setVisible(true);
        playBossWarningStep();
      }),
      engine::DelayTime::create(1.0), engine::CallFunc::create(step), engine::DelayTime::create(1.0),
      engine::CallFunc::create(step), engine::DelayTime::create(1.0), engine::CallFunc::create([this] {
        MusicManager.setMusic(1, Config.MusicType.BGMusic3);
        if (armature) armature->setVisible(false);
      })));
}

void Combat::playBossWarningStep() {
  if (armature) armature->getAnimation()->play("Animation1", 0);
  MusicManager.setEffect(1, Config.MusicType.Effectjingbao);
}

// A count of 0 shakes until `zhendongstop` and obeys the `Config.shezhiZD` setting; a positive
// count shakes that many times whatever the setting; a negative count does nothing. Each shake
// moves down and back up by the same amount, so a counted run that finishes leaves the panel where
// it was.
void Combat::zhendong(int repeats, float amplitude) {
  if (!panel || repeats < 0) return;
  if (repeats == 0 && !Config.shezhiZD) return;
  auto shake = engine::Sequence::create(engine::MoveBy::create(kShakeStep, engine::Vec2(0, -amplitude)),
                                        engine::MoveBy::create(kShakeStep, engine::Vec2(0, amplitude)));
  if (repeats == 0) {
    panel->runAction(engine::RepeatForever::create(shake));
  } else {
    panel->runAction(engine::Repeat::create(shake, static_cast<unsigned>(repeats)));
  }
}

void Combat::zhendongstop() {
  if (!panel) return;
  panel->stopAllActions();
  // Stopping can cut a shake between its two moves and leave the panel displaced, so the position
  // is set outright. The stop above ends any other action on the panel too.
  panel->setPosition(kScreenCentre);
}

}  // namespace kx
