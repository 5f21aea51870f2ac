/*
 * Shows a won level's result and credits it to the player record in two stages. setData writes
 * gold and experience at once and keeps the reply in blackData; the new level and the drops wait
 * for the callback that showAction gives to buttonsAtOneSecond. setData therefore has to come
 * before showAction, which also relies on the drop panel's visibility chosen there. setScore must
 * have left its total in lastScore before the score roll starts. The exits share left_, so a scene
 * change is started from here once at most.
 */
#include "app/results/MsettleUi.h"

#include <algorithm>
#include <cmath>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/datas/managers/Material.h"
#include "app/datas/managers/MusicManager.h"
#include "app/levelMap/ItemCell.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/results/Msettle.h"
#include "app/results/SettleShared.h"
#include "app/results/StrengthTishi.h"
#include "app/tools/Common.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

// The step constants index Config.guide.guideData, where isGuide marks a step as done.
constexpr int kGuideTwoStep = 30;
constexpr int kGuideOneStep = 26;
constexpr int kHubEndlessStep = 31;
constexpr int kGuideTwoLevel = 5;
constexpr double kGuideOneDelay = 0.1;
// Final angles of the left, middle and right star, set by flyStar after the spin.
constexpr float kStarTilt[3] = {-15, 0, 15};
constexpr int kStarSpins = 4;  // 90° per 0.1 s for 0.4 s

bool guideOne() { return Config.isOpenGuide; }

bool stepDone(int step) { return Config.guide.guideData[step].isGuide; }

// A list field of a reply, or an empty list.
const engine::Value& listField(const engine::Value& reply, const char* key) {
  // The empty list is static because the function returns a reference, which must outlive the
  // call. A field of another type also yields it, so callers can loop without checking.
  static const engine::Value empty = engine::Value::array();
  const engine::Value& v = engine::getField(reply, key);
  return v.is_array() ? v : empty;
}

}  // namespace

void MsettleUi::onCreate() {
  addCsbFile(kLayout);
  bindShared();
  dropPanel = getComponent<engine::Panel>("Panel_diaoluo", "Panel", "170");
  nothingText = getComponent<engine::Text>("Text_wu", "Text", "172");
  if (dropPanel) dropPanel->setVisible(false);
  if (nothingText) nothingText->setVisible(false);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    starBacks[i] = getComponent("Image_xingdi" + n, "ImageView", std::to_string(151 + i));
    starMarks[i] = getComponent("Image_xing" + n, "ImageView", std::to_string(161 + i));
    engine::Node* mark = starMarks[i];
    if (!mark || !starBacks[i]) continue;
    // Each star starts away from its backing: all are shifted by 200 in y, the first also by -200
    // in x and the third by +200, so the outer two fly in diagonally. They stay transparent until
    // flyStar fades them in; the first also shrinks from double size.
    engine::Vec2 start = starBacks[i]->getPosition();
    start.y += kStarStartOffset;
    if (i == 0) start.x -= kStarStartOffset;
    if (i == 2) start.x += kStarStartOffset;
    mark->setPosition(start);
    mark->setOpacity(0);
    if (i == 0) mark->setScale(2.0f);
  }
  onGuidedTouch(returnBtn, guideOne, [this] { onReturn(); });
  onTouchEnd(retryBtn, [this] { onRetry(); });
}

void MsettleUi::setData(const engine::Value* request, const engine::Value& reply) {
  // Without a request object nothing is credited and blackData keeps its earlier value.
  if (!request || !request->is_object()) return;
  blackData = reply;
  const long long gold =
      countField(reply, "gold") + goldForMedals();
  engine::Value* base = DataManager.baseData();
  // base points into the live record, so the gold is added in place. Each further call with a
  // valid request would add it again.
  if (base) (*base)["gold"] = engine::getInt(*base, "gold") + gold;
  if (goldLabel) goldLabel->setString(std::to_string(gold));
  const long long point = countField(*request, "point");
  // Integer division drops the remainder: 1000 points add 3 experience to the number shown.
  if (expLabel) expLabel->setString(std::to_string(countField(reply, "exp") + point / 300));
  // The record's level is only read here. Writing the new one now would hide the rise that
  // showAction looks for when it decides on the level-up popup.
  const long long known = base ? engine::getInt(*base, "level") : 0;
  long long level = countField(reply, "userLevel");
  // A reply without a positive level counts as no change of level.
  if (level <= 0) level = known;
  const long long curExp = reportedExperience(reply, level, known, base ? engine::getInt(*base, "exp") : 0);
  showExperience(level, curExp, DataManager.getDataForKey("user_level"), kExpCountInterval);
  // Stored last, because reportedExperience above needs the old value.
  if (base) (*base)["exp"] = curExp;
  const bool nothing = listField(reply, "equips").empty() && listField(reply, "materialId").empty();
  if (nothingText) nothingText->setVisible(nothing);
  if (dropPanel) dropPanel->setVisible(!nothing);
}

void MsettleUi::setStarShow(const engine::Value* request) {
  starsShown = 0;
  const char* keys[3] = {"star1", "star2", "star3"};
  for (int i = 0; i < 3; ++i) {
    // A missing request counts as no stars won, so every mark is hidden.
    const bool won = request && engine::getInt(*request, keys[i]) == 1;
    if (starMarks[i]) starMarks[i]->setVisible(won);
    starsShown += won ? 1 : 0;
  }
  GetStartNumN(starsShown);
}

// Adds the stars to the running total, then checks the current missions of kind 13. Their value
// has the form "level|stars": with "5|3", a win on level 5 with three stars sets the state to
// true, while two stars leave it untouched. States are never set back to false, and a value
// without exactly two parts is skipped.
void MsettleUi::GetStartNumN(int stars) {
  Config.GetStartNum += stars;
  if (!DataManager.curMissonID.is_array()) return;
  for (auto& entry : DataManager.curMissonID) {
    if (!entry.is_object()) continue;
    const engine::Value* row = DataManager.taskFind(engine::getInt(entry, "id", -1));
    if (!row || engine::getInt(*row, "missionType", -1) != 13) continue;
    const std::vector<std::string> parts = getString3(engine::getString(*row, "value"), '|');
    if (parts.size() != 2) continue;
    const auto level = toNumber(parts[0]);
    const auto needed = toNumber(parts[1]);
    // The stars of this win count, not a total over several levels.
    if (level && needed && *level == Config.currentLevel && *needed <= stars) entry["state"] = true;
  }
}

// Combo and medals are weighted into the total: a score of 1000 with combo 10 and 3 medals gives
// 1000 + 200 + 21 = 1221.
void MsettleUi::setScore(double score, double combo, double medals) { lastScore = score + 20 * combo + 7 * medals; }

void MsettleUi::showAction() {
  scheduleOnce(
      this,
      [this] {
        // lastScore is read when the scheduled call runs, not when showAction is called. The
        // fraction is dropped so that the label rolls to a whole number.
        lastScore = std::floor(lastScore);
        const long long base = static_cast<long long>(lastScore);
        rollScore(*this, scoreLabel, base, [base] { return base; }, {});
      },
      0);
  fadeIn(goldLabel);
  fadeIn(expLabel);
  fadeIn(mainPanel);
  if (dropPanel && dropPanel->isVisible()) fadeIn(dropPanel);
  // The delays are 0, 0.4 and 0.8 seconds, so each star sets off as the one before it lands.
  for (int i = 0; i < 3; ++i) flyStar(i, kStarSeconds * i);
  buttonsAtOneSecond([this] {
    engine::Value* base = DataManager.baseData();
    const long long level = countField(blackData, "userLevel");
    // Only a rise is written, so the stored level never drops. On a rise the guide is passed to
    // shengji as a callback instead of starting now, which keeps it from competing with the
    // level-up popup.
    if (base && level > engine::getInt(*base, "level")) {
      (*base)["level"] = level;
      shengji(level, [this] { createGuide(); });
    } else {
      createGuide();
    }
    createItemCell(blackData);
  });
}

// Fade, flight, scaling and spin run side by side for 0.4 seconds. The four quarter turns add up
// to 360 degrees, and the closing call then sets the exact tilt. A star lacking its mark or
// backing is skipped.
void MsettleUi::flyStar(int index, double delay) {
  engine::Node* mark = starMarks[index];
  engine::Node* back = starBacks[index];
  if (!mark || !back) return;
  std::vector<engine::ActionPtr> spins;
  for (int i = 0; i < kStarSpins; ++i) spins.push_back(engine::RotateBy::create(kStarSeconds / kStarSpins, 90));
  const float tilt = kStarTilt[index];
  mark->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::Spawn::create(engine::FadeIn::create(kStarSeconds), engine::MoveTo::create(kStarSeconds, back->getPosition()),
                            engine::ScaleTo::create(kStarSeconds, 1.0f), engine::Sequence::create(spins)),
      engine::CallFunc::create([mark, tilt] { mark->setRotation(tilt); })));
}

bool MsettleUi::isCreateCell(long long materialId) const {
  return std::find(createMaterialTab.begin(), createMaterialTab.end(), materialId) != createMaterialTab.end();
}

const engine::Value* MsettleUi::equipInfofun(long long equipmentId) const {
  return rowById(DataManager.getDataForKey("wz_equipment"), equipmentId);
}

const engine::Value* MsettleUi::materialInfofun(long long materialId) const {
  return rowById(DataManager.getDataForKey("material"), materialId);
}

void MsettleUi::createItemCell(const engine::Value& reply) {
  // The drops are granted once, with their cells.
  if (cellsMade_) return;
  cellsMade_ = true;
  for (const auto& equip : listField(reply, "equips")) {
    if (!equip.is_object()) continue;
    // Granted before addCell, which returns early without a drop panel; the player gets the item
    // even if no cell can be shown.
    EquipmentManager.addEquipment(equip);
    ++itemCount;
    addCell(equipInfofun(engine::getInt(equip, "equipId", -1)), 1, 0);
  }
  const engine::Value& materials = listField(reply, "materialId");
  // The list holds one id per piece, so equal ids are merged into one cell and one grant. For 5,
  // 5, 7 itemCount rises by 3, but two cells appear: material 5 with count 2 and material 7 with
  // count 1. createMaterialTab remembers the ids already handled.
  for (const auto& entry : materials) {
    if (!entry.is_number_integer()) continue;
    ++itemCount;
    const long long id = entry.get<long long>();
    if (isCreateCell(id)) continue;
    createMaterialTab.push_back(id);
    const long long count = std::count_if(materials.begin(), materials.end(), [id](const engine::Value& v) {
      return v.is_number_integer() && v.get<long long>() == id;
    });
    Material.addMaterial(engine::Value{{"materialId", id}, {"count", count}});
    addCell(materialInfofun(id), 2, count);
  }
}

void MsettleUi::addCell(const engine::Value* row, int kind, long long count) {
  if (!dropPanel) return;
  // The equipment sheet is loaded before the cell is created and filled, so its frames are in the
  // cache by then.
  if (kind == ItemCell::kEquipment) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(ItemCell::kEquipSheet);
  auto cell = ItemCell::create();
  cell->setParent(shared_from_this());
  cell->setData(row, kind, count);
  if (cell->panelJiRong) cell->panelJiRong->setAnchorPoint({0.5f, 0.5f});
  // Cells line up from the left by their index: the first is centred at x = 55, the second at 165.
  // dropCells must therefore grow only after the position is set.
  cell->setPosition(kCellSpacing * static_cast<float>(dropCells.size()) + kCellSpacing / 2,
                    dropPanel->getContentSize().height / 2);
  dropPanel->addChild(cell);
  dropCells.push_back(cell);
}

void MsettleUi::createGuide() {
  if (Config.isOpenGuideTwo && !Config.Mode && Config.openLevel == kGuideTwoLevel && !stepDone(kGuideTwoStep) &&
      returnBtn) {
    // Marked done before it is shown, so another call cannot open the same step twice.
    Config.guide.guideData[kGuideTwoStep].isGuide = true;
    NewGuildeLayer::show(returnBtn->shared_from_this(), [] {}, {kGuideTwoStep, 1});
  }
  if (Config.isOpenGuide && !stepDone(kGuideOneStep) && returnBtn) {
    Config.guide.guideData[kGuideOneStep].isGuide = true;
    // The weak pointer covers the 0.1 second wait: if the button is gone by then, the step is not
    // shown.
    std::weak_ptr<engine::Node> target = returnBtn->shared_from_this();
    scheduleOnce(
        this,
        [target] {
          if (auto button = target.lock()) NewGuildeLayer::show(button, [] {}, {kGuideOneStep, 1});
        },
        kGuideOneDelay);
  }
}

void MsettleUi::onReturn() {
  // A second tap during the fade would otherwise replace the scene again.
  if (left_) return;
  left_ = true;
  clickEffect();
  // The hub is chosen while the first guide is open, or when the second guide is open outside
  // Config.Mode at open level 5 with the hub step still pending. Otherwise the level map follows.
  const bool toHub = guideOne() || (Config.isOpenGuideTwo && !Config.Mode && Config.openLevel == kGuideTwoLevel &&
                                    !stepDone(kHubEndlessStep));
  auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create(toHub ? "Prewar" : "LevelMapScene"));
  if (scene) engine::Director::instance().replaceScene(scene, kLeaveFade, engine::Color3B::black());
  MusicManager.setMusic(1, Config.MusicType.BGMusic2);
}

void MsettleUi::onRetry() {
  clickEffect();
  if (guideOne()) {
    if (left_) return;
    left_ = true;
    // The guided level plays again at no cost.
    auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create("CombatScene"));
    if (scene) engine::Director::instance().replaceScene(scene, kRetryFade);
    return;
  }
  // left_ stays untouched on this path, because the player may dismiss the dialog and still use
  // the return button.
  auto dialog = UIBase::create<StrengthTishi>();
  addChild(dialog, 100);
  dialog->setXIanshiTxt(kRetryText);
  dialog->setParent(shared_from_this());
}

// Msettle's setData, setStarShow and setScore pass straight through settleui, which addFigures
// creates; they must not be called before that has happened.
void Msettle::onCreate() {
  MusicManager.setMusic(1, Config.MusicType.BGMusic2);
  buildShell();
}

}  // namespace kx
