/*
 * Runs one item cell of the hub's shop: its display, its purchase and the countdown of a timed
 * item. setData copies the table row and the player's count and time into `data` and
 * `userItemData`, and SetCheckBuy and initShow draw from these. purchaseItem sends the request,
 * and its reply updates the player record, the task states and the same fields before drawing
 * again. onCreate has to bind the widgets before any of this can show.
 */
#include "app/Prewar/PrewarBuyCell1.h"

#include <string>
#include <vector>

#include "app/Prewar/HubButtons.h"
#include "app/Prewar/HubToast.h"
#include "app/Prewar/HubWidgets.h"
#include "app/Prewar/PrewarBuyPanel.h"
#include "app/Prewar/beginScene.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/views/HubLinks.h"
#include "engine/base/Director.h"
#include "engine/base/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr int kGuideBuyStep = 32;
constexpr int kGuideStartStep = 33;
constexpr double kCountdownSeconds = 1;

bool stepDone(int step) {
  // Looks the step up with find, so that asking does not add an entry to the guide data.
  auto it = Config.guide.guideData.find(step);
  return it != Config.guide.guideData.end() && it->second.isGuide;
}

// The task values that buying an item of each type meets.
std::vector<std::string> itemTaskValues(long long type) {
  // The reverse of itemTypeFor in the server's task goals; the two mappings have to change
  // together.
  switch (type) {
    case 5: return {"1|1"};
    case 1: return {"1|2", "1|4"};
    case 4: return {"1|3"};
    case 2: return {"1|5"};
    default: return {};
  }
}

}  // namespace

void markItemTasks(long long type) {
  const std::vector<std::string> met = itemTaskValues(type);
  if (met.empty() || !DataManager.curMissonID.is_array()) return;
  for (auto& entry : DataManager.curMissonID) {
    const Value* task = DataManager.taskFind(engine::getInt(entry, "id"));
    if (!task || engine::getInt(*task, "missionType") != 6) continue;
    // The value is compared as text. A purchase of type 1 marks both the "1|2" and the "1|4" task,
    // and entries that do not match keep their state.
    const std::string value = engine::getString(*task, "value");
    for (const auto& wanted : met) {
      if (value == wanted) entry["state"] = true;
    }
  }
}

void PrewarBuyCell1::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent<engine::Panel>("Panel_1", "Panel");
  // Lets touches on the cell pass on, so that the list under it can still be dragged.
  if (panelJiRong) panelJiRong->setSwallowTouches(false);
  name = getComponent<engine::Text>("name", "Text");
  labelJianJie = getComponent<engine::Text>("labelJianJie", "Text");
  coinImg = getComponent("coinImg", "ImageView");
  zuanshiImg = getComponent("zuanshiImg", "ImageView");
  itemNum = getComponent<engine::Text>("itemNum", "Text");
  numBg = getComponent("numBg", "ImageView");
  icon = getComponent<engine::ImageView>("Image_icon", "ImageView");
  buttonGoumai = getComponent<engine::Button>("buttonGoumai", "Button");
  checkPanel = getComponent<engine::Panel>("Panel_2", "Panel");
  checkbox = getComponent<engine::CheckBox>("CheckBox_1", "CheckBox", "258");
  timetext = getComponent<engine::Text>("timetext", "Text");

  labelJinShu = atlasInPlaceOf(getComponent("Text_price", "Text"), *layerAnim, kPriceAtlas, 244.0f / 11, '0', 0.8f);

  // Outside the guide a purchase waits for the touch to end, so that a drag of the list that
  // starts on the button buys nothing.
  onButtonTouch(buttonGoumai, [] { return Config.isOpenGuideTwo; }, [this] { purchaseItem(); });
  if (checkbox) {
    // The choice is kept in DataManager, not in the cell, so it outlasts the cell; initShow sets
    // the box from it again.
    checkbox->addEventListener([](engine::CheckBox*, engine::CheckBoxEventType type) {
      DataManager.guanqiachongci = type == engine::CheckBoxEventType::Selected;
    });
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

// Null when the opener is gone or is not a buy panel, so callers have to test it.
PrewarBuyPanel* PrewarBuyCell1::panel() const { return dynamic_cast<PrewarBuyPanel*>(parent.lock().get()); }

void PrewarBuyCell1::setData(const engine::Value& row) {
  data = row;
  // Cleared first, so a cell given another row does not keep the former item's count and time.
  userItemData = {};
  userItemData.id = engine::getInt(row, "id");
  const Value* record = DataManager.baseData();
  // A named value, because `owned` is a reference and needs something that lives as long as it
  // does.
  const Value none = Value::array();
  const Value& owned = record ? engine::getField(*record, "itemList") : none;
  if (owned.is_array()) {
    for (const auto& entry : owned) {
      if (engine::getInt(entry, "itemId") != userItemData.id) continue;
      userItemData.num = engine::getInt(entry, "count");
      userItemData.time = engine::getInt(entry, "time");
      break;
    }
  }
  if (engine::getInt(row, "type") == kTimedType && userItemData.time > 0) {
    // The count restarts from now with the time that is really left.
    syncTimedItem();
    userItemData.time = timedItemSecondsLeft();
    startCountdown();
  }
  SetCheckBuy();
  initShow();
}

void PrewarBuyCell1::setParent(const std::shared_ptr<engine::Node>& opener) {
  // The parent is set before the guide starts, since the guide's second step reaches the panel
  // through it.
  UIBase::setParent(opener);
  guideSteps();
}

void PrewarBuyCell1::guideSteps() {
  if (!Config.isOpenGuideTwo || !Config.Mode || Config.openLevel != 5 || stepDone(kGuideBuyStep) || !buttonGoumai) {
    return;
  }
  // Marked as done before the guide shows, so the next cell that gets its parent does not open the
  // same step again.
  Config.guide.guideData[kGuideBuyStep].isGuide = true;
  // The guide may outlive the cell, so its callback holds the cell weakly and gives up when it is
  // gone.
  std::weak_ptr<engine::Node> self = ptr();
  NewGuildeLayer::show(buttonGoumai->ptr(), [self] {
    auto* cell = dynamic_cast<PrewarBuyCell1*>(self.lock().get());
    PrewarBuyPanel* owner = cell ? cell->panel() : nullptr;
    if (!owner || !owner->buttonKaiShi || stepDone(kGuideStartStep)) return;
    Config.guide.guideData[kGuideStartStep].isGuide = true;
    // Closing the second step ends this guide, after which the buy button again waits for the
    // touch to end.
    NewGuildeLayer::show(owner->buttonKaiShi->ptr(), [] { Config.isOpenGuideTwo = false; },
                         GuideShowOptions{kGuideStartStep, 1});
  }, GuideShowOptions{kGuideBuyStep, 1});
}

void PrewarBuyCell1::SetCheckBuy() {
  // The check panel and the buy button exclude each other: while time is running, the item offers
  // its switch instead of a purchase.
  const bool counting = userItemData.time > 0;
  if (checkPanel) checkPanel->setVisible(counting);
  if (buttonGoumai) buttonGoumai->setVisible(!counting);
  if (timetext) {
    // With no time running, the text shows the full duration that a purchase would give.
    timetext->setString(buyItemManager.showtime(counting ? userItemData.time : BuyItemManagerTable::ITEMTIME));
  }
}

void PrewarBuyCell1::initShow() {
  if (name) name->setString(engine::getString(data, "name"));
  if (labelJianJie) labelJianJie->setString(engine::getString(data, "dec"));
  if (labelJinShu) labelJinShu->setString(std::to_string(engine::getInt(data, "payValue")));
  const long long payType = engine::getInt(data, "payType");
  if (coinImg) coinImg->setVisible(payType == 1);
  if (zuanshiImg) zuanshiImg->setVisible(payType == 2);
  // A timed item shows its countdown instead of a count, and a count of 0 shows no badge.
  const bool badge = userItemData.num > 0 && engine::getInt(data, "type") != kTimedType;
  if (itemNum) {
    itemNum->setVisible(badge);
    itemNum->setString(std::to_string(userItemData.num));
  }
  if (numBg) numBg->setVisible(badge);
  if (checkbox) checkbox->setSelected(DataManager.guanqiachongci);
  if (icon) icon->loadTexture(kIconFolder + engine::getString(data, "iconname"));
}

void PrewarBuyCell1::startCountdown() {
  // Both setData and a purchase reply can ask for the countdown; this keeps it to one timer.
  if (countdown_) return;
  countdown_ = scheduleForever(this, [this] { showCountdown(); }, kCountdownSeconds);
}

void PrewarBuyCell1::showCountdown() {
  // Read afresh on each call instead of counting down a copy, so a late tick causes no drift.
  const long long left = timedItemSecondsLeft();
  if (left > 0) {
    if (timetext) timetext->setString(buyItemManager.showtime(left));
    return;
  }
  // Its time is up: the stage-skip start goes and the item can be bought again.
  stopAction(countdown_);
  // Emptied so that startCountdown can start a new timer after the next purchase.
  countdown_.reset();
  syncTimedItem();
  userItemData.time = 0;
  DataManager.guanqiachongci = false;
  SetCheckBuy();
  initShow();
}

void PrewarBuyCell1::showToast(const char* text) {
  PrewarBuyPanel* owner = panel();
  beginScene* hub = owner ? owner->menu() : nullptr;
  // The toast goes on the hub when it can be reached, and on the cell itself otherwise.
  engine::Node& holder = hub ? static_cast<engine::Node&>(*hub) : static_cast<engine::Node&>(*this);
  showHubToast(holder, heiKuang, text, 0.5, 1);
}

void PrewarBuyCell1::purchaseItem() {
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  // One purchase request at a time.
  if (buying_ || !netManager) return;
  Value* record = DataManager.baseData();
  if (!record) return;
  const long long payType = engine::getInt(data, "payType");
  const long long price = engine::getInt(data, "payValue");
  const char* funds = payType == 2 ? "diamond" : "gold";
  if (payType != 1 && payType != 2) return;
  // A price equal to the funds is accepted: 100 - 100 is 0, which is not below 0.
  if (engine::getInt(*record, funds) - price < 0) {
    showToast(payType == 1 ? kNoGoldText : kNoDiamondText);
    return;
  }
  buying_ = true;
  std::weak_ptr<engine::Node> self = ptr();
  // The reply may come after the cell is gone, hence the weak pointer; funds and price are copied
  // so that the amount taken is the one checked here.
  netManager->postMsg(kBuyMsg, engine::Value{{"itemId", userItemData.id}}, [self, funds, price](
                                                                              const engine::Value& reply, int) {
    auto* cell = dynamic_cast<PrewarBuyCell1*>(self.lock().get());
    // Released before the result is looked at, so a refused purchase can be tried again.
    if (cell) cell->buying_ = false;
    if (engine::getInt(reply, "result") != 1) return;
    Value* player = DataManager.baseData();
    if (!player || !cell) return;
    const long long id = cell->userItemData.id;
    const long long type = engine::getInt(cell->data, "type");
    // Has to be read before addItem, which may change the time left. The start time is set below
    // only if no time was running, so buying again does not restart a running period.
    const bool timedBefore = timedItemSecondsLeft() > 0;
    cell->userItemData.num += 1;
    buyItemManager.addItem(id);
    if (type == kTimedType && !timedBefore) buyItemManager.curtime = engine::Director::instance().now();
    (*player)[funds] = engine::getInt(*player, funds) - price;
    if (HubStatusLinks* status = findHubStatus(cell)) status->setCoinFunc();
    markItemTasks(type);
    cell->initShow();
    const Value& owned = engine::getField(*player, "itemList");
    if (owned.is_array()) {
      for (const auto& entry : owned) {
        // Takes over the time that the record holds after addItem; for a timed item the seconds
        // really left then replace it.
        if (engine::getInt(entry, "itemId") == id) cell->userItemData.time = engine::getInt(entry, "time");
      }
    }
    if (type == kTimedType) {
      cell->userItemData.time = timedItemSecondsLeft();
      if (cell->userItemData.time > 0) cell->startCountdown();
    }
    // Comes last because the choice between button and check panel depends on the time just set.
    cell->SetCheckBuy();
  });
}

}  // namespace kx
