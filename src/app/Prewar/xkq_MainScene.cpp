/*
 * Runs the hub's top bar, which shows gold, diamonds and stamina and hosts the screens its buttons
 * open. setBtnType creates a hosted screen by class name on first use, keeps it in screens_ under
 * its code and shows it again later. It may also record the code in `type`, and CLoseCallBack uses
 * that value to decide what the back button does. Once the level map code has been set,
 * levelMapMode_ makes closing a shop return to the map instead of removing the bar. A one-second
 * tick rereads the player's record, and closeScheduled_ lets a closing start only once.
 */
#include "app/Prewar/xkq_MainScene.h"

#include <cmath>
#include <string>

#include "app/Prewar/HubButtons.h"
#include "app/Prewar/HubWidgets.h"
#include "app/Prewar/NamedWindow.h"
#include "app/Prewar/beginScene.h"
#include "app/Prewar/xkq_Data.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/tools/Common.h"
#include "engine/base/Color3B.h"
#include "engine/base/Director.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Scene.h"
#include "engine/base/TouchListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/tools/Timers.h"
#include "kxcore/wire/KxLog.h"

namespace kx {
namespace {

constexpr double kTickSeconds = 1;
constexpr double kQuickClose = 0.05;
constexpr double kSlowClose = 0.1;
constexpr double kHubFadeSeconds = 0.2;

// `records` tells whether opening the screen changes `type` and with it the back button's effect.
// `link` tells when the screen receives the bar as its parent: not at all, only when created, or
// at every opening.
struct HostedScreen {
  int code;
  const char* className;
  bool records;
  enum Link { Never, Once, Always } link;
};

// Settings and Friends don't record their code, so after opening them the back button still acts
// for whatever was recorded before. A code that is neither here nor the level map's is ignored by
// setBtnType.
constexpr HostedScreen kHosted[] = {
    {SubScreenCode::Tasks, "xkq_Activity", true, HostedScreen::Always},
    {SubScreenCode::Settings, "SetupScene", false, HostedScreen::Never},
    {SubScreenCode::Leaderboard, "vjd_paihangban", true, HostedScreen::Never},
    {SubScreenCode::Equipment, "xkq_zhuangbei", true, HostedScreen::Once},
    {SubScreenCode::GoldExchange, "coin", true, HostedScreen::Once},
    {SubScreenCode::DiamondPacks, "diamonds", true, HostedScreen::Once},
    {SubScreenCode::StaminaExchange, "physical", true, HostedScreen::Once},
    {SubScreenCode::Mail, "EmailScene", true, HostedScreen::Always},
    {SubScreenCode::Friends, "friends", false, HostedScreen::Never},
};

const HostedScreen* hostedScreen(int code) {
  for (const auto& screen : kHosted) {
    if (screen.code == code) return &screen;
  }
  return nullptr;
}

std::string wholeNumber(double value) {
  // Converting an infinite or not-a-number double to an integer is undefined in C++, so such
  // values become 0 first. Others are rounded down.
  if (!std::isfinite(value)) value = 0;
  return std::to_string(static_cast<long long>(std::floor(value)));
}

// Gives 0 when there is no player record or the field does not hold a number, so the labels always
// get something to show.
double baseNumber(const char* field) {
  const Value* record = DataManager.baseData();
  return record ? toNumber(engine::getField(*record, field)).value_or(0) : 0;
}

void clickSound() { MusicManager.setEffect(1, Config.MusicType.Effectanniu); }

// A window below `node` that is shown, not closing and dims what lies beneath it.
bool dimmingWindowBelow(const engine::Node& node) {
  // Searches depth first through plain nodes as well as windows. `node` itself is not tested, so a
  // hosted screen's own background does not count as a dialog.
  for (const auto& child : node.getChildren()) {
    const auto* window = dynamic_cast<const UIBase*>(child.get());
    if (window && window->isVisibleInTree() && !window->isClosing() && window->layerBg && window->layerBg->isVisible())
      return true;
    if (dimmingWindowBelow(*child)) return true;
  }
  return false;
}

}  // namespace

void xkq_MainScene::onCreate() {
  addCsbFile(kLayout);
  // The bar's strip stays above the screens it hosts.
  layerAnim->setLocalZOrder(1);
  minSceneVector = getComponent<engine::Panel>("minSceneVector", "Panel");
  bg = getComponent("bg", "ImageView");
  backButton = getComponent<engine::Button>("backButton", "Button");
  buyPowerButton = getComponent<engine::Button>("buyPowerButton", "Button");
  buyGoldsButton = getComponent<engine::Button>("buyGoldsButton", "Button");
  buyDiamondButton = getComponent<engine::Button>("buyDiamondButton", "Button");
  mailButton = getComponent<engine::Button>("mailButton", "Button");
  setButton = getComponent<engine::Button>("setButton", "Button");
  for (size_t i = 0; i < roleEnergy.size(); ++i) {
    roleEnergy[i] = getComponent("roleEnergy" + std::to_string(i + 1), "ImageView");
    if (roleEnergy[i]) roleEnergy[i]->setVisible(false);
  }

  GoldNumber = atlasInPlaceOf(getComponent("Text_gold", "Text"), *layerAnim, kGoldAtlas, 244.0f / 11, '0', 0.8f);
  DiamondNumber = atlasInPlaceOf(getComponent("Text_diamond", "Text"), *layerAnim, kGoldAtlas, 244.0f / 11, '0', 0.8f);
  labelTime = atlasInPlaceOf(getComponent("Text_time", "Text"), *layerAnim, kTimeAtlas, 22, '+', 0.6f);
  // Fills the labels now, since the first tick comes only a second later.
  upData();
  armatureInPlaceOf(getComponent("Image_gold", "ImageView"), "jinbi");
  armatureInPlaceOf(getComponent("Image_diamond", "ImageView"), "zuanshi");
  // The stamina helper gets its widgets here, before showExtra, showCurPower and the ticks use it.
  stamina_.pips = roleEnergy;
  stamina_.labelTime = labelTime;

  onButtonTouch(
      backButton, [] { return Config.isOpenGuide; },
      [this] {
        MusicManager.setEffect(1, Config.MusicType.Effectfanhui);
        CLoseCallBack();
      });
  onButtonEnd(buyPowerButton, [this] {
    clickSound();
    log("购买体力按钮");
    // The order is fixed in all four shop and mail handlers: setmenuChange hides the hosted
    // screens, then setBtnType shows the wanted one. Reversed, the screen just opened would be
    // hidden again.
    setmenuChange();
    setBtnType(SubScreenCode::StaminaExchange);
  });
  onButtonEnd(buyGoldsButton, [this] {
    clickSound();
    setmenuChange();
    setBtnType(SubScreenCode::GoldExchange);
  });
  onButtonEnd(buyDiamondButton, [this] {
    clickSound();
    setmenuChange();
    setBtnType(SubScreenCode::DiamondPacks);
  });
  onButtonEnd(mailButton, [this] {
    clickSound();
    setmenuChange();
    setBtnType(SubScreenCode::Mail);
  });
  // Settings opens over the current screen: nothing is hidden first and `type` stays as it was.
  onButtonEnd(setButton, [this] {
    clickSound();
    setBtnType(SubScreenCode::Settings);
  });

  dialogGuard_ = engine::Node::create();
  auto guard = engine::TouchListener::create();
  guard->setSwallowTouches(true);
  // While a dialog is open, a touch on one of the bar's visible buttons is claimed and swallowed
  // here, so the button does not react. Any other touch returns false and goes on to the dialog.
  // The guard sits at order 2, above the bar's strip at 1.
  guard->onBegan = [this](const engine::Touch& touch) {
    if (!dialogOpen()) return false;
    for (engine::Button* button : {backButton, buyPowerButton, buyGoldsButton, buyDiamondButton, mailButton, setButton})
      if (button && button->isVisibleInTree() && button->hitTest(touch.location)) return true;
    return false;
  };
  dialogGuard_->addTouchListener(guard);
  addChild(dialogGuard_, 2);

  stamina_.showExtra();
  scheduleForever(this, [this] { tick(); }, kTickSeconds);
  stamina_.showCurPower(static_cast<long long>(baseNumber("strength")));

  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeNomal);
  // The mail helper must know its button before mailAction runs.
  mail_.bind(mailButton);
  mail_.mailAction();
}

void xkq_MainScene::tick() {
  mail_.upMailResMesg();
  stamina_.tick();
  upData();  // another bar or screen may have changed them
}

// Opens the screen for a code, or turns the bar into the level map's header. The map has no hosted
// screen: it only changes how the bar looks and lets touches through.
void xkq_MainScene::setBtnType(int code) {
  if (code == SubScreenCode::LevelMap) {
    type = code;
    // Kept apart from `type`, because opening a shop from the map overwrites `type` while the bar
    // still has to find its way back to the map.
    levelMapMode_ = true;
    layerBg->setVisible(false);
    setPopType(UIPopTypeShowDirect);
    setClickType(UIClickTypeThroughable);
    // The map keeps its own look under the bar: no background, no mail or settings.
    if (minSceneVector) minSceneVector->setSwallowTouches(false);
    if (bg) bg->setVisible(false);
    if (mailButton) mailButton->setVisible(false);
    if (setButton) setButton->setVisible(false);
    return;
  }
  const HostedScreen* hosted = hostedScreen(code);
  if (!hosted) return;
  // A new code gets an empty slot here, which is how the first opening is told from a later one.
  // The reference writes the created screen straight into the map.
  auto& screen = screens_[code];
  const bool created = !screen;
  if (created) {
    screen = createNamedWindow(hosted->className);
    addChild(screen);
  } else {
    screen->setVisible(true);
  }
  // Runs after the screen is created or shown. A screen linked Once keeps its first link through
  // hiding and showing, while Always sets it anew at each opening.
  if (hosted->link == HostedScreen::Always || (hosted->link == HostedScreen::Once && created)) {
    screen->setParent(ptr());
  }
  if (hosted->records) type = code;
}

bool xkq_MainScene::dialogOpen() const {
  for (const auto& [code, screen] : screens_) {
    if (!screen || !screen->isVisibleInTree() || screen->isClosing()) continue;
    // Settings counts as a dialog whenever it is shown. The others count only while a dimming
    // window is open inside them, so an ordinary shop leaves the bar's buttons usable.
    if (code == SubScreenCode::Settings || dimmingWindowBelow(*screen)) return true;
  }
  return false;
}

UIBase* xkq_MainScene::subScreen(int code) const {
  // Uses find because indexing would add an empty slot for a code that was only asked about.
  auto it = screens_.find(code);
  return it == screens_.end() ? nullptr : it->second.get();
}

void xkq_MainScene::setParent(const std::shared_ptr<engine::Node>& opener) { UIBase::setParent(opener); }

void xkq_MainScene::setParent(const std::shared_ptr<engine::Node>& opener, std::function<void()> closeCallback) {
  UIBase::setParent(opener);
  // An empty function leaves an earlier callback in place.
  if (closeCallback) callback = std::move(closeCallback);
}

void xkq_MainScene::setStringGold(double gold) {
  if (GoldNumber) GoldNumber->setString(wholeNumber(gold));
}

void xkq_MainScene::setStringDimand(double diamonds) {
  if (DiamondNumber) DiamondNumber->setString(wholeNumber(diamonds));
}

void xkq_MainScene::upData() {
  setStringGold(baseNumber("gold"));
  setStringDimand(baseNumber("diamond"));
}

// Adds to the number on the label, kind 1 for diamonds and 3 for gold. A label of 400 and an
// amount of 50 give 450. The player's record is not changed, so the next upData, at most about a
// second later, shows the stored figure again.
void xkq_MainScene::updataResNumber(int kind, double amount) {
  if (kind == 1 && DiamondNumber) setStringDimand(toNumber(DiamondNumber->getString()).value_or(0) + amount);
  if (kind == 3 && GoldNumber) setStringGold(toNumber(GoldNumber->getString()).value_or(0) + amount);
}

void xkq_MainScene::HaoyouScene() {
  if (auto* menu = findHubMenu(parent.lock().get())) menu->FriendScene();
}

// Moves the menu on and closes the bar without running `callback`.
void xkq_MainScene::CLoseCallBack1() {
  if (auto* menu = findHubMenu(parent.lock().get())) menu->changeNext();
  closeAfter(kSlowClose);
}

engine::Node* xkq_MainScene::backButtonNode() { return backButton; }

// Hides the screens but keeps them for reuse. Settings is left alone, and Equipment is treated
// separately because its slot is dropped. The next Equipment screen therefore counts as created
// and is linked to the bar again.
void xkq_MainScene::setmenuChange() {
  for (int code : {SubScreenCode::GoldExchange, SubScreenCode::DiamondPacks, SubScreenCode::StaminaExchange,
                   SubScreenCode::Mail, SubScreenCode::Tasks, SubScreenCode::Leaderboard, SubScreenCode::Friends}) {
    if (UIBase* screen = subScreen(code)) screen->setVisible(false);
  }
  auto equipment = screens_.find(SubScreenCode::Equipment);
  if (equipment != screens_.end()) {
    if (equipment->second) equipment->second->setVisible(false);
    screens_.erase(equipment);  // stays attached; a later code 4 makes a new one
  }
}

void xkq_MainScene::closeAfter(double seconds) {
  // The first closing wins. CLoseCallBack tests the same flag, so repeated presses during the
  // delay have no effect.
  if (closeScheduled_) return;
  closeScheduled_ = true;
  std::weak_ptr<engine::Node> self = ptr();
  scheduleOnce(this, [self] {
    if (auto bar = self.lock()) bar->removeFromParent();
  }, seconds);
}

void xkq_MainScene::CLoseCallBack() {
  if (closeScheduled_) return;
  const int code = type.value_or(0);
  if (code == SubScreenCode::LevelMap) {
    // The whole scene is replaced here, so the bar is not removed separately. The flag keeps a
    // second press during the fade from starting another change.
    closeScheduled_ = true;
    auto hub = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create("Prewar"));
    if (hub) engine::Director::instance().replaceScene(hub, kHubFadeSeconds, engine::Color3B::white());
    return;
  }
  // Must come before the switch, whose cases would remove the bar. From the map, opening the gold
  // shop and pressing back leads to the map, and a second press then takes the branch above to the
  // hub.
  if (levelMapMode_) {
    // On the level map the bar is the map's way back to the hub: closing a shop screen leaves
    // the bar there, in its level-map mode.
    setmenuChange();
    type = SubScreenCode::LevelMap;
    return;
  }
  switch (code) {
    case SubScreenCode::Tasks:
    case SubScreenCode::Equipment:
    case SubScreenCode::GoldExchange:
    case SubScreenCode::DiamondPacks:
    case SubScreenCode::StaminaExchange:
    case SubScreenCode::Mail: {
      // Sets the flag itself instead of using closeAfter, because more than the removal has to
      // happen when the delay ends.
      closeScheduled_ = true;
      std::weak_ptr<engine::Node> self = ptr();
      scheduleOnce(this, [self, code] {
        auto node = self.lock();
        auto* bar = dynamic_cast<xkq_MainScene*>(node.get());
        if (!bar) return;
        // The callback and the menu's refresh run while the bar still exists and `parent` can be
        // reached. The removal comes last.
        if (bar->callback) bar->callback();
        if (code == SubScreenCode::Tasks) {
          if (auto* menu = dynamic_cast<beginScene*>(bar->parent.lock().get())) {
            menu->setCoinData();
            menu->tishitanhao(1);
          }
        }
        bar->removeFromParent();
      }, kQuickClose);
      return;
    }
    default: {
      // Reached for the Leaderboard and for codes without a case above. The numbers on the labels
      // are stored before changeResNumbers is called, and anything unreadable is stored as 0.
      // `callback` is not run on this path.
      xkq_Data.GoldNumbers = GoldNumber ? toNumber(GoldNumber->getString()).value_or(0) : 0;
      xkq_Data.DiamondNumbers = DiamondNumber ? toNumber(DiamondNumber->getString()).value_or(0) : 0;
      if (auto* menu = dynamic_cast<beginScene*>(parent.lock().get())) {
        menu->changeResNumbers(1, 0);
        menu->changeResNumbers(3, 0);
      }
      closeAfter(kSlowClose);
      return;
    }
  }
}

}  // namespace kx
