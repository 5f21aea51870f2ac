/*
 * Runs the popup of one level, from its display to starting or sweeping it. onCreate binds the
 * layout and builds the drop cells from Config.currentLevel, which must be set by then; setData
 * comes afterwards, since it searches the mission table copied there, and fills in the rest from
 * the player's record. Start and sweep share one pending flag, and their replies come back through
 * weak pointers to handleStart and handleSweep. Both the popup and the reply handlers work on the
 * caller's record directly, so it must stay alive as long as the popup.
 */
#include "app/levelMap/LevelDetails.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/levelMap/ItemCell.h"
#include "app/levelMap/LevelList.h"
#include "app/levelMap/LevelSweepRewards.h"
#include "app/loading/LoadingNode.h"
#include "app/tools/Common.h"
#include "app/tools/HeiKuang.h"
#include "engine/actions/Actions.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/LayerColor.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {

namespace {
constexpr int kAccepted = 1;

// A drop-list field split on "|"; a field holding a plain number is a list of that number.
std::vector<std::string> dropList(const Value& row, const char* key) {
  // The number 12 gives one entry "12", 2.5 gives "2.500000", and 0 means no drops. A field that
  // is neither number nor string also gives an empty list.
  const Value& field = engine::getField(row, key);
  if (field.is_number()) {
    const double n = field.get<double>();
    if (n == 0) return {};
    return {n == static_cast<long long>(n) ? std::to_string(static_cast<long long>(n)) : std::to_string(n)};
  }
  if (!field.is_string()) return {};
  return getString3(field.get<std::string>(), '|');
}

// The first row of a design table whose id, read as a number, is `id`.
const Value* rowById(const Value* table, double id) {
  // The result points into the table itself, so it is valid only while that table is neither
  // changed nor destroyed. A missing table, one that is not an array, or an unknown id gives null.
  if (!table || !table->is_array()) return nullptr;
  for (const Value& row : *table) {
    auto rowId = toNumber(engine::getField(row, "id"));
    if (rowId && *rowId == id) return &row;
  }
  return nullptr;
}

void setText(engine::Text* text, const std::string& value) {
  if (text) text->setString(value);
}

// "left/allowed" of a counter of the record over the row's allowance.
std::string counterText(const Value& record, const Value* row, const char* key) {
  // A record with 2 left and a row allowing 5 give "2/5". Negative values count as 0, and without
  // a row the allowance is written as 0.
  return std::to_string(std::max<long long>(0, engine::getInt(record, key))) + "/" +
         std::to_string(row ? std::max<long long>(0, engine::getInt(*row, key)) : 0);
}
}  // namespace

std::shared_ptr<engine::LabelAtlas> LevelDetails::numberLabel(engine::Node* text) {
  auto label = engine::LabelAtlas::create("0", kNumberAtlas, kNumberGlyphWidth, kNumberGlyphHeight, '0');
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setScale(0.8f);
  // The layout text serves as a placeholder: it is hidden and the label takes its position and
  // parent. Without it the label is returned unattached, so callers can still set its string.
  if (text) {
    text->setVisible(false);
    label->setPosition(text->getPosition());
    if (text->getParent()) text->getParent()->addChild(label);
  }
  return label;
}

engine::Vec2 LevelDetails::cellPosition(int i, float viewHeight) {
  // The first cell stands at x 10 and the second at 97. In a view 100 high, y is 50 - 38.5 = 11.5.
  return engine::Vec2(kCellStride * static_cast<float>(i - 1) + kCellLeft, viewHeight / 2 - kCellHalf);
}

void LevelDetails::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent("Panel_guanqia", "Panel", "20");
  if (panelJiRong) {
    // The panel starts at scale 0 and grows to full size in 0.15 seconds.
    panelJiRong->setScale(0);
    panelJiRong->runAction(engine::ScaleTo::create(0.15, 1.0f));
  }
  levelNumber = numberLabel(getComponent("Text_guanqiashu", "Text", "21"));
  clearedText = getComponent<engine::Text>("Text_tongguan", "Text", "22");
  costText = getComponent<engine::Text>("Text_tili", "Text", "23");
  fightsText = getComponent<engine::Text>("Text_cishu", "Text", "24");
  sweepsText = getComponent<engine::Text>("Text_saodang", "Text", "25");
  for (int k = 0; k < 3; ++k) {
    conditionText[k] = getComponent<engine::Text>("Text_tiaojian" + std::to_string(k + 1), "Text", std::to_string(26 + k));
    for (int set = 0; set < 2; ++set) {
      // The layout holds two sets of three star images: tags 29 to 31 for the first set and 32 to
      // 34 for the second. They stay hidden until setShowView has a record.
      stars[set][k] = getComponent("Image_xing" + std::to_string(set + 1) + "_" + std::to_string(k + 1), "Sprite",
                                   std::to_string(29 + 3 * set + k));
      if (stars[set][k]) stars[set][k]->setVisible(false);
    }
  }
  closeBtn = getComponent<engine::Button>("Button_guanbi", "Button", "36");
  sweepBtn = getComponent<engine::Button>("Button_saodang", "Button", "37");
  startBtn = getComponent<engine::Button>("Button_kaishi", "Button", "38");
  if (closeBtn) closeBtn->addClickEventListener([this](engine::Widget*) { onClose(); });
  if (sweepBtn) sweepBtn->addClickEventListener([this](engine::Widget*) { onSweep(); });
  if (startBtn) {
    // While the first guide runs the start acts on the touch-down.
    startBtn->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      if (type == engine::TouchEventType::Began && Config.isOpenGuide) onStart();
      if (type == engine::TouchEventType::Ended && !Config.isOpenGuide) onStart();
    });
  }
  dropView = getComponent<engine::ScrollView>("ScrollView_diaoluo", "ScrollView", "35");
  if (dropView) {
    dropView->setClippingEnabled(true);
    dropView->setBounceEnabled(true);
  }
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeNomal);

  // The table is copied into the popup, and currentLevelStaticData and levelStaticData point into
  // this copy. Assigning staticData again would leave both dangling.
  staticData = engine::getField(DataManager.datas, "mission");
  currentLevelStaticData = nullptr;
  // Here the row is taken by position, so level 5 reads index 4, whereas setData looks its row up
  // by id. A level below 1 or past the end leaves the drop lists empty.
  if (staticData.is_array() && Config.currentLevel >= 1 && static_cast<size_t>(Config.currentLevel) <= staticData.size()) {
    currentLevelStaticData = &staticData[static_cast<size_t>(Config.currentLevel) - 1];
  }
  if (currentLevelStaticData) {
    itemIdTab = dropList(*currentLevelStaticData, "equipId");
    materialIdTab = dropList(*currentLevelStaticData, "materialId");
    materialnumTab = dropList(*currentLevelStaticData, "materialnum");
  }
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(ItemCell::kEquipSheet);
  createItemCell();
}

void LevelDetails::createItemCell() {
  itemCount = static_cast<int>(itemIdTab.size() + materialIdTab.size());
  if (!dropView) return;
  const float height = dropView->getContentSize().height;
  // The inner width grows with the drops but is at least the width of the view: six drops need 87
  // * 6 + 10 = 532. The height equals the view's, so the list scrolls sideways.
  dropView->setInnerContainerSize(
      engine::Size(std::max(kCellStride * static_cast<float>(itemCount) + kCellLeft, dropView->getContentSize().width), height));
  const Value* equipment = DataManager.getDataForKey("wz_equipment");
  const Value* materials = DataManager.getDataForKey("material");
  int slot = 0;
  // The slot number runs on across both loops, so materials follow directly after the equipment.
  // An entry without a row still uses up a slot, which keeps the positions in step with itemCount.
  auto place = [&](const Value* row, int kind, long long count) {
    auto cell = ItemCell::create();
    cell->setParent(ptr());
    cell->setPosition(cellPosition(++slot, height));
    dropView->addChild(cell);
    // An entry that names no row leaves its cell empty.
    cell->setData(row, kind, count);
    itemCells.push_back(cell);
  };
  for (const std::string& id : itemIdTab) {
    auto n = toNumber(id);
    place(n ? rowById(equipment, *n) : nullptr, ItemCell::kEquipment, 0);
  }
  for (size_t k = 0; k < materialIdTab.size(); ++k) {
    auto n = toNumber(materialIdTab[k]);
    // Counts are paired with materials by index. With ids "4|9" and counts "3", the second
    // material gets 0, which the cell shows as no count.
    std::optional<double> count = k < materialnumTab.size() ? toNumber(materialnumTab[k]) : std::nullopt;
    place(n ? rowById(materials, *n) : nullptr, ItemCell::kMaterial, count ? static_cast<long long>(*count) : 0);
  }
}

void LevelDetails::setData(Value* record, const std::vector<std::string>& nameParts) {
  if (!record) return;
  // The pointer is kept, not a copy, so the fight count that handleStart lowers is lowered in the
  // player's own list.
  data = record;
  currentLevelName = nameParts;
  const long long missionId = engine::getInt(*record, "missionId");
  if (levelNumber) levelNumber->setString(std::to_string(std::max<long long>(0, missionId)));
  setShowView(record);

  auto levelPart = nameParts.size() > 2 ? toNumber(nameParts[2]) : std::nullopt;
  // With openLevel 8, level 7 is cleared and level 8 is not. A missing or unreadable level part
  // counts as not cleared.
  const bool cleared = levelPart && *levelPart < Config.openLevel;
  if (clearedText) {
    clearedText->setString(cleared ? "已通关" : "未通关");
    clearedText->setColor(cleared ? engine::Color3B(0, 255, 0) : engine::Color3B(200, 0, 0));
  }

  // Without a matching row the number, stars and cleared state are already written, but the cost,
  // counters and conditions keep their previous texts.
  levelStaticData = rowById(&staticData, static_cast<double>(missionId));
  if (!levelStaticData) return;
  const Value& row = *levelStaticData;
  setText(costText, std::to_string(std::max<long long>(0, engine::getInt(row, "strength"))));
  writeCounters();
  // The held counts are shown at once; when the list is from an earlier day, the server's reply
  // rewrites them later.
  if (levelListFromAnEarlierDay()) readTodaysCounts();
  const long long counts[3] = {engine::getInt(row, "count1"), engine::getInt(row, "count2"), engine::getInt(row, "count3")};
  // The three targets also go to Config in the order of the texts below: score, highest combo,
  // aircraft destroyed.
  Config.start1 = static_cast<double>(counts[0]);
  Config.start2 = static_cast<double>(counts[1]);
  Config.start3 = static_cast<double>(counts[2]);
  const char* conditions[3] = {"获得分数达到", "最大combo值达到", "击毁敌机个数达到"};
  for (int k = 0; k < 3; ++k) setText(conditionText[k], conditions[k] + std::to_string(counts[k]));
}

void LevelDetails::writeCounters() {
  if (!data) return;
  setText(fightsText, counterText(*data, levelStaticData, "fightCount"));
  setText(sweepsText, counterText(*data, levelStaticData, "sweepCount"));
}

void LevelDetails::readTodaysCounts() {
  if (!netManager) return;
  std::weak_ptr<engine::Node> self = ptr();
  netManager->postMsg(kLevelListMsg, Value{{"reqType", 1}}, [self](const Value& reply, int) {
    const Value& missions = engine::getField(reply, "missions");
    if (!missions.is_array()) return;
    // The counts are taken over even if the popup has been closed meanwhile; only the rewriting of
    // its texts needs it alive. A reply without a mission array changes nothing.
    takeLevelCounts(missions);
    if (auto popup = std::dynamic_pointer_cast<LevelDetails>(self.lock())) popup->writeCounters();
  });
}

void LevelDetails::upData(std::function<void()> refresh) {
  callback = std::move(refresh);
  // The callback runs before the counters are written, so changes it makes to the record show up
  // in them. An empty callback is allowed.
  if (callback) callback();
  writeCounters();
}

void LevelDetails::setShowView(const Value* record) {
  const char* keys[3] = {"star1", "star2", "star3"};
  for (int k = 0; k < 3; ++k) {
    // Each star follows its own field here, unlike in LevelCell: fields 0, 1, 0 light the middle
    // star of both sets. A null record hides them all.
    const bool shown = record && engine::getInt(*record, keys[k]) == 1;
    for (auto& set : stars) {
      if (set[k]) set[k]->setVisible(shown);
    }
  }
}

void LevelDetails::onClose() {
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  if (closing_) return;
  // Set before the 0.1 second delay, so further taps in that time do not schedule a second
  // removal. The weak pointer covers a popup that is already gone when the timer fires.
  closing_ = true;
  std::weak_ptr<engine::Node> self = ptr();
  scheduleOnce(this, std::function<void()>([self] {
                 if (auto popup = self.lock()) popup->removeFromParent();
               }),
               0.1);
}

void LevelDetails::onStart() {
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  // A waiting sweep blocks the start as well, and the other way round, so one popup has at most
  // one of these requests out. The handler of the reply clears the flag.
  if (!data || !netManager || requestOut_) return;
  requestOut_ = true;
  std::weak_ptr<engine::Node> self = ptr();
  netManager->postMsg(kFightMsg, Value{{"fightType", kAdventureFight}, {"missionId", Config.currentLevel}},
                      [self](const Value& reply, int) {
                        auto popup = std::dynamic_pointer_cast<LevelDetails>(self.lock());
                        if (popup) popup->handleStart(reply);
                      });
}

void LevelDetails::handleStart(const Value& reply) {
  // Cleared before the result is checked, so the player can try again after a refusal. Any result
  // other than 1 to 4 is reported as a timeout.
  requestOut_ = false;
  const long long result = engine::getInt(reply, "result");
  if (result != kAccepted) {
    const char* text = result == 2 ? "关卡未开启" : result == 3 ? "体力不足！" : result == 4 ? "挑战次数不足！" : "请求超时！";
    createHeiKuang(this, text);
    return;
  }
  const long long strength = levelStaticData ? std::max<long long>(0, engine::getInt(*levelStaticData, "strength")) : 0;
  Config.Mode = false;
  Config.currentLevel = static_cast<int>(engine::getInt(*data, "missionId"));
  Config.currentName = currentLevelName.size() > 1 ? currentLevelName[1] : "";
  Config.currentLevelConsumeStrength = static_cast<int>(strength);
  // The server has accepted the fight, so the local copies follow: 3 fights left become 2, and 0
  // stays 0. The stamina cost is deducted locally in the same way.
  const long long left = std::max<long long>(0, engine::getInt(*data, "fightCount") - 1);
  Config.currentLevelfightCount = static_cast<int>(left);
  (*data)["fightCount"] = left;
  strengthManager.subCurPower(strength);
  // The pending flag is already down at this point, so the buttons are disabled to keep another
  // tap from sending a second request while the battle loads.
  if (startBtn) startBtn->setTouchEnabled(false);
  if (sweepBtn) sweepBtn->setTouchEnabled(false);
  // An opaque black layer at order 100 covers the popup and carries the loading node.
  auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
  addChild(black, 100);
  auto loading = UIBase::create<LoadingNode>();
  black->addChild(loading);
  loading->loadingData(Value::object(), LoadingMode::Battle);
}

void LevelDetails::onSweep() {
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  if (!data || requestOut_) return;
  // All three stars are checked locally first, which saves a request; the server's result 5 leads
  // to the same message.
  if (engine::getInt(*data, "star1") != 1 || engine::getInt(*data, "star2") != 1 || engine::getInt(*data, "star3") != 1) {
    createHeiKuang(this, "只有获得3颗星星才能进行扫荡哦！");
    return;
  }
  if (!netManager) return;
  requestOut_ = true;
  std::weak_ptr<engine::Node> self = ptr();
  netManager->postMsg(kSweepMsg, Value{{"missionId", engine::getInt(*data, "missionId")}}, [self](const Value& reply, int) {
    auto popup = std::dynamic_pointer_cast<LevelDetails>(self.lock());
    if (popup) popup->handleSweep(reply);
  });
}

void LevelDetails::handleSweep(const Value& reply) {
  requestOut_ = false;
  const long long result = engine::getInt(reply, "result");
  if (result != kAccepted) {
    const char* text = result == 2   ? "关卡未开启！"
                       : result == 3 ? "体力不足！"
                       : result == 4 ? "扫荡次数不足！"
                       : result == 5 ? "只有获得3颗星星才能进行扫荡哦！"
                       : result == 6 ? "挑战次数不足！"
                                     : "请求超时！";
    createHeiKuang(this, text);
    return;
  }
  Config.Mode = false;
  // The main panel is hidden, not removed, because the popup remains the parent of the rewards and
  // keeps the record and row they are given.
  if (panelJiRong) panelJiRong->setVisible(false);
  auto rewards = LevelSweepRewards::create();
  sweepRewards = rewards;
  addChild(rewards, 5);
  rewards->setParent(ptr());
  std::weak_ptr<engine::Node> self = ptr();
  rewards->setData(data, levelStaticData, reply, [self] {
    auto popup = std::dynamic_pointer_cast<LevelDetails>(self.lock());
    // The rewards' callback passes the stored refresh function back into upData, which runs it
    // again and rewrites the fights and sweeps left. The weak pointer makes it do nothing once the
    // popup is gone.
    if (popup) popup->upData(popup->callback);
  });
}

}  // namespace kx
