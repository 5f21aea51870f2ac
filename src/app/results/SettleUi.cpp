/*
 * Collects the parts of a run's score and shows the result. The update setters add to `lastScore`
 * and `highscore` while they write their labels, so they have to run before `showAction`, which
 * reports the total as it stands at that moment. `showAction` then fades the figures in, rolls the
 * score up to its value with the bonus and brings in the buttons. The server's reply comes back
 * through `onResult`, which settles level and experience. The first-guide flag changes the path in
 * several places: gold, report, guide hint and the way out.
 */
#include "app/results/SettleUi.h"

#include <cmath>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/login/NewUserCell.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/results/IdlevelUp.h"
#include "app/results/SettleShared.h"
#include "app/results/StrengthTishi.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

// Rounds down, not to the nearest: 12.9 gives "12" and -0.5 gives "-1".
std::string whole(double value) { return std::to_string(static_cast<long long>(std::floor(value))); }

}  // namespace

// Reads the flag anew at each call. It is static so that it can be handed to `onGuidedTouch` as a
// plain function.
bool SettleUi::guideOne() { return Config.isOpenGuide; }

// The layout has to be loaded before the lookups by name can find anything in it.
void SettleUi::onCreate() {
  addCsbFile(kLayout);
  bindShared();
  expPanel = getComponent<engine::Panel>("Panel_2", "Panel", "130");
  highScoreLabel = getComponent<engine::TextAtlas>("AtlasLabel_gaofen", "TextAtlas", "115");
  if (auto* ranking = getComponent<engine::Text>("Text_paiming", "Text", "112")) ranking->setVisible(false);
  if (expPanel) expPanel->setVisible(!guideOne());

  medalGold = SettleFigures::goldForMedals();
  if (!guideOne()) {
    // Raises the player's record on the client: 500 gold and 30 from medals make 530. During the
    // guide the record stays as it is, though the label below still shows the medal gold.
    if (engine::Value* base = DataManager.baseData()) (*base)["gold"] = engine::getInt(*base, "gold") + medalGold;
  }
  if (goldLabel) goldLabel->setString(std::to_string(medalGold));
  add_score = bonus("scoreadd");
  add_coin = bonus("coinadd");

  onGuidedTouch(returnBtn, guideOne, [this] { onReturn(); });
  onTouchEnd(retryBtn, [this] { onRetry(); });
}

void SettleUi::setText(const char* name, double value) {
  if (auto* text = getComponent<engine::Text>(name)) text->setString(whole(value));
}

// Combat score counts in full towards both totals, `highscore` through `updateHighScore` and
// `lastScore` here. Combo and star points go into `lastScore` alone.
void SettleUi::updateCombatScore(double score) {
  setText("Text_zhandou", score);
  updateHighScore(score);
  lastScore += score;
}

void SettleUi::updateComboScore(double points) {
  lastScore += points;
  setText("Text_lianji", points);
}

// One distance weighs differently in the two totals: 100 metres add 340 to `lastScore` but 100 to
// `highscore`.
void SettleUi::updateFlayMeter(double metres) {
  flaymeter = metres;
  lastScore += kMetreScore * metres;
  updateHighScore(metres);
  setText("Text_juli", metres);
}

void SettleUi::updateStarScore(double points) {
  lastScore += points;
  setText("Text_xunzhang", points);
}

void SettleUi::updateGradePlus(double value) { setText("Text_pingji", value); }

void SettleUi::updateRankingText(double rank) { setText("Text_paiming", rank); }

// The sum keeps its fractions and only the label is rounded down, so two calls with 10.6 show 21,
// not 20.
void SettleUi::updateHighScore(double value) {
  highscore += value;
  if (highScoreLabel) highScoreLabel->setString(whole(highscore));
}

// The report goes out first, so the server gets the score without the equipment bonus, which joins
// `lastScore` only through the roll's last callback.
void SettleUi::showAction() {
  // The teaching battle has no account to report to.
  if (!(Config.isOpenGuide && Config.Mode)) NETServer();
  // The casts give the braced list a single element type; with mixed pointer types the loop would
  // not compile.
  for (engine::Node* node : {static_cast<engine::Node*>(goldLabel), static_cast<engine::Node*>(highScoreLabel),
                             static_cast<engine::Node*>(expLabel)}) {
    fadeIn(node);
  }
  fadeIn(mainPanel);
  scheduleOnce(
      this,
      [this] {
        // The fraction is dropped before the bonus is worked out. With `lastScore` 1000.7 and
        // `add_score` 0.25 the base is 1000 and the roll's target is 1250.
        lastScore = std::floor(lastScore);
        const long long base = static_cast<long long>(lastScore);
        rollScore(
            *this, scoreLabel, base,
            [this, base] { return static_cast<long long>(std::floor(base * add_score + base)); },
            [this](long long final) { lastScore = static_cast<double>(final); });
      },
      0);
  buttonsAtOneSecond([this] { showGuideStep(); });
}

void SettleUi::showGuideStep() {
  if (!guideOne() || !returnBtn) return;
  GuideStepEntry& step = Config.guide.guideData[kGuideStep];
  if (step.isGuide) return;
  // Set before the guide layer is shown, so a later call returns above and the step appears once.
  step.isGuide = true;
  NewGuildeLayer::show(returnBtn->shared_from_this(), [] {}, {kGuideStep, 1});
}

void SettleUi::NETServer() {
  // The message carries whole numbers: the base score is sent without its fraction.
  engine::Value request{{"gold", DataManager.StartNum},
                        {"point", static_cast<long long>(std::floor(lastScore))},
                        {"length", DataManager.Distance}};
  // The request holds no owning pointer to the window. If the window is gone when the reply comes,
  // the lock fails and the reply is dropped.
  std::weak_ptr<engine::Node> self = weak_from_this();
  netManager->postMsg(kResultMsg, request, [self](const engine::Value& reply, int) {
    if (auto window = std::static_pointer_cast<SettleUi>(self.lock())) window->onResult(reply);
  });
}

void SettleUi::onResult(const engine::Value& reply) {
  engine::Value* base = DataManager.baseData();
  // Read before the record is written below; the level-up check needs the old level.
  const long long known = base ? engine::getInt(*base, "level") : 0;
  // A reply without a level keeps the level the player has.
  long long level = countField(reply, "userLevel");
  if (level <= 0) level = known;
  const long long curExp = reportedExperience(reply, level, known, base ? engine::getInt(*base, "exp") : 0);
  jichuLevel = level;
  // One point for each full 300 of `lastScore`: 950 shows 3. A negative score shows 0.
  if (expLabel) expLabel->setString(whole(std::max(0.0, lastScore) / 300));
  if (base) (*base)["exp"] = curExp;
  showExperience(level, curExp, &DataManager.EXPTab, kExpCountInterval);
  // With a known level of 7, a reply without a level stays at 7 and raises nothing, while a reply
  // of 8 stores 8 and starts the level-up.
  if (base && level > known) {
    (*base)["level"] = level;
    shengji(level);
  }
}

void SettleUi::onReturn() {
  // A second tap during the fade must not start another scene change or add a second account cell.
  if (left_) return;
  left_ = true;
  MusicManager.setEffect(1, Config.MusicType.Effectfanhui);
  engine::Director& director = engine::Director::instance();
  if (guideOne()) {
    auto background = engine::Sprite::create(kLoginBackground);
    background->setPosition(director.getCenter());
    // The background lies above the level-up layer (999), and the account cell one step above the
    // background.
    addChild(background, 1000);
    auto cell = UIBase::create<NewUserCell>();
    addChild(cell, 1001);
    if (cell->panelJiRong) cell->panelJiRong->setPosition(director.getCenter());
    return;
  }
  auto hub = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create("Prewar"));
  if (hub) director.replaceScene(hub, kHubFade);
}

void SettleUi::onRetry() {
  // Sounds even while sound effects are switched off.
  engine::AudioEngine::instance().playEffect(Config.MusicType.Effectanniu, false);
  auto dialog = UIBase::create<StrengthTishi>();
  addChild(dialog, 100);
  // The dialog finds its opener through this parent link. The mark set next makes a cancel hide
  // the dialog at once, and in endless mode it keeps the dialog from asking the opener to clear a
  // battle.
  dialog->setParent(shared_from_this());
  dialog->Leixing(1);
}

}  // namespace kx
