/*
 * Builds the task window and rebuilds its rows from the shared task data. ActButtonCallback is the
 * centre: it sorts DataManager.RenWuTab into three lists by type, takes the one that actType names
 * and makes a new xkq_activityCell for each task in it. A tab tap reaches it through chooseTab,
 * and the rows call it, setImagesp and UpdateCell once a claim is answered. Rising hints wait in
 * tishiTab, which the rows fill and a repeating timer works through. Calls about gold, diamonds
 * and navigation go to the top bar, when one is found.
 */
#include "app/social/xkq_Activity.h"

#include "app/datas/DataManager.h"
#include "app/results/IdlevelUp.h"
#include "app/social/SocialCommon.h"
#include "app/social/xkq_activityCell.h"
#include "app/tools/Common.h"
#include "app/views/HubLinks.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Sprite.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/tools/Timers.h"

namespace kx {

void xkq_Activity::onCreate() {
  addCsbFile(kLayout);
  actType = 1;
  panel = social::component<engine::Panel>(*this, "Panel_1");
  list = social::component<engine::ScrollView>(*this, "ScrollView_1");
  const char* buttons[3] = {"Button_chengzhang", "Button_meiri", "Button_guanka"};
  const char* markers[3] = {"Sprite_xuanzhong1", "Sprite_xuanzhong2", "Sprite_xuanzhong3"};
  const char* dots[3] = {"Sprite_hongdian1", "Sprite_hongdian2", "Sprite_hongdian3"};
  for (int i = 0; i < 3; ++i) {
    tabButtons[i] = social::component<engine::Button>(*this, buttons[i]);
    tabMarkers[i] = social::component<engine::Sprite>(*this, markers[i]);
    redDots[i] = social::component<engine::Sprite>(*this, dots[i]);
    // The index is captured by value, so each button keeps its own; tabs count from 1 while the
    // arrays count from 0.
    social::onTap(tabButtons[i], [this, i] { chooseTab(i + 1); });
  }
  if (panel) panel->setSwallowTouches(false);

  // Done flags set elsewhere since the last save reach the file here.
  if (!saveTaskList()) engine::Log::error("xkq_Activity: the task list could not be saved");

  tabLook(1);
  for (auto* dot : redDots) social::show(dot, false);
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
  tishiTab.clear();
  setHeiKuangMove();
  ActButtonCallback();
  setImagesp();
}

void xkq_Activity::tabLook(int type) {
  for (int i = 0; i < 3; ++i) {
    social::show(tabButtons[i], i + 1 != type);
    social::show(tabMarkers[i], i + 1 == type);
  }
}

void xkq_Activity::chooseTab(int type) {
  if (type < 1 || type > 3) return;
  social::clearHints(tishiTab);
  tabLook(type);
  // Must be set before the rebuild, which reads actType to pick the list.
  actType = type;
  ActButtonCallback();
}

void xkq_Activity::ActButtonCallback() {
  for (auto& tab : tabLists) tab.clear();
  cellTab.clear();
  if (list) {
    list->setClippingEnabled(true);
    list->setBounceEnabled(true);
    list->jumpToTop();
  }
  for (auto* button : tabButtons) {
    if (button) button->setTouchEnabled(true);
  }
  if (DataManager.RenWuTab.is_array()) {
    for (const auto& row : DataManager.RenWuTab) {
      const long long type = engine::getInt(row, "type");
      if (type >= 1 && type <= 3) tabLists[type - 1].push_back(row);
    }
  }
  setImagesp();
  if (actType < 1 || actType > 3) actType = 1;
  data = tabLists[actType - 1];
  say(std::string(kTabNames[actType - 1]));
  // All three buttons were enabled above, so only the current tab ends up refusing touches.
  if (tabButtons[actType - 1]) tabButtons[actType - 1]->setTouchEnabled(false);

  if (!list) return;
  list->removeAllChildren();
  const int n = static_cast<int>(data.size());
  list->setInnerContainerSize(engine::Size(list->getContentSize().width, n * kRowPitch));
  // Rows stack from the top of the list as it holds its height (never below the view's).
  const float height = list->getInnerContainerSize().height;
  auto self = std::static_pointer_cast<xkq_Activity>(shared_from_this());
  for (int i = 1; i <= n; ++i) {
    auto row = create<xkq_activityCell>();
    // With 12 rows the container is 1200 high if the view is no taller: row 1 stands at 1100 and
    // row 12 at 0. With 3 rows in a view 500 high, row 1 stands at 400 and row 3 at 200.
    static_cast<engine::Node&>(*row).setPosition(kRowX, height - i * kRowPitch);
    list->addChild(row);
    // The parent has to be known before setActInfo, which may start a guide step that copies it.
    row->setParent(self);
    row->setActInfo(data, i, 0);
    addRenWuImage(engine::getInt(data[static_cast<size_t>(i - 1)], "type"), *row);
    cellTab.push_back(row);
  }
}

void xkq_Activity::setImagesp() {
  for (auto* dot : redDots) social::show(dot, false);
  if (!DataManager.curMissonID.is_array()) return;
  for (const auto& entry : DataManager.curMissonID) {
    const Value* row = DataManager.taskFind(engine::getInt(entry, "id"));
    // A task without a design row has no tab to mark, so it is passed over like one that is not
    // done.
    if (!row || !engine::getBool(entry, "state")) continue;
    const long long type = engine::getInt(*row, "type");
    if (type >= 1 && type <= 3) social::show(redDots[type - 1], true);
  }
}

void xkq_Activity::UpdateCell(long long taskId) {
  auto it = std::find_if(cellTab.begin(), cellTab.end(), [taskId](const auto& row) { return row->Dutyid == taskId; });
  if (it == cellTab.end()) return;
  // This copy keeps the row alive after the erase, as its cellid is still needed below.
  auto gone = *it;
  cellTab.erase(it);
  gone->removeFromParent();
  for (auto& row : cellTab) {
    if (row->cellid > gone->cellid) {
      row->runAction(engine::MoveBy::create(0.2, engine::Vec2(0, kRowPitch)));
      // Numbers stay in step with places: if row 2 of 4 goes, rows 3 and 4 move up by 100 and
      // become 2 and 3, so a later removal compares correctly.
      --row->cellid;
    }
  }
}

void xkq_Activity::addshengjimianban(long long gold, long long stamina, long long level) {
  // Stored first, so the figures are kept even when the popup cannot be created.
  lastLevelUp = {gold, stamina, level};
  auto popup = std::dynamic_pointer_cast<IdlevelUp>(classRegistry.create("IdlevelUp"));
  if (!popup) return;
  addChild(popup);
  popup->setCYtxt(gold, stamina, level);
}

void xkq_Activity::addRenWuImage(long long type, xkq_activityCell& row) {
  if (type < 1 || type > 3 || !row.panel) return;
  auto picture = engine::Sprite::create(kTabPictures[type - 1]);
  picture->setPosition(45, 47.5f);
  row.panel->addChild(picture);
}

void xkq_Activity::setHeiKuangMove() {
  // On a screen 720 high the limit passed for the hints is 600 - 20 = 580.
  scheduleForever(
      this, [this] { social::liftHints(tishiTab, kHintStep, social::screenHeight() * 5 / 6 - 20); }, 0.01);
}

void xkq_Activity::FeirndHuidiao() {
  if (auto* bar = findTopBar(this)) bar->HaoyouScene();
}

void xkq_Activity::huidiaotest() {
  if (auto* bar = findTopBar(this)) bar->CLoseCallBack1();
}

void xkq_Activity::setGold(double gold) {
  if (auto* bar = findTopBar(this)) bar->setStringGold(gold);
}

void xkq_Activity::setZuanshi(double diamonds) {
  if (auto* bar = findTopBar(this)) bar->setStringDimand(diamonds);
}

void xkq_Activity::CoinHuidiao(int subScreenCode) {
  if (auto* bar = findTopBar(this)) bar->setBtnType(subScreenCode);
}

}  // namespace kx
