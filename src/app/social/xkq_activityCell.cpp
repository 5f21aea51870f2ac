/*
 * Shows one task as a row, follows its progress and carries out its claim. setActInfo fills the
 * row, and status refreshes the done flags in DataManager.curMissonID and chooses between the go
 * and the claim button. A claim runs from claim through activityLingquMes to the server; on
 * acceptance claimAccepted moves the chain on with qianzhiRenwu and then pays with AddData, on
 * refusal claimRefused clears the done flags. Both ways can rebuild the window's list and so drop
 * this very row, which the reply callback keeps alive until it ends. The window is held weakly, so
 * each step that shows something checks for it first.
 */
#include "app/social/xkq_activityCell.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/levelMap/LevelMapScene.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/social/RewardIconCell.h"
#include "app/social/SocialCommon.h"
#include "app/social/xkq_Activity.h"
#include "app/tools/Common.h"
#include "app/views/HubLinks.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Sprite.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr const char* kEquipSheet = "res/Image resources/Equipment/equip.plist";
constexpr const char* kItemIconFolder = "res/Image resources/Item buy interface/item/daojutubiao/";

bool guideOneRuns() { return Config.isOpenGuide; }

// Null when there is no player record, so callers check it before use; additions made through
// addToRecord are then dropped without a message.
Value* record() { return DataManager.baseData(); }

long long recordInt(const char* key) {
  const Value* base = record();
  return base ? engine::getInt(*base, key) : 0;
}

void addToRecord(const char* key, long long amount) {
  if (Value* base = record()) (*base)[key] = engine::getInt(*base, key) + amount;
}

std::string itemName(long long itemId) {
  static const char* names[] = {"极限冲刺道具", "终极冲刺道具", "狂热冲刺道具", "超能护罩道具"};
  // Ids 1 to 4 have fixed names that win over the design row; any other id takes the row's name,
  // and a missing or empty one falls back to a general word.
  if (itemId >= 1 && itemId <= 4) return names[itemId - 1];
  if (const Value* row = buyItemManager.getJson(itemId)) {
    const std::string name = engine::getString(*row, "name");
    if (!name.empty()) return name;
  }
  return "道具";
}

bool hasRow(const char* table, long long id) {
  const Value* rows = DataManager.getDataForKey(table);
  if (!rows || !rows->is_array()) return false;
  return std::any_of(rows->begin(), rows->end(), [id](const Value& row) { return engine::getInt(row, "id") == id; });
}

// Points into the shared list itself, so writing through it changes the saved progress. Use the
// pointer at once: adding or removing entries can invalidate it.
Value* progressEntry(long long taskId) {
  if (!DataManager.curMissonID.is_array()) return nullptr;
  for (auto& entry : DataManager.curMissonID) {
    if (engine::getInt(entry, "id") == taskId) return &entry;
  }
  return nullptr;
}

// The picture of one reward kind; null when its design row is missing.
std::shared_ptr<engine::Node> rewardPicture(int kind, const Value& row) {
  // The kind numbers are those of the table in addZengPin and of addTishiKuang; all three have to
  // change together.
  switch (kind) {
    case 1:
      return engine::Sprite::create("res/Image resources/Public interface/mainmeun/zhujiemian_image_zuanshi.png");
    case 2:
      return engine::Sprite::create("res/Image resources/Public interface/mainmeun/zhujiemian_image_jinbi.png");
    case 3:
      return engine::Sprite::create("res/Image resources/Public interface/mainmeun/zhuangbei_image_jingyanzhi.png");
    case 4:
      return engine::Sprite::create("res/Image resources/paihangbang/renwu_image_jifen.png");
    case 5: {
      const long long id = engine::getInt(row, "itemID");
      const Value* item = buyItemManager.getJson(id);
      if (!item) {
        // Rows are rebuilt often, so the key carries the id to report a missing design row once
        // rather than on each rebuild.
        social::logOnce("task-item-" + std::to_string(id), "xkq_activityCell: no buyitem row " + std::to_string(id));
        return nullptr;
      }
      return engine::Sprite::create(kItemIconFolder + engine::getString(*item, "iconname"));
    }
    case 6: {
      const long long id = engine::getInt(row, "equipmentID");
      const Value* equipment = nullptr;
      if (const Value* rows = DataManager.getDataForKey("wz_equipment"); rows && rows->is_array()) {
        for (const auto& r : *rows) {
          if (engine::getInt(r, "id") == id) {
            equipment = &r;
            break;
          }
        }
      }
      if (!equipment) {
        social::logOnce("task-equip-" + std::to_string(id), "xkq_activityCell: no equipment row " + std::to_string(id));
        return nullptr;
      }
      auto& frames = engine::SpriteFrameCache::instance();
      // The sheet goes into the frame cache before the sprite is asked for by the icon in the
      // equipment row.
      if (engine::FileUtils::instance().isFileExist(kEquipSheet)) frames.addSpriteFramesWithFile(kEquipSheet);
      return engine::Sprite::create(engine::getString(*equipment, "icon"));
    }
    default:
      return nullptr;
  }
}

}  // namespace

void xkq_activityCell::onCreate() {
  addCsbFile(kLayout);
  panel = social::component<engine::Panel>(*this, "Panel_1");
  decText = social::component<engine::Text>(*this, "Text_dec");
  const char* slotNames[3] = {"Panel_jiangli1", "Panel_jiangli2", "Panel_jiangli3"};
  for (int i = 0; i < 3; ++i) {
    slots[i] = social::component<engine::Panel>(*this, slotNames[i]);
    if (slots[i]) slots[i]->setSwallowTouches(false);
  }
  bar = social::component<engine::LoadingBar>(*this, "LoadingBar_1");
  currentText = social::component<engine::Text>(*this, "Text_dangqian");
  goalText = social::component<engine::Text>(*this, "Text_mubiao");
  goButton = social::component<engine::Button>(*this, "Button_qianwang");
  claimButton = social::component<engine::Button>(*this, "Button_lingqu");
  background = social::component<engine::Sprite>(*this, "Sprite_bg");
  doneBackground = social::component<engine::Sprite>(*this, "Sprite_wancheng");
  if (panel) panel->setSwallowTouches(false);
  // Dutyid is read when the button is tapped, so wiring it here works although setActInfo fills it
  // in later.
  social::onTap(goButton, [this] { Duty(Dutyid); }, guideOneRuns);
  layerBg->setVisible(false);
  setPopType(UIPopTypeHidePre);
  setClickType(UIClickTypeThroughable);
  cellid = 0;
  Dutyid = 0;
}

// Gives null once the window is gone or when the parent is of another type. A claim may be
// answered after the window closes, so callers must expect that.
xkq_Activity* xkq_activityCell::window() const { return dynamic_cast<xkq_Activity*>(parent.lock().get()); }

const Value* xkq_activityCell::taskFind(long long taskId) const { return DataManager.taskFind(taskId); }

// Fills the row from the task at the given position, counted from 1; a position outside the list
// returns before any task data or buttons are set.
void xkq_activityCell::setActInfo(const std::vector<Value>& list, int position, int startState) {
  TopTab.clear();
  cellid = position;
  data = list;
  if (position < 1 || position > static_cast<int>(list.size())) return;
  // A copy, not a reference: claimAccepted erases the task from RenWuTab before AddData reads its
  // rewards from here.
  row = list[static_cast<size_t>(position - 1)];
  Dutyid = engine::getInt(row, "id");
  Afterid = engine::getInt(row, "afterid");
  modetype = engine::getInt(row, "modetype");
  social::onTap(claimButton, [this] { claim(); }, guideOneRuns);
  if (decText) decText->setString(engine::getString(row, "dec"));
  int count = 0;
  for (const char* key : {"diamond", "gold", "exp", "credit", "itemID", "equipmentID"}) {
    // Counts kinds, not amounts: a task with 100 gold and item 2 gives 2, one for gold and one for
    // itemID.
    if (social::numberField(row, key) > 0) ++count;
  }
  addZengPin(count, position);
  // Everything starts hidden, so what shows afterwards depends only on startState and on status.
  for (engine::Node* node : std::initializer_list<engine::Node*>{goButton, claimButton, background, doneBackground}) {
    social::show(node, false);
  }
  if (startState == 0) {
    social::show(background, true);
    social::show(goButton, true);
  }
  // Has to run before showGuideSteps, which looks at which of the two buttons is visible.
  status(Dutyid);
  showGuideSteps();
}

void xkq_activityCell::addZengPin(int count, int /*position*/) {
  // There are three slots; with no reward kind, or with more than three, no icons are placed at
  // all.
  if (count < 1 || count > 3) return;
  struct Kind {
    int kind;
    const char* countedBy;
    const char* amountBy;
  };
  static const Kind kinds[] = {{1, "diamond", "diamond"}, {2, "gold", "gold"},         {3, "exp", "exp"},
                               {4, "credit", "credit"},   {5, "itemID", "itemnum"},    {6, "equipmentID", "equipmentnum"}};
  if (count == 2) {
    for (int i = 0; i < 2; ++i) {
      // The shift is relative to where the slot stands, so this may run only once per row; a
      // second run would move the two icons again.
      if (slots[i]) slots[i]->setPositionX(slots[i]->getPositionX() - kTwoIconShift);
    }
  }
  int slot = 0;
  for (const Kind& kind : kinds) {
    if (slot >= count) break;
    if (social::numberField(row, kind.countedBy) <= 0) continue;
    // The slot is used up before the picture is known to exist, so a missing picture leaves a gap
    // and the later rewards keep their places.
    engine::Panel* target = slots[slot++];
    auto picture = rewardPicture(kind.kind, row);
    if (!target || !picture) continue;
    const double amount = social::numberField(row, kind.amountBy);
    auto cell = RewardIconCell::createFor(amount);
    target->addChild(cell);
    cell->addPicture(picture);
    cell->setText1(amount);
  }
}

// Gives the number the progress bar counts up to. Some mission types have a fixed goal of 1 or 2
// whatever their value field says; the rest read it from that field.
double xkq_activityCell::goalOf(const Value& row) {
  const long long kind = engine::getInt(row, "missionType");
  switch (kind) {
    case 6:
    case 15:
    case 18:
    case 19:
      return 1;
    case 12:
      return 2;
    case 7:
    case 8:
    case 13: {
      const Value& value = engine::getField(row, "value");
      std::string text = value.is_string() ? value.get<std::string>() : social::numberText(social::numberField(row, "value"));
      auto pieces = getString3(text, '|');
      // A goal written without "|" counts as its one number.
      const std::string& piece = pieces.size() >= 2 ? pieces[1] : pieces.front();
      // For a value of "3|20" the second piece counts, giving 20; a piece that is not a number
      // gives 0, which setJinduString shows as an empty bar.
      return toNumber(piece).value_or(0);
    }
    default:
      return social::numberField(row, "value");
  }
}

// Refreshes the flags of all entries, not just this row's, and then draws this row. It only ever
// sets a flag to true; clearing is left to claimRefused and qianzhiRenwu.
void xkq_activityCell::status(long long taskId) {
  Value* base = record();
  if (DataManager.curMissonID.is_array()) {
    for (auto& entry : DataManager.curMissonID) {
      const Value* task = taskFind(engine::getInt(entry, "id"));
      if (task && engine::getInt(*task, "missionType") == 1 && Config.FriendCount >= social::numberField(*task, "value")) {
        entry["state"] = true;
      }
    }
  }
  // Stays 0 when the current actor is not in the list, so a level task with a goal above 0 is not
  // met by mistake.
  levelNow = 0;
  if (base) {
    const long long actor = engine::getInt(*base, "curActorID");
    for (const auto& entry : social::listField(*base, "actorinfo")) {
      if (engine::getInt(entry, "actorId") == actor) {
        levelNow = engine::getInt(entry, "actorLevel");
        break;
      }
    }
  }
  if (DataManager.curMissonID.is_array()) {
    for (auto& entry : DataManager.curMissonID) {
      const long long id = engine::getInt(entry, "id");
      if (DataManager.NetwanchengID.is_array()) {
        for (const auto& done : DataManager.NetwanchengID) {
          // Ids the server reported as finished count as done whatever the local counters say,
          // which is why claimRefused must take a refused id out of this list.
          if (done.is_number_integer() && done.get<long long>() == id) entry["state"] = true;
        }
      }
      const Value* task = taskFind(id);
      if (task && engine::getInt(*task, "missionType") == 5 && levelNow >= social::numberField(*task, "value")) {
        entry["state"] = true;
      }
      // The win count is never reset, so a chain's next task may be met by wins counted before it.
      if (task && engine::getInt(*task, "missionType") == 11 && Config.TongguanNum >= social::numberField(*task, "value")) {
        entry["state"] = true;
      }
    }
  }
  // Read after the loops, as they may have set this very flag a moment ago.
  const Value* own = progressEntry(taskId);
  const bool done = own && engine::getBool(*own, "state");
  if (done) yinChangBtn();

  const double goal = goalOf(row);
  double current = 0;
  switch (engine::getInt(row, "missionType")) {
    case 1: current = Config.FriendCount; break;
    case 5: current = static_cast<double>(levelNow); break;
    case 7: current = Config.wujinCishu; break;
    case 8: current = Config.DaojuTabnum; break;
    case 9: current = Config.FeiXIngMeter; break;
    case 11: current = Config.TongguanNum; break;
    case 14: current = Config.Dijinum; break;
    default: break;
  }
  // A done task shows its goal as its progress, because the counter may have run past it or may
  // not exist for this type: with goal 10 and 14 wins the row reads 10 of 10. Types without a
  // counter here stay at 0 until they are done.
  setJinduString(done ? goal : current, goal);
}

void xkq_activityCell::setJinduString(double current, double goal) {
  if (currentText) currentText->setString(social::numberText(current));
  if (goalText) goalText->setString(social::numberText(goal));
  // Progress 3 of 20 gives 15 percent; the test for a goal above 0 avoids a division by zero.
  if (bar) bar->setPercent(goal > 0 ? static_cast<float>(current / goal * 100) : 0.f);
}

void xkq_activityCell::yinChangBtn() {
  social::show(claimButton, true);
  social::show(goButton, false);
}

// Takes the player to where the task can be done. The modetype chooses the way, and within mode 0
// the task id chooses further: 1 to 7 go to the friends call, 22 to 32 to the Prewar scene, and
// other ids to the top bar's close call.
void xkq_activityCell::Duty(long long taskId) {
  xkq_Activity* owner = window();
  auto toScene = [](const char* name, engine::Color3B colour) -> std::shared_ptr<engine::Scene> {
    auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create(name));
    if (scene) engine::Director::instance().replaceScene(scene, 0.5, colour);
    return scene;
  };
  switch (modetype) {
    case 0:
      if (taskId >= 1 && taskId <= 7) {
        if (owner) owner->FeirndHuidiao();
      } else if (taskId >= 22 && taskId <= 32) {
        if (auto scene = toScene("Prewar", engine::Color3B::white())) {
          if (auto* hub = dynamic_cast<HubSceneLinks*>(scene.get()); hub && hub->hubMenu()) hub->hubMenu()->RoleShengji();
        }
      } else if (owner) {
        owner->huidiaotest();
      }
      break;
    case 1:
      if (owner) owner->huidiaotest();
      break;
    case 2: {
      auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create("LevelMapScene"));
      if (!scene) break;
      // Only the closing task opens a level's details on the map; other tasks of this mode just
      // show the map.
      if (auto* map = dynamic_cast<LevelMapScene*>(scene.get()); map && taskId == kClosingTask) {
        Config.currentLevel = 1;
        // Static, so the pointer handed to the map stays valid after this method returns.
        static Value noRecord = Value::object();
        Value& levels = DataManager.userData["missionsData"];
        Value* first = levels.is_array() && !levels.empty() && levels[0].is_object() ? &levels[0] : &noRecord;
        map->createLevelDetails(first, {"guanka1", "ajuqing1", "1"});
      }
      engine::Director::instance().replaceScene(scene, 0.5, engine::Color3B::black());
      break;
    }
    default:
      break;
  }
}

void xkq_activityCell::claim() {
  // Stops a second tap from sending a second request while the first is unanswered; claimRefused
  // clears the flag so that the player can try again.
  if (claimed) return;
  claimed = true;
  // Nothing is paid or moved on before the server accepts the claim: a refused claim keeps
  // the game's record as the server keeps it.
  social::show(claimButton, false);
  activityLingquMes(Dutyid);
}

void xkq_activityCell::activityLingquMes(long long taskId) {
  if (!netManager) return;
  // The row lives until the reply: the window may be closed meanwhile, and an accepted claim
  // is paid all the same.
  auto self = std::static_pointer_cast<xkq_activityCell>(shared_from_this());
  netManager->postMsg(kMsgFinishTask, Value{{"taskId", taskId}}, [self, taskId](const Value& reply, int) {
    // Only a result of 1 pays; every other value is treated as a refusal.
    if (engine::getInt(reply, "result") == 1) {
      self->claimAccepted(taskId);
    } else {
      self->claimRefused(taskId);
    }
  });
}

void xkq_activityCell::claimAccepted(long long taskId) {
  // Holds the window, if it still exists, until the end of this method.
  auto owner = parent.lock();
  setVisible(false);
  LingquCallBack();
  // The chain moves on and the file is written before anything is granted, so that a stop
  // right after the claim can neither lose it nor let it be claimed twice.
  auto& tasks = DataManager.RenWuTab;
  if (tasks.is_array()) {
    for (auto it = tasks.begin(); it != tasks.end(); ++it) {
      if (engine::getInt(*it, "id") == taskId) {
        // The loop must end here, as the erase makes the iterator invalid.
        tasks.erase(it);
        break;
      }
    }
  }
  // Comes after the erase, since it may rebuild the list from RenWuTab, where the claimed task
  // would otherwise appear again.
  qianzhiRenwu(taskId);
  AddData(taskId, cellid);
  if (auto* w = dynamic_cast<xkq_Activity*>(owner.get())) {
    // If the next task was added, the rebuild has already removed this row and UpdateCell finds
    // nothing. Otherwise it takes the row out and closes the gap.
    if (taskId == kClosingTask) w->UpdateCell(kClosingTask);
    w->setImagesp();
  }
}

void xkq_activityCell::claimRefused(long long taskId) {
  engine::Log::info("xkq_activityCell: the server refused the claim of task " + std::to_string(taskId));
  // The server does not count the task as done: neither does the game any longer, so the row
  // shows its progress and go button again.
  if (Value* entry = progressEntry(taskId)) (*entry)["state"] = false;
  Value& finished = DataManager.NetwanchengID;
  if (finished.is_array()) {
    // Without this the rebuild below would call status, find the id still listed and mark the task
    // done again.
    Value kept = Value::array();
    for (const auto& id : finished)
      if (!(id.is_number_integer() && id.get<long long>() == taskId)) kept.push_back(id);
    finished = std::move(kept);
  }
  if (!saveTaskList()) engine::Log::error("xkq_activityCell: the task list could not be saved");
  // The rebuild below makes a new row with its own flag; this one is reset so that the row can
  // claim again if it stays.
  claimed = false;
  auto* owner = window();
  if (!owner) return;
  // The hint belongs to the window, not to this row, so it outlives the rebuild that follows.
  owner->tishiTab.push_back(social::addRisingHint(*owner, kRefusedText, social::screenCentreY()));
  owner->ActButtonCallback();
  owner->setImagesp();
}

void xkq_activityCell::LingquCallBack() {
  social::show(claimButton, false);
  social::show(doneBackground, false);
  social::show(background, true);
}

// Pays each reward the task holds into the player record. With the window closed the payment is
// still made and only the displays are skipped. Without a player record nothing is paid.
void xkq_activityCell::AddData(long long taskId, int /*position*/) {
  xkq_Activity* owner = window();
  Value* base = record();
  if (!base) return;
  const Value* task = &row;
  if (engine::getInt(row, "id") != taskId) task = DataManager.taskFind(taskId);
  if (!task) return;

  if (long long diamond = social::amountField(*task, "diamond"); diamond > 0) {
    addToRecord("diamond", diamond);
    if (owner) owner->setZuanshi(static_cast<double>(recordInt("diamond")));
    // Pushed before the hint is made, because addTishiKuang takes the hint's place from the size
    // of TopTab.
    TopTab.push_back(1);
    addTishiKuang(1, diamond, 0);
  }
  if (long long gold = social::amountField(*task, "gold"); gold > 0) {
    addToRecord("gold", gold);
    if (owner) owner->setGold(static_cast<double>(recordInt("gold")));
    TopTab.push_back(2);
    addTishiKuang(2, gold, 0);
  }
  if (long long exp = social::amountField(*task, "exp"); exp > 0) {
    const long long level = recordInt("level");
    // Passes the stored experience plus the reward; what comes back is the remainder within the
    // level reached, so it replaces the stored value instead of being added to it.
    LevelClimb climb = getstrCoin(level, recordInt("exp") + exp);
    if (climb.level > level) {
      (*base)["level"] = climb.level;
      (*base)["exp"] = climb.exp;
      // The level-up gold comes on top of any gold the task itself paid above, so the top bar is
      // given the new total a second time.
      addToRecord("gold", climb.gold);
      strengthManager.recoverPower(climb.stamina);
      if (owner) {
        owner->setGold(static_cast<double>(recordInt("gold")));
        owner->addshengjimianban(climb.gold, climb.stamina, climb.level);
      }
    } else {
      (*base)["exp"] = climb.exp;
    }
    TopTab.push_back(3);
    addTishiKuang(3, exp, 0);
  }
  if (long long credit = social::amountField(*task, "credit"); credit > 0) {
    addToRecord("credit", credit);
    TopTab.push_back(4);
    addTishiKuang(4, credit, 0);
  }
  if (long long itemId = social::amountField(*task, "itemID"); itemId > 0) {
    // The item needs a row in both tables, otherwise nothing is granted and the gap is logged
    // once.
    if (hasRow("item", itemId) && buyItemManager.getJson(itemId)) {
      const long long count = social::amountField(*task, "itemnum");
      // Adds the items one at a time; an itemnum of 0 adds none.
      for (long long i = 0; i < count; ++i) buyItemManager.addItem(itemId);
      TopTab.push_back(5);
      addTishiKuang(5, count, itemId);
    } else {
      social::logOnce("task-reward-item-" + std::to_string(itemId),
                      "xkq_activityCell: task " + std::to_string(taskId) + " rewards item " + std::to_string(itemId) +
                          ", which has no design row");
    }
  }
  if (long long equipId = social::amountField(*task, "equipmentID"); equipId > 0) {
    if (hasRow("wz_equipment", equipId)) {
      TopTab.push_back(6);
      addTishiKuang(6, social::amountField(*task, "equipmentnum"), 0);
      // The pieces are not added here: the hint shows at once, and the record changes when the
      // server's list arrives.
      readPieces();
    } else {
      social::logOnce("task-reward-equip-" + std::to_string(equipId),
                      "xkq_activityCell: task " + std::to_string(taskId) + " rewards equipment " +
                          std::to_string(equipId) + ", which has no design row");
    }
  }
}

void xkq_activityCell::readPieces() {
  if (!netManager) return;
  // The server made the pieces, uids and all: the player record takes its list as it is.
  netManager->postMsg(kMsgPlayerRecord, Value(), [](const Value& reply, int) {
    const Value& pieces = engine::getField(reply, "equipments");
    if (Value* base = record(); base && pieces.is_array()) (*base)["equipments"] = pieces;
  });
}

// Works out how far the experience carries the player. With needs of 100, 150 and 200 for levels 1
// to 3, level 1 and 260 experience pay 100 and then 150, ending at level 3 with 10 left and the
// stamina and gold of levels 2 and 3 added up.
xkq_activityCell::LevelClimb xkq_activityCell::getstrCoin(long long level, long long experience) {
  const Value& levels = DataManager.EXPTab.is_array() && !DataManager.EXPTab.empty()
                            ? DataManager.EXPTab
                            : social::listField(DataManager.datas, "user_level");
  const long long n = static_cast<long long>(levels.size());
  LevelClimb climb{level, experience, 0, 0};
  // At the last level nothing is spent, so further experience just piles up.
  if (level >= n) return climb;
  // The lower bound keeps a level of 0 or less from indexing before the table, and the upper one
  // ends the climb even if some needs are 0.
  while (climb.level < n && climb.level >= 1) {
    const long long need = engine::getInt(levels[static_cast<size_t>(climb.level - 1)], "exp");
    if (need > climb.exp) break;
    climb.exp -= need;
    ++climb.level;
    const Value& reached = levels[static_cast<size_t>(climb.level - 1)];
    // The row of the level just reached gives the bonus, and a negative figure counts as 0.
    climb.stamina += std::max<long long>(0, engine::getInt(reached, "strength"));
    climb.gold += std::max<long long>(0, engine::getInt(reached, "gold"));
  }
  return climb;
}

void xkq_activityCell::addTishiKuang(int kind, long long amount, long long itemId) {
  const size_t place = TopTab.size();
  // Only the first three rewards get a hint; a fourth is paid all the same.
  if (place < 1 || place > 3) return;
  const std::string n = std::to_string(amount);
  switch (kind) {
    case 5:
      addTishiHeiKuang(itemName(itemId), amount);
      return;
    case 6:
      addTishiHeiKuang("装备", amount);
      return;
    default:
      break;
  }
  static const char* endings[] = {"颗钻石！", "个金币！", "经验！", "积分！"};
  if (kind < 1 || kind > 4) return;
  xkq_Activity* owner = window();
  if (!owner) return;
  // The first hint stands at the centre of the screen, the second one gap lower and the third two
  // gaps lower.
  const float y = social::screenCentreY() - kHintGap * static_cast<float>(place - 1);
  owner->tishiTab.push_back(social::addRisingHint(*owner, "您获得了" + n + endings[kind - 1], y));
}

void xkq_activityCell::addTishiHeiKuang(const std::string& name, long long amount) {
  xkq_Activity* owner = window();
  if (!owner) return;
  // The same height as the third place in addTishiKuang, whichever place the reward has.
  const float y = social::screenCentreY() - 2 * kHintGap;
  owner->tishiTab.push_back(
      social::addRisingHint(*owner, "您获得了" + std::to_string(amount) + "个" + name, y));
}

// Moves the chain on to the task that follows and saves it. Returns true only if that task's
// design row was found and added, and only then rebuilds the window's list.
bool xkq_activityCell::qianzhiRenwu(long long taskId) {
  // The entry is reused, so a chain keeps one entry throughout: it takes the next task's id, or a
  // mark for a finished chain when Afterid is 0, and starts again as not done.
  if (Value* entry = progressEntry(taskId)) {
    (*entry)["id"] = Afterid != 0 ? Afterid : finishedChainMark(taskId);
    (*entry)["state"] = false;
  }
  bool added = false;
  if (Afterid != 0) {
    if (const Value* tasks = DataManager.getDataForKey("task"); tasks && tasks->is_array()) {
      for (const auto& next : *tasks) {
        if (engine::getInt(next, "id") != Afterid) continue;
        if (!DataManager.RenWuTab.is_array()) DataManager.RenWuTab = Value::array();
        DataManager.RenWuTab.push_back(next);
        added = true;
      }
    }
    if (!added) {
      social::logOnce("task-next-" + std::to_string(Afterid),
                      "xkq_activityCell: task " + std::to_string(taskId) + " leads to task " + std::to_string(Afterid) +
                          ", which has no design row");
    }
  }
  // Saved before the rebuild and outside the test for a next task, so the end of a chain is
  // written too.
  if (!saveTaskList()) engine::Log::error("xkq_activityCell: the task list could not be saved");
  if (added) {
    // The rebuild drops this row from the window while its method is still running; the reply
    // callback's pointer keeps it alive for the payment that follows.
    if (auto* owner = window()) owner->ActButtonCallback();
  }
  return added;
}

void xkq_activityCell::showGuideSteps() {
  if (!Config.isOpenGuide) return;
  auto& steps = Config.guide.guideData;
  if (!steps[24].isGuide && goButton && goButton->isVisible()) {
    // Marked before the delay, so the other rows of the same rebuild do not schedule the step as
    // well. The first row with a visible go button takes it.
    steps[24].isGuide = true;
    std::weak_ptr<engine::Node> target = goButton->shared_from_this();
    scheduleOnce(
        this,
        [target] {
          // The row may have been rebuilt or claimed since: then the step is skipped.
          auto button = target.lock();
          if (!button || !button->isVisible() || !button->isRunning()) return;
          NewGuildeLayer::show(button, {}, GuideShowOptions{24, 1});
        },
        0.2);
  }
  // Waits until step 27 has been marked, so that the claim step cannot come ahead of it.
  if (steps[27].isGuide && !steps[28].isGuide && claimButton && claimButton->isVisible()) {
    steps[28].isGuide = true;
    // The callback gets the weak parent and not the row, because the claim may have removed the
    // row by the time it runs. It does not keep a closed window alive either.
    std::weak_ptr<engine::Node> window = parent;
    NewGuildeLayer::show(claimButton->shared_from_this(), [window] {
      auto& guide = Config.guide.guideData;
      // Makes the last step run once even if this callback is called again.
      if (guide[29].isGuide) return;
      guide[29].isGuide = true;
      auto owner = window.lock();
      TopBarLinks* bar = owner ? findTopBar(owner.get()) : nullptr;
      engine::Node* back = bar ? bar->backButtonNode() : nullptr;
      if (!back) {
        // Nothing to point at: the step is skipped and guide one ends here.
        Config.isOpenGuide = false;
        return;
      }
      NewGuildeLayer::show(back->shared_from_this(), [] { Config.isOpenGuide = false; }, GuideShowOptions{29, 1});
    }, GuideShowOptions{28, 1});
  }
}

}  // namespace kx
