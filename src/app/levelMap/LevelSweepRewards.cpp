/*
 * Books the result of a sweep into the player's held data and shows it in a popup. setData pays
 * the strength, lowers the level's counters, credits the rewards and fills the texts; then
 * createCells adds the items and createIdlevelUp grants a level if the new experience reaches it.
 * The refresh callback runs after these changes so that other views read the new values. Since the
 * reply is booked and not just displayed, setData must run only once for each reply.
 */
#include "app/levelMap/LevelSweepRewards.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/datas/managers/Material.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/levelMap/ItemCell.h"
#include "app/levelMap/LevelDetails.h"
#include "app/tools/Common.h"
#include "engine/actions/Actions.h"
#include "engine/base/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "app/results/IdlevelUp.h"
#include "kxcore/tools/Timers.h"

namespace kx {

namespace {
void setText(engine::Text* text, const std::string& value) {
  if (text) text->setString(value);
}

std::string counterText(const Value& record, const Value& row, const char* key) {
  // Gives what is left over the limit of the level's row, such as 2/3; negative values are shown
  // as 0.
  return std::to_string(std::max<long long>(0, engine::getInt(record, key))) + "/" +
         std::to_string(std::max<long long>(0, engine::getInt(row, key)));
}

// A reward amount of the reply: never below 0.
long long amount(const Value& reply, const char* key) { return std::max<long long>(0, engine::getInt(reply, key)); }

const Value* userLevelRow(long long level) {
  const Value* table = DataManager.getDataForKey("user_level");
  if (!table || !table->is_array()) return nullptr;
  // Returns a pointer into the table, or null when the level has no row, which is how
  // createIdlevelUp notices the top level.
  for (const Value& row : *table) {
    if (engine::getInt(row, "level") == level) return &row;
  }
  return nullptr;
}
}  // namespace

void LevelSweepRewards::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent("Panel_saodang", "Panel", "40");
  if (panelJiRong) {
    // The panel starts at no size and grows to full size in 0.15 seconds.
    panelJiRong->setScale(0);
    panelJiRong->runAction(engine::ScaleTo::create(0.15, 1.0f));
  }
  levelNumber = LevelDetails::numberLabel(getComponent("Text_guanqiashu", "Text", "41"));
  expText = getComponent<engine::Text>("Text_jingyan", "Text", "42");
  goldText = getComponent<engine::Text>("Text_jinbi", "Text", "43");
  fightsText = getComponent<engine::Text>("Text_cishu", "Text", "44");
  sweepsText = getComponent<engine::Text>("Text_saodang", "Text", "45");
  closeBtn = getComponent<engine::Button>("Button_guanbi", "Button", "46");
  if (closeBtn) closeBtn->addClickEventListener([this](engine::Widget*) { onClose(); });
  rewardView = getComponent<engine::ScrollView>("ScrollView_jiangli", "ScrollView", "47");
  if (rewardView) {
    rewardView->setClippingEnabled(true);
    rewardView->setBounceEnabled(true);
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeNomal);
}

void LevelSweepRewards::setData(Value* record, const Value* row, const Value& reply, std::function<void()> refresh) {
  // Without a record nothing is booked at all, neither cost nor reward.
  if (!record) return;
  // The record is the caller's own and is changed in place below, so it must outlive its use here;
  // the row and the reply are copied.
  data = record;
  staticData = row ? *row : Value::object();
  response = reply;
  // An empty refresh leaves a callback set earlier in force.
  if (refresh) callback = std::move(refresh);

  const long long strength = std::max<long long>(0, engine::getInt(staticData, "strength"));
  Config.currentLevelConsumeStrength = static_cast<int>(strength);
  strengthManager.subCurPower(strength);

  Value& rec = *record;
  // A sweep uses up one sweep and one fight alike, and neither count falls below 0.
  rec["sweepCount"] = std::max<long long>(0, engine::getInt(rec, "sweepCount") - 1);
  rec["fightCount"] = std::max<long long>(0, engine::getInt(rec, "fightCount") - 1);

  // Experience is set from the reply, while gold and diamonds are added to what is held. With
  // curExp 120 and exp 30 the player has 150, whatever was held before; with 500 gold held and 40
  // in the reply, 540.
  if (Value* user = DataManager.baseData()) {
    (*user)["exp"] = amount(reply, "curExp") + amount(reply, "exp");
    // A reply without the player's level keeps the one held.
    if (const long long level = engine::getInt(reply, "userLevel"); level > 0) (*user)["level"] = level;
    (*user)["gold"] = engine::getInt(*user, "gold") + amount(reply, "gold");
    (*user)["diamond"] = engine::getInt(*user, "diamond") + amount(reply, "diamond");
  }

  if (levelNumber) levelNumber->setString(std::to_string(std::max<long long>(0, engine::getInt(rec, "missionId"))));
  setText(goldText, std::to_string(amount(reply, "gold")));
  setText(expText, std::to_string(amount(reply, "exp")));
  // Shown after the counters were lowered, so the texts give what remains after this sweep.
  setText(fightsText, counterText(rec, staticData, "fightCount"));
  setText(sweepsText, counterText(rec, staticData, "sweepCount"));

  createCells();
  // Must follow the booking above, because it reads the experience and level from the player's
  // data.
  createIdlevelUp();
  // After a level gain createIdlevelUp has already called this once, so the callback has to bear
  // being run repeatedly.
  if (callback) callback();
}

void LevelSweepRewards::createCells() {
  const Value& equips = engine::getField(response, "equips");
  const Value& materialIds = engine::getField(response, "materialId");
  const size_t equipCount = equips.is_array() ? equips.size() : 0;
  const size_t unitCount = materialIds.is_array() ? materialIds.size() : 0;
  const float height = rewardView ? rewardView->getContentSize().height : 0;
  if (rewardView) {
    // Makes room for every entry of the reply, which is an upper limit because repeated materials
    // share a cell. The width does not go below that of the view.
    const float inner = LevelDetails::kCellStride * static_cast<float>(equipCount + unitCount) + LevelDetails::kCellLeft;
    rewardView->setInnerContainerSize(engine::Size(std::max(inner, rewardView->getContentSize().width), height));
  }
  int slot = 0;
  auto place = [&](const Value* row, int kind, long long count) {
    auto cell = ItemCell::create();
    cell->setParent(ptr());
    // slot counts the cells placed, starting at 1, so skipped entries leave no gap in the row.
    cell->setPosition(LevelDetails::cellPosition(++slot, height));
    if (rewardView) {
      rewardView->addChild(cell);
    } else {
      // Without the scroll view the cells go straight onto the popup, with a height of 0 for their
      // position.
      addChild(cell);
    }
    cell->setData(row, kind, count);
    itemCells.push_back(cell);
  };
  for (size_t k = 0; k < equipCount; ++k) {
    const Value& piece = equips[k];
    // An entry that is not an object is neither added to the player's equipment nor shown.
    if (!piece.is_object()) continue;
    EquipmentManager.addEquipment(piece);
    place(EquipmentManager.getEquipmentJson(engine::getInt(piece, "equipId")), ItemCell::kEquipment, 0);
  }
  const Value* materials = DataManager.getDataForKey("material");
  createMaterialTab.clear();
  for (size_t k = 0; k < unitCount; ++k) {
    auto id = toNumber(materialIds[k]);
    if (!id) continue;
    const long long materialId = static_cast<long long>(*id);
    // Each material is handled at its first appearance, with all its repeats counted there. The
    // ids 7, 9, 7 give a cell for 7 with count 2 and one for 9 with count 1; without this check 7
    // would be credited twice, with 2 each time.
    if (std::find(createMaterialTab.begin(), createMaterialTab.end(), materialId) != createMaterialTab.end()) continue;
    createMaterialTab.push_back(materialId);
    long long count = 0;
    for (size_t j = 0; j < unitCount; ++j) {
      auto other = toNumber(materialIds[j]);
      if (other && static_cast<long long>(*other) == materialId) ++count;
    }
    const Value* row = nullptr;
    if (materials && materials->is_array()) {
      for (const Value& r : *materials) {
        if (engine::getInt(r, "id") == materialId) {
          row = &r;
          break;
        }
      }
    }
    // An id missing from the table still gets a cell, with a null row, and is still credited
    // below.
    place(row, ItemCell::kMaterial, count);
    Material.addMaterial(Value{{"materialId", materialId}, {"count", count}});
  }
}

void LevelSweepRewards::createIdlevelUp() {
  Value* user = DataManager.baseData();
  if (!user) return;
  const long long level = engine::getInt(*user, "level");
  const long long exp = engine::getInt(*user, "exp");
  const Value* current = userLevelRow(level);
  // The present level's row holds the experience needed to leave it: with 100 in the row, 100 held
  // is enough and 99 is not. The experience is compared but not spent, and one call raises the
  // player by one level at most.
  if (!current || engine::getInt(*current, "exp") > exp) return;
  // The top level of the table has nothing above it.
  const Value* reached = userLevelRow(level + 1);
  if (!reached) return;
  // The gifts come from the row of the level reached, so going from 4 to 5 pays what row 5 lists.
  const long long gold = std::max<long long>(0, engine::getInt(*reached, "gold"));
  const long long strength = std::max<long long>(0, engine::getInt(*reached, "strength"));
  (*user)["level"] = level + 1;
  (*user)["gold"] = engine::getInt(*user, "gold") + gold;
  strengthManager.recoverPower(strength);
  auto popup = UIBase::create<IdlevelUp>();
  addChild(popup, kLevelUpZ);
  popup->setCYtxt(gold, strength, level + 1);
  levelUp = popup;
  if (callback) callback();
}

void LevelSweepRewards::onClose() {
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  // The popup stays for another 0.1 seconds after the first tap; a further tap in that time plays
  // the sound but does not close it again.
  if (closing_) return;
  closing_ = true;
  if (callback) callback();
  // The details panel is made visible again only if the popup was opened from LevelDetails; with
  // another parent, or none, this step is skipped.
  if (auto* details = dynamic_cast<LevelDetails*>(parent.lock().get())) {
    if (details->panelJiRong) details->panelJiRong->setVisible(true);
  }
  // Held weakly, so a popup already removed by other means is left alone when the timer fires.
  std::weak_ptr<engine::Node> self = ptr();
  scheduleOnce(this, std::function<void()>([self] {
                 if (auto popup = self.lock()) popup->removeFromParent();
               }),
               0.1);
}

}  // namespace kx
