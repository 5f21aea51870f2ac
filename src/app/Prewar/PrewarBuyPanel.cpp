/*
 * Lists the purchasable items before an endless fight and takes the player from the start button
 * to battle loading. onCreate prepares the widgets, but the list is filled only when setParent
 * stores the opener and calls setData. A start runs from NETServer through the server reply,
 * playStartEffect and a chain of timers to loadBattle. The flags starting_ and leaving_ shut each
 * other out, so a panel that is closing cannot start a fight and a starting one cannot close. The
 * free functions measure the timed item's remaining time from its stored seconds and
 * buyItemManager.curtime.
 */
#include "app/Prewar/PrewarBuyPanel.h"

#include <algorithm>

#include "app/Prewar/HubButtons.h"
#include "app/Prewar/HubToast.h"
#include "app/Prewar/HubWidgets.h"
#include "app/Prewar/PrewarBuyCell1.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/PrewarStoreCell.h"
#include "app/Prewar/beginScene.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/loading/LoadingNode.h"
#include "engine/actions/MoveTo.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr double kCloseSeconds = 0.1;
constexpr double kFlySeconds = 0.7;
constexpr double kHideAfter = 0.8;
constexpr double kBurstAfter = 0.1;
constexpr double kLoadAfter = 0.5;
const engine::Vec2 kFlyFrom(133, 608);
const engine::Vec2 kFlyTo(760, 83);
const engine::Vec2 kCraftPlace(780, 340);
const engine::Vec2 kPetBeside(-90, 50);

// Returns a pointer into the live player record, not a copy, so syncTimedItem can write through
// it. The first entry whose table row has the timed type wins; null means no record, no list or no
// such item.
Value* timedEntry() {
  Value* record = DataManager.baseData();
  if (!record) return nullptr;
  Value& list = (*record)["itemList"];
  if (!list.is_array()) return nullptr;
  for (auto& entry : list) {
    const Value* row = buyItemManager.getJson(engine::getInt(entry, "itemId"));
    if (row && engine::getInt(*row, "type") == BuyItemManagerTable::kTimedType) return &entry;
  }
  return nullptr;
}

}  // namespace

long long timedItemSecondsLeft() {
  const Value* entry = timedEntry();
  if (!entry) return 0;
  // With 300 seconds stored and 40 run, 260 are left; after 350 the result stops at 0. A negative
  // run, from a clock set back, counts as 0 and so adds no time.
  const long long run = engine::Director::instance().now() - buyItemManager.curtime;
  return std::max(0LL, engine::getInt(*entry, "time") - std::max(0LL, run));
}

void syncTimedItem() {
  Value* entry = timedEntry();
  // The remaining time must be stored before curtime moves to now. In the other order the elapsed
  // run would read as 0 and the used seconds would come back.
  if (entry) (*entry)["time"] = timedItemSecondsLeft();
  buyItemManager.curtime = engine::Director::instance().now();
}

void checkStageSkip() {
  if (timedItemSecondsLeft() <= 0) DataManager.guanqiachongci = false;
}

void PrewarBuyPanel::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent<engine::Panel>("Panel_1", "Panel");
  scrollView = getComponent<engine::ScrollView>("ScrollView_1", "ScrollView");
  buttonKaiShi = getComponent<engine::Button>("buttonKaiShi", "Button");
  buttonFanhui = getComponent<engine::Button>("buttonFanhui", "Button");
  if (scrollView) {
    scrollView->setClippingEnabled(true);
    scrollView->setBounceEnabled(true);
  }

  onButtonEnd(buttonFanhui, [this] {
    MusicManager.setEffect(1, Config.MusicType.Effectfanhui);
    if (leaving_ || starting_) return;
    leaving_ = true;
    if (beginScene* hub = menu()) {
      if (hub->panelJiRong) hub->panelJiRong->setVisible(true);
      hub->setpanelxianshi();
    }
    // The delayed removal holds only a weak pointer, so it does nothing if the panel has already
    // gone.
    std::weak_ptr<engine::Node> self = ptr();
    scheduleOnce(this, [self] {
      if (auto node = self.lock()) node->removeFromParent();
    }, kCloseSeconds);
  });
  onButtonTouch(buttonKaiShi, [] { return Config.isOpenGuideTwo; }, [this] {
    MusicManager.setEffect(1, Config.MusicType.Effectanniu);
    NETServer();
  });

  craft = armatureInPlaceOf(nullptr, "jm_zhujue");
  craftPet = armatureInPlaceOf(nullptr, "jm_zhujuechongwu");
  craftPet->setPosition(kPetBeside);
  // The pet is a child of the craft, so kPetBeside is an offset within the craft and the pet
  // follows when the craft moves.
  craft->addChild(craftPet);
  craft->setPosition(kCraftPlace);
  layerAnim->addChild(craft);
  setPet();

  tilisp = engine::Sprite::create(kStaminaImage);
  tilisp->setVisible(false);
  layerAnim->addChild(tilisp, 10);

  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void PrewarBuyPanel::setPet() {
  if (craftPet) craftPet->setVisible(Config.isPet);
}

// Null when the opener is gone or is not a beginScene, so callers must test the result.
beginScene* PrewarBuyPanel::menu() const { return dynamic_cast<beginScene*>(parent.lock().get()); }

void PrewarBuyPanel::setParent(const std::shared_ptr<engine::Node>& opener) {
  // The base call comes first because menu() reads the parent it stores. The panel hidden here is
  // shown again by the back button.
  UIBase::setParent(opener);
  if (beginScene* hub = menu()) {
    if (hub->panelJiRong) hub->panelJiRong->setVisible(false);
  }
  setData();
}

void PrewarBuyPanel::setData() {
  checkStageSkip();
  data.clear();
  if (const Value* table = DataManager.getDataForKey("buyitem"); table && table->is_array()) {
    for (const auto& row : *table) data.push_back(row);
  }
  // Old rows and their nodes are dropped first, so a repeated call rebuilds the list instead of
  // doubling it.
  cells.clear();
  if (!scrollView) return;
  scrollView->getInnerContainer()->removeAllChildren();
  const float width = scrollView->getContentSize().width;
  // The content is never shorter than the viewport, which keeps the first row at the top. Ten
  // items give 10 * 91 + 107 = 1017; the banner and rows use 97 + 10 * 81 = 907, leaving 110 free
  // at the bottom.
  const float height = std::max(scrollView->getContentSize().height,
                                static_cast<float>(data.size()) * 91 + 107);
  scrollView->setInnerContainerSize(engine::Size(width, height));

  auto banner = UIBase::create<PrewarStoreCell>();
  banner->setPosition(engine::Vec2(0, height - kBannerSlot));
  scrollView->addChild(banner);
  banner->setParent(ptr());
  float top = height - kBannerSlot;
  for (const auto& row : data) {
    auto cell = UIBase::create<PrewarBuyCell1>();
    top -= kRowPitch;
    cell->setPosition(engine::Vec2(0, top));
    scrollView->addChild(cell);
    cell->setData(row);
    cell->setParent(ptr());
    cells.push_back(cell);
  }
  scrollView->jumpToTop();
}

void PrewarBuyPanel::NETServer() {
  // One start request at a time.
  if (starting_ || leaving_ || !netManager) return;
  starting_ = true;
  std::weak_ptr<engine::Node> self = ptr();
  netManager->postMsg(kFightMsg, engine::Value{{"fightType", kEndlessFight}}, [self](const engine::Value& reply, int) {
    auto* panel = dynamic_cast<PrewarBuyPanel*>(self.lock().get());
    if (!panel) return;
    if (engine::getInt(reply, "result") != 1) {
      // Only a refusal clears the flag, so the player can press start again. After a success it
      // stays set, which keeps both buttons inactive while the effect plays.
      panel->starting_ = false;
      showHubToast(*panel, panel->heiKuang, kNoStaminaText, 0, 1.5);
      return;
    }
    strengthManager.subCurPower(1);
    // Checked again here because the timed item may have run out since the list was built.
    checkStageSkip();
    panel->playStartEffect();
  });
}

void PrewarBuyPanel::playStartEffect() {
  particle = engine::ParticleSystem::create(kTrailParticle);
  layerAnim->addChild(particle, 10);
  for (engine::Node* node : {static_cast<engine::Node*>(tilisp.get()), static_cast<engine::Node*>(particle.get())}) {
    node->setVisible(true);
    node->setPosition(kFlyFrom);
    node->runAction(engine::MoveTo::create(kFlySeconds, kFlyTo));
  }
  // Counted from the start of the flight, the image lands at 0.7 s, both nodes hide at 0.8, the
  // burst appears at 0.9 and loading begins at 1.4. Each step schedules the next, so changing one
  // delay shifts all later ones.
  scheduleOnce(this, [this] {
    tilisp->setVisible(false);
    if (particle) particle->setVisible(false);
    scheduleOnce(this, [this] {
      particle2 = engine::ParticleSystem::create(kBurstParticle);
      particle2->setPosition(kFlyTo);
      layerAnim->addChild(particle2, 11);
      scheduleOnce(this, [this] { loadBattle(); }, kLoadAfter);
    }, kBurstAfter);
  }, kHideAfter);
}

void PrewarBuyPanel::loadBattle() {
  if (beginScene* hub = menu()) {
    if (hub->prewarscene) hub->prewarscene->setVisible(false);
  }
  // The opaque black layer sits at order 20, above the panel's other content, and carries the
  // loading node.
  auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
  addChild(black, 20);
  auto loading = UIBase::create<LoadingNode>();
  black->addChild(loading);
  loading->loadingData(engine::Value::object(), LoadingMode::Battle);
}

}  // namespace kx
