/*
 * Shows one piece's level, bonuses and prices, and carries out its upgrade or decomposition.
 * ShengjiInfo fills the panel from a uid list; after that, record and design row are looked up
 * anew for each action. An upgrade is checked locally, sent to the server and applied to the
 * player record only when the reply accepts it. For decomposition the panel acts as the dialog's
 * owner, handing over its piece and then clearing it from record, selection and list. The row that
 * opened the panel must be its parent, since both row and screen are found through that link.
 */
#include "app/equipment/xkq_zhuangbeiUp.h"

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/equipment/EquipmentRules.h"
#include "app/equipment/EquipmentUi.h"
#include "app/equipment/xkq_fenjie.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "app/equipment/xkq_zhuangbeiCell.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/tools/Common.h"
#include "app/views/HubLinks.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/manager/NetManager.h"

#include <cmath>

namespace kx {
namespace {

// Values of `result` in an upgrade reply; a value outside these five shows no toast and changes
// nothing in the record.
constexpr int kUpgraded = 1;
constexpr int kNotFound = 2;
constexpr int kTooFewStones = 3;
constexpr int kHighest = 4;
constexpr int kTooLittleGold = 5;

// Gives a percentage: 30 against a reference of 120 is 25. A zero reference gives 0 instead of a
// division by zero.
float ratio(double value, double reference) {
  return reference != 0 ? static_cast<float>(value / reference * 100) : 0;
}

// A piece may have fewer bonuses than the panel has lines; the missing ones count as 0.
double valueAt(const engine::Value& bonuses, size_t i) {
  return i < bonuses.size() ? engine::getNumber(bonuses[i], "value") : 0;
}

}  // namespace

void xkq_zhuangbeiUp::onCreate() {
  addCsbFile(kLayout);
  mainPanel = getComponent<engine::Panel>("Panel_1", "Panel");
  if (mainPanel) mainPanel->setSwallowTouches(true);
  layerBg->setVisible(true);
  setPopType(UIPopTypeHidePre);
  setClickType(UIClickTypeThroughable);
  nameText = getComponent<engine::Text>("Text_name", "Text");
  levelText = getComponent<engine::Text>("Text_level", "Text");
  levelBar = getComponent<engine::LoadingBar>("LoadingBar_level", "LoadingBar");
  energyText = getComponent<engine::Text>("Text_energy", "Text");
  goldPriceText = getComponent<engine::Text>("Text_gold", "Text");
  energyPriceText = getComponent<engine::Text>("Text_energyprice", "Text");
  yieldText = getComponent<engine::Text>("Text_yield", "Text");
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    labels[i] = getComponent<engine::Text>("Text_prolabel" + n, "Text");
    nowBars[i] = getComponent<engine::LoadingBar>("LoadingBar_now" + n, "LoadingBar");
    nextBars[i] = getComponent<engine::LoadingBar>("LoadingBar_next" + n, "LoadingBar");
    nowTexts[i] = getComponent<engine::Text>("Text_now" + n, "Text");
    nextTexts[i] = getComponent<engine::Text>("Text_next" + n, "Text");
  }
  returnBtn = getComponent<engine::Button>("Button_fanhui", "Button");
  upgradeBtn = getComponent<engine::Button>("Button_shengji", "Button");
  decomposeBtn = getComponent<engine::Button>("Button_fenjie", "Button");
  imagePlace = layoutNode(*this, "Node_image");
  starLevel(0);
  bindPress(returnBtn, [this] { Callback(); }, true);
  bindPress(upgradeBtn, [this] { shengjiBtn(); }, true);
  bindPress(decomposeBtn, [this] { fenjieBtn2(); }, false);

  // Step 20 points at the upgrade button and, when done, step 21 at the return button. Both are
  // marked before they show, so opening the panel again doesn't repeat them. Closing the panel
  // then lets the row's createGuide go on to step 22.
  if (Config.isOpenGuide && guideStepDone(18) && !guideStepDone(20)) {
    markGuideStep(20);
    std::weak_ptr<engine::Node> weak = ptr();
    NewGuildeLayer::show(
        upgradeBtn ? upgradeBtn->ptr() : nullptr,
        [weak] {
          auto panel = std::dynamic_pointer_cast<xkq_zhuangbeiUp>(weak.lock());
          if (!panel || guideStepDone(21)) return;
          markGuideStep(21);
          NewGuildeLayer::show(panel->returnBtn ? panel->returnBtn->ptr() : nullptr, [] {}, GuideShowOptions{21, 1});
        },
        GuideShowOptions{20, 1});
  }
}

engine::Value* xkq_zhuangbeiUp::datainfo() const { return EquipmentManager.getEquipmentData(uid); }

const engine::Value* xkq_zhuangbeiUp::equipInfo() const { return EquipmentManager.getEquipmentJson(equipId); }

// Null when the row is gone or the parent is of another type; screen() is then null too, and
// callers test for both.
xkq_zhuangbeiCell* xkq_zhuangbeiUp::row() const { return dynamic_cast<xkq_zhuangbeiCell*>(parent.lock().get()); }

xkq_zhuangbei* xkq_zhuangbeiUp::screen() const {
  xkq_zhuangbeiCell* cell = row();
  return cell ? cell->screen() : nullptr;
}

// `level` is the level to be reached, not the one to start from: the next upgrade is priced with
// level + 1. Without a design row both prices are 0.
std::pair<double, double> xkq_zhuangbeiUp::useCoinExp(long long level) const {
  const engine::Value* design = equipInfo();
  return design ? upgradePrice(*design, level) : std::pair<double, double>{0, 0};
}

// `position` counts from 1, and one outside the list leaves the texts as they were. The uid and
// equipId must be set before the calls below, which look up record and design row through them.
void xkq_zhuangbeiUp::ShengjiInfo(const std::vector<long long>& list, int position) {
  data = list;
  zhuangbeiType = position;
  if (position < 1 || position > static_cast<int>(list.size())) return;
  uid = list[position - 1];
  const engine::Value* piece = datainfo();
  if (!piece) return;
  equipId = engine::getInt(*piece, "equipId");
  const engine::Value* design = equipInfo();
  if (!design) return;
  if (nameText) nameText->setString(engine::getString(*design, "name"));
  barLevel(engine::getInt(*piece, "level"));
  starLevel(engine::getInt(*piece, "star"));
  setProperty();
  placeImage(imagePlace, image, [design](engine::Node& at, const engine::Vec2& where) { return addEquipmentImage(at, where, *design); });
  showPrices();
}

// For a level 4 piece the prices shown are those of reaching level 5, while the yield is 0.6 of
// the energy price of reaching level 4. If that price is 50, the yield reads 30.
void xkq_zhuangbeiUp::showPrices() {
  const engine::Value* piece = datainfo();
  const long long level = piece ? engine::getInt(*piece, "level") : 0;
  const auto [gold, energy] = useCoinExp(level + 1);
  if (goldPriceText) goldPriceText->setString(numberText(gold));
  if (energyPriceText) energyPriceText->setString(numberText(energy));
  if (yieldText) yieldText->setString(numberText(0.6 * useCoinExp(level).second));
}

void xkq_zhuangbeiUp::barLevel(long long level) {
  const engine::Value* design = equipInfo();
  showLevel(levelBar, levelText, level, design ? engine::getInt(*design, "maxLevel") : 0);
}

void xkq_zhuangbeiUp::starLevel(long long stars) { showStars(*this, stars); }

void xkq_zhuangbeiUp::setProperty() {
  const engine::Value* record = DataManager.baseData();
  // Set before the early return, so the energy stock is shown even when the piece or its design
  // row can't be found.
  if (energyText) energyText->setString(numberText(record ? engine::getNumber(*record, "energy") : 0));
  const engine::Value* piece = datainfo();
  const engine::Value* design = equipInfo();
  if (!piece || !design) return;
  const long long level = engine::getInt(*piece, "level");
  const long long maxLevel = engine::getInt(*design, "maxLevel");
  // The bonuses at a level beyond the maximum serve as the common scale for both bars. With a
  // reference of 200, a present value of 50 and a next value of 60 fill 25 and 30 percent, so the
  // bars can be compared.
  const engine::Value reference =
      EquipmentManager.equipCarry(equipId, maxLevel + kReferenceLevels, uid).value_or(engine::Value::array());
  const engine::Value now = EquipmentManager.equipCarry(equipId, level, uid).value_or(engine::Value::array());
  const engine::Value next = EquipmentManager.equipCarry(equipId, level + 1, uid).value_or(engine::Value::array());
  for (size_t i = 0; i < 3; ++i) {
    // A line without a bonus uses property id 0 for its label and shows zeros.
    const long long id =
        i < now.size() ? static_cast<long long>(toNumber(engine::getField(now[i], "property")).value_or(0)) : 0;
    if (labels[i]) labels[i]->setString(propertyLabel(id));
    const double top = valueAt(reference, i);
    if (nowBars[i]) nowBars[i]->setPercent(ratio(valueAt(now, i), top));
    if (nowTexts[i]) nowTexts[i]->setString(numberText(valueAt(now, i)));
    if (nextBars[i]) nextBars[i]->setPercent(ratio(valueAt(next, i), top));
    if (nextTexts[i]) nextTexts[i]->setString(numberText(valueAt(next, i)));
  }
}

// Ignored while a request is pending, so quick presses can't send a second one. The local checks
// only decide whether to ask: gold, energy and level change when the reply accepts.
void xkq_zhuangbeiUp::shengjiBtn() {
  if (upgrading_) return;
  const engine::Value* piece = datainfo();
  const engine::Value* design = equipInfo();
  const engine::Value* record = DataManager.baseData();
  if (!piece || !design || !record) return;
  const long long level = engine::getInt(*piece, "level");
  const auto [gold, energy] = useCoinExp(level + 1);
  const bool belowTop = engine::getInt(*design, "maxLevel") - level > 0;
  const bool goldEnough = engine::getNumber(*record, "gold") - gold >= 0;
  // Owning exactly the price is enough: 50 stones against a price of 50 leave 0, which passes.
  const bool stonesEnough = engine::getNumber(*record, "energy") - energy >= 0;
  // Each failing check shows its toast over the one before: the last failing one stays.
  if (!belowTop) createHeiKuang(kMaxLevelText);
  if (!goldEnough) createHeiKuang(kNoGoldText);
  if (!stonesEnough) createHeiKuang(kNoEnergyText);
  if (!belowTop || !goldEnough || !stonesEnough || !netManager) return;
  // Set before sending, so that a reply handled during the call can still clear it. Returning
  // earlier leaves it false, and the button works again at once.
  upgrading_ = true;
  std::weak_ptr<engine::Node> weak = ptr();
  // The message's `equipId` field carries the uid of the owned piece, not the design id that this
  // class calls equipId. The weak pointer lets the reply be dropped if the panel has been closed
  // by then.
  netManager->postMsg(kUpgradeMsg, engine::Value{{"equipId", uid}}, [weak](const engine::Value& reply, int) {
    if (auto panel = std::dynamic_pointer_cast<xkq_zhuangbeiUp>(weak.lock())) panel->onUpgradeReply(reply);
  });
}

void xkq_zhuangbeiUp::onUpgradeReply(const engine::Value& reply) {
  // Cleared for every result, so the player can try again after a refusal.
  upgrading_ = false;
  switch (engine::getInt(reply, "result")) {
    case kUpgraded: {
      // Raises the level in the record first and returns the one reached. The price is then asked
      // for that level: going from 4 to 5 charges useCoinExp(5), the same price that shengjiBtn
      // checked as level + 1.
      const auto level = EquipmentManager.upLevelEquipmentData(uid);
      if (!level) return;
      const auto [gold, energy] = useCoinExp(*level);
      EquipmentManager.useEnergy(energy);
      // Gold is taken in whole units, rounded up: a price of 12.3 takes 13. The energy price is
      // passed on unrounded.
      DataManager.useGold(static_cast<long long>(std::ceil(gold)));
      if (TopBarLinks* bar = findTopBar(this)) {
        if (const engine::Value* record = DataManager.baseData()) bar->setStringGold(engine::getNumber(*record, "gold"));
      }
      if (HubStatusLinks* hub = findHubStatus(this)) hub->setCoinFunc();
      const engine::Value* piece = datainfo();
      barLevel(*level);
      starLevel(piece ? engine::getInt(*piece, "star") : 0);
      // The displays are refreshed after both payments, so stock, bonuses and the prices of the
      // following level come from the updated record.
      setProperty();
      showPrices();
      if (xkq_zhuangbei* owner = screen()) owner->initShow();
      createHeiKuang(kUpgradedText);
      break;
    }
    case kNotFound: createHeiKuang(kNotFoundText); break;
    case kTooFewStones: createHeiKuang(kNoEnergyText); break;
    case kHighest: createHeiKuang(kHighestText); break;
    case kTooLittleGold: createHeiKuang(kNoGoldText); break;
    default: break;
  }
}

// Brings the row and the screen up to date before closing, since the level may have risen while
// the panel was open. It must do so while still attached, because both are found through the
// parent link.
void xkq_zhuangbeiUp::Callback() {
  std::shared_ptr<engine::Node> keep = ptr();
  if (xkq_zhuangbeiCell* cell = row()) {
    cell->createGuide();
    const engine::Value* piece = datainfo();
    if (piece) cell->barLevel(engine::getInt(*piece, "level"));
  }
  if (xkq_zhuangbei* owner = screen()) {
    owner->initShow();
    owner->setYixuanString();
  }
  removeFromParent();
}

void xkq_zhuangbeiUp::fenjieBtn2() {
  const engine::Value* piece = datainfo();
  if (!piece) return;
  // Passes the same amount that showPrices displays as the yield. The dialog gets this panel as
  // its owner, which supplies the piece through getFenjieData and clears up in remove.
  xkq_fenjie::openOn(*this, numberText(0.6 * useCoinExp(engine::getInt(*piece, "level")).second));
}

DecompositionOwner::Selection xkq_zhuangbeiUp::getFenjieData() {
  Selection selection;
  // If the record is gone the selection stays empty; materials are never added here.
  if (const engine::Value* piece = datainfo()) selection.pieces.push_back(*piece);
  return selection;
}

// Undoes the piece step by step: slot, record, selection, list, then the nodes. Row and screen are
// fetched at the start, and panel and row are held alive, because later steps drop references to
// them.
void xkq_zhuangbeiUp::remove(xkq_fenjie&) {
  std::shared_ptr<engine::Node> keep = ptr();
  xkq_zhuangbeiCell* cell = row();
  std::shared_ptr<engine::Node> keepRow = cell ? cell->ptr() : nullptr;
  xkq_zhuangbei* owner = screen();
  // A carried piece that goes leaves its slot empty, and its image goes with it.
  if (const engine::Value* piece = datainfo()) {
    // Must come before the piece leaves the record: taking it off needs that record, and the image
    // is found by the design row's slot type.
    if (EquipmentManager.isCarry(uid)) {
      if (const engine::Value* design = equipInfo(); design && owner) owner->removeIMG(*design);
      EquipmentManager.xiexiaEquip(*piece);
    }
  }
  EquipmentManager.fenjieEquipment(uid);
  if (owner) owner->fenjieInsert({{"uid", uid}}, 2);  // no longer selectable on the screen
  // The row leaves the list and the others close up before initShow goes through the rows and
  // counts again.
  if (owner && cell) owner->chongzhiWeizhi(cell->indexid);
  if (owner) {
    owner->initShow();
    owner->setYixuanString();
  }
  if (cell) cell->remove();
  removeFromParent();
}

void xkq_zhuangbeiUp::createHeiKuang(const std::string& text) {
  // Shown on the main panel, or on this node when the layout has none. The toast is kept in
  // heiKuang, so the next call can replace it.
  showToast(mainPanel ? static_cast<engine::Node&>(*mainPanel) : *this, heiKuang, text, 25, 0.6, 0.8);
}

}  // namespace kx
