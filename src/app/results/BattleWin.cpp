/*
 * Plays the clear banners as a timeline: onCreate binds the pieces and resets them with init, the
 * setters supply the values, and showAction queues timed steps through at. Binding must come
 * before init, which works on the bound pointers. Both banners share the opening, the effects and
 * the closing pulse; in between, BattleWin rolls the score and then fixes it, while Mbattlewin
 * fades in its number only when it has one. Queued steps are kept in show_, so that init can
 * cancel a show in progress.
 */
#include "app/results/BattleWin.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/ui/TextAtlas.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr uint8_t kFloorStartOpacity = 30;
constexpr float kFloorStartScale = 3;
constexpr float kRibbonStartScale = 0.05f;
constexpr float kScoreStartScale = 0.25f;
constexpr uint8_t kMarkStartOpacity = 50;
constexpr float kMarkStartScale = 2;
constexpr double kFloorSeconds = 0.15;
constexpr double kRibbonStep = 0.15;
constexpr double kScoreStep = 0.2;
constexpr double kTitleFade = 0.6;
constexpr double kMarkSeconds = 0.1;
constexpr double kPulseStep = 0.1;
constexpr float kPulseScale = 1.05f;
const char* const kMarkNames[] = {"a", "b", "s", "s2_1", "s2_2", "s3_1", "s3_2", "s3_3"};

}  // namespace

// Grades 4 and 5 light several marks at once. The names are keys for markByName and must also
// stand in kMarkNames, or init would not reset that mark.
std::vector<std::string> BattleWin::marksFor(int grade) {
  switch (grade) {
    case 5: return {"s3_1", "s3_2", "s3_3"};
    case 4: return {"s2_1", "s2_2"};
    case 3: return {"s"};
    case 2: return {"b"};
    case 1: return {"a"};
    default: return {};
  }
}

void BattleWin::onCreate() {
  addCsbFile(layoutFile());
  bindPieces();
  a = getComponent("a", "Sprite");
  b = getComponent("b", "Sprite");
  s = getComponent("s", "Sprite");
  s2_1 = getComponent("s2_1", "Sprite");
  s2_2 = getComponent("s2_2", "Sprite");
  s3_1 = getComponent("s3_1", "Sprite");
  s3_2 = getComponent("s3_2", "Sprite");
  s3_3 = getComponent("s3_3", "Sprite");
  scoreLabel = getComponent<engine::TextAtlas>("AtlasLabel_score", "TextAtlas");
  init();
}

void BattleWin::bindPieces() {
  root = getComponent("Panel_1", "Panel");
  floor = getComponent("Image_floor", "ImageView");
  ribbon = getComponent("Image_ribbon", "ImageView");
  title = getComponent("Image_title", "ImageView");
  guanqia = getComponent<engine::TextAtlas>("AtlasLabel_stage", "TextAtlas");
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);

  auto& files = engine::ArmatureDataManager::getInstance();
  for (int i = 0; i < 3; ++i) {
    // The file has to be registered before create can find the armature by its name.
    files.addArmatureFileInfo(kEffectFiles[i]);
    effects[i] = engine::Armature::create(kEffects[i]);
    // The effects hang on the base plate, failing that on the root panel, failing that on
    // layerAnim, and are centred on whichever it is.
    engine::Node* holder = floor ? floor : (root ? root : layerAnim.get());
    effects[i]->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    holder->addChild(effects[i]);
  }
}

// Null means an unknown name or a piece that was not bound; callers skip both alike.
engine::Node* BattleWin::markByName(const std::string& name) const {
  const std::pair<const char*, engine::Node*> marks[] = {{"a", a},       {"b", b},       {"s", s},
                                                         {"s2_1", s2_1}, {"s2_2", s2_2}, {"s3_1", s3_1},
                                                         {"s3_2", s3_2}, {"s3_3", s3_3}};
  for (const auto& [markName, node] : marks) {
    if (name == markName) return node;
  }
  return nullptr;
}

void BattleWin::init() {
  // The timed steps and the roll are stopped before any piece is reset, since a late step would
  // change a piece again. Steps that have already run are still listed, as only init empties
  // show_.
  for (const auto& step : show_) stopAction(step);
  show_.clear();
  stopRolling();
  if (root) {
    root->stopAllActions();
    root->setScale(1);
  }
  if (floor) {
    floor->stopAllActions();
    // Unlike the other pieces the floor stays visible, because showFloorAndRibbon animates it
    // without calling setVisible.
    floor->setVisible(true);
    floor->setOpacity(kFloorStartOpacity);
    floor->setScale(kFloorStartScale);
  }
  if (ribbon) {
    ribbon->stopAllActions();
    ribbon->setVisible(false);
    ribbon->setScale(kRibbonStartScale);
  }
  // The cast gives the list a single element type, as guanqia is a TextAtlas and title a plain
  // Node.
  for (engine::Node* faded : {title, static_cast<engine::Node*>(guanqia)}) {
    if (!faded) continue;
    faded->stopAllActions();
    faded->setVisible(false);
    faded->setOpacity(0);
  }
  if (scoreLabel) {
    scoreLabel->stopAllActions();
    scoreLabel->setVisible(false);
    scoreLabel->setScale(kScoreStartScale);
  }
  for (const char* name : kMarkNames) {
    engine::Node* mark = markByName(name);
    if (!mark) continue;
    mark->stopAllActions();
    mark->setVisible(false);
    mark->setOpacity(kMarkStartOpacity);
    mark->setScale(kMarkStartScale);
  }
  for (const auto& effect : effects) {
    if (!effect) continue;
    effect->getAnimation()->stop();
    effect->setVisible(false);
  }
}

void BattleWin::setGuanqia(long long stage) {
  if (guanqia) guanqia->setString(std::to_string(stage));
}

// The delay counts from this call, not from the step before: all steps run side by side on the
// banner. Steps at 1.0 and 1.05 are therefore 0.05 s apart.
void BattleWin::at(double seconds, std::function<void()> fn) {
  show_.push_back(runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                     engine::CallFunc::create(std::move(fn)))));
}

void BattleWin::showFloorAndRibbon() {
  setVisible(true);
  if (floor) {
    floor->runAction(engine::Spawn::create(engine::FadeIn::create(kFloorSeconds),
                                           engine::ScaleTo::create(kFloorSeconds, 1.0f)));
  }
  // The floor has landed by 0.15 s. The ribbon starts at 0.3 and needs two steps of 0.15, so it
  // settles at 0.6, just when BattleWin brings in the score.
  at(0.3, [this] {
    if (ribbon) {
      ribbon->setVisible(true);
      ribbon->runAction(engine::Sequence::create(engine::ScaleTo::create(kRibbonStep, 1.5f),
                                                 engine::ScaleTo::create(kRibbonStep, 1.0f)));
    }
    playEffect(0);
  });
}

void BattleWin::playEffect(int index) {
  const auto& effect = effects[index];
  if (!effect) return;
  effect->setVisible(true);
  effect->getAnimation()->setSpeedScale(kEffectSpeed);
  effect->getAnimation()->play(kEffectAnimation, 0);
}

void BattleWin::pulse() {
  if (!root) return;
  root->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseStep, kPulseScale),
                                           engine::ScaleTo::create(kPulseStep, 1.0f)));
}

void BattleWin::markIn(engine::Node* mark) {
  if (!mark) return;
  mark->setVisible(true);
  mark->runAction(engine::Spawn::create(engine::FadeIn::create(kMarkSeconds),
                                        engine::ScaleTo::create(kMarkSeconds, 1.0f)));
}

void BattleWin::fadeIn(engine::Node* node) {
  if (!node) return;
  node->setVisible(true);
  node->runAction(engine::FadeIn::create(kTitleFade));
}

void BattleWin::showAction(long long score) {
  // A negative score counts as 0, since a minus sign is no digit for the roll: '-' - '0' gives -3.
  num = std::to_string(score < 0 ? 0 : score);
  len = num.size();
  showFloorAndRibbon();
  at(0.6, [this] {
    if (scoreLabel) {
      scoreLabel->setVisible(true);
      scoreLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(kScoreStep, 1.5f),
                                                     engine::ScaleTo::create(kScoreStep, 1.0f)));
    }
    startRolling();
  });
  at(1.0, [this] {
    // The roll must end before the final text is set, or its next tick would overwrite the score.
    stopRolling();
    if (scoreLabel) scoreLabel->setString(num);
    fadeIn(title);
    fadeIn(guanqia);
  });
  at(1.05, [this] { playEffect(1); });
  at(1.5, [this] {
    // level is read when this step runs, so setLevel still takes effect until 1.5 s into the show.
    // The marks need 0.1 s to land, which is when the pulse begins.
    for (const std::string& name : marksFor(level)) markIn(markByName(name));
  });
  at(1.6, [this] {
    pulse();
    playEffect(2);
  });
}

void BattleWin::startRolling() {
  str.clear();
  for (char c : num) str.push_back(c - '0');
  // Each tick raises every digit by one and wraps 9 to 0 without a carry: 1905 becomes 2016, then
  // 3127. The text thus keeps the length of the final score throughout.
  aa = scheduleForever(this, [this] {
    std::string text;
    for (int& digit : str) {
      digit = (digit + 1) % 10;
      text.push_back(static_cast<char>('0' + digit));
    }
    if (scoreLabel) scoreLabel->setString(text);
  }, kRollSeconds);
}

void BattleWin::stopRolling() {
  // aa is empty before the first roll and after a stop, so init and the timed step can both call
  // this in any order.
  if (aa) stopAction(aa);
  aa.reset();
}

// ---------------------------------------------------------------------------------------------

void Mbattlewin::onCreate() {
  // The base onCreate is not called, so the score label and the grade marks stay null here and
  // init passes over them. This banner's own mark is unknown to init and gets its start state
  // below.
  addCsbFile(layoutFile());
  bindPieces();
  mark = getComponent("Image_mark", "ImageView");
  init();
  if (mark) {
    mark->setVisible(false);
    mark->setOpacity(kMarkStartOpacity);
    mark->setScale(kMarkStartScale);
  }
}

void Mbattlewin::setGuanqia(long long number) {
  // Hiding the pieces is not enough for 0, because fadeIn would make them visible again at 1.0 s;
  // showAction checks this flag at that moment.
  numbered = number != 0;
  if (guanqia) {
    guanqia->setString(std::to_string(number));
    if (!numbered) guanqia->setVisible(false);
  }
  if (title && !numbered) title->setVisible(false);
}

void Mbattlewin::showAction(long long /*value*/) {
  showFloorAndRibbon();
  at(1.0, [this] {
    if (!numbered) return;
    fadeIn(title);
    fadeIn(guanqia);
  });
  at(1.6, [this] { playEffect(1); });
  at(2.0, [this] { markIn(mark); });
  // The mark takes 0.1 s from 2.0, so the pulse starts as it lands.
  at(2.1, [this] {
    pulse();
    playEffect(2);
  });
}

}  // namespace kx
