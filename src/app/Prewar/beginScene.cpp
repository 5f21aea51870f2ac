/*
 * Builds the hub's main menu and turns its button presses into level loading, top bars, upgrade
 * panels opened in place and guide steps. onCreate prepares the armature data and figures, binds
 * the buttons, adds the status panel, and ends with the guide or sign-in check and the delayed
 * server requests. Opening an upgrade panel slides the mode armatures aside and disables their
 * buttons, and backfun undoes both. Guide progress is shared with the other screens through
 * Config.guide.guideData. Replies to the requests are stored in DataManager and Config first, and
 * the marks on the menu follow only if the menu still exists.
 */
#include "app/Prewar/beginScene.h"

#include <string>

#include "app/Prewar/HubButtons.h"
#include "app/Prewar/NamedWindow.h"
#include "app/Prewar/PrewarBuyPanel.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/training/TrainingScreen.h"
#include "app/Prewar/xkq_MainScene.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/loading/LoadingNode.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/tools/HeiKuang.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr double kEntryRequestDelay = 0.3;
constexpr double kSignInDelay = 0.3;
constexpr double kStepDelay = 0.5;
constexpr double kSlideSeconds = 0.1;
constexpr double kAdventureLag = 0.08;
constexpr float kArmatureOffset = 10;
constexpr float kTitleOffset = 110;
// The tint scales the artwork's colours: 106 of 255 keeps about 42 percent of each channel, while
// white leaves the artwork as it was drawn.
const engine::Color3B kPressedTint(106, 106, 106);
const engine::Color3B kPlainTint(255, 255, 255);

constexpr const char* kArmatureFiles[] = {
    "res/ziyuan/maoxianmishi/maoxianmishi.ExportJson", "res/ziyuan/ZJM_wujin/ZJM_wujin.ExportJson",
    "res/ziyuan/jm_zhujue/jm_zhujue.ExportJson", "res/ziyuan/jm_zhujuechongwu/jm_zhujuechongwu.ExportJson",
    "res/ziyuan/jm_chongwu/jm_chongwu.ExportJson"};
constexpr const char* kAdventureTitle = "res/Image resources/main interface/zhujiemian_batton_maoxianmoshi1.png";
constexpr const char* kEndlessTitle = "res/Image resources/main interface/zhujiemian_batton_wujinmoshi1.png";
constexpr const char* kHeroImage = "res/Image resources/Public interface/mainmeun/zhujiemianzhujueda.png";
constexpr const char* kPetImage = "res/Image resources/Public interface/mainmeun/chongwuda.png";
const engine::Vec2 kHeroPlace(260, 300);
const engine::Vec2 kPetPlace(260, 300);
const engine::Vec2 kSmallPetOffset(-120, 60);

void clickSound() { MusicManager.setEffect(1, Config.MusicType.Effectanniu); }
bool guideOne() { return Config.isOpenGuide; }
bool guideTwo() { return Config.isOpenGuideTwo; }

// A step with no entry counts as not done. The lookup uses find so that asking about a step
// doesn't create an entry, whereas markStep creates one when needed.
bool stepDone(int step) {
  auto it = Config.guide.guideData.find(step);
  return it != Config.guide.guideData.end() && it->second.isGuide;
}
void markStep(int step) { Config.guide.guideData[step].isGuide = true; }

std::shared_ptr<engine::Armature> loopingArmature(const char* name, const char* animation) {
  auto armature = engine::Armature::create(name);
  armature->getAnimation()->play(animation, 1);
  return armature;
}

// Binds a mode button drawn by its armature: the armature darkens while the button is held and
// takes its colour back on a move, a cancel or the button's action.
void bindModeButton(engine::Button* button, std::shared_ptr<engine::Armature> armature, std::function<bool()> early,
                    std::function<void()> act) {
  if (!button) return;
  // Remembers for one press whether the action already ran on touch down. Began sets it afresh and
  // Ended reads it, so the action runs once even if the answer of early changes in between. It is
  // shared because copies of the listener must see the same flag.
  auto actedOnBegan = std::make_shared<bool>(false);
  // The listener holds the armature weakly, so the button doesn't keep it alive; once it is gone,
  // tinting does nothing.
  std::weak_ptr<engine::Node> weakArmature = armature;
  button->addTouchEventListener([=](engine::Widget*, engine::TouchEventType type) {
    auto tint = [&](const engine::Color3B& colour) {
      if (auto node = weakArmature.lock()) node->setColor(colour);
    };
    switch (type) {
      case engine::TouchEventType::Began:
        tint(kPressedTint);
        *actedOnBegan = early && early();
        // With an early test that answers true, the action runs here and Ended only restores the
        // colour. With an empty or false test, it waits for Ended.
        if (*actedOnBegan) act();
        break;
      case engine::TouchEventType::Moved:
      // Moving restores the colour but doesn't cancel the press: a later Ended still runs the
      // action if Began didn't.
      case engine::TouchEventType::Cancelled:
        tint(kPlainTint);
        break;
      case engine::TouchEventType::Ended:
        if (!*actedOnBegan) act();
        tint(kPlainTint);
        break;
    }
  });
}

}  // namespace

void beginScene::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent<engine::Panel>("panelJiRong", "Panel");
  if (panelJiRong) panelJiRong->setSwallowTouches(false);
  // Without the panel in the layout, layerAnim takes the children instead. training and
  // openUpgradePanel choose their holder in the same way, so figures and panels share one parent.
  engine::Node* holder = panelJiRong ? static_cast<engine::Node*>(panelJiRong) : layerAnim.get();

  auto sparkle = engine::ParticleSystem::create(kSparkle);
  sparkle->setPosition(engine::Vec2(holder->getContentSize().width / 2, holder->getContentSize().height / 2));
  // Depth -2 puts the sparkle behind the hero and pet figures, which training adds at -1.
  holder->addChild(sparkle, -2);

  maoxianBtn = getComponent<engine::Button>("Button_maoxian", "Button");
  wujinBtn = getComponent<engine::Button>("Button_wujin", "Button");
  roleBtn = getComponent<engine::Button>("Button_juese", "Button");
  petBtn = getComponent<engine::Button>("Button_chongwu", "Button");
  renwuBtn = getComponent<engine::Button>("Button_renwu", "Button");
  paihangBtn = getComponent<engine::Button>("Button_paihang", "Button");
  zhuangbeiBtn = getComponent<engine::Button>("Button_zhuangbei", "Button");
  haoyouBtn = getComponent<engine::Button>("Button_haoyou", "Button");
  shopBtn = getComponent<engine::Button>("Button_shangcheng", "Button");
  backBtn = getComponent<engine::Button>("backBtn", "Button");
  renwuTishi = getComponent("renwuTishi", "ImageView");
  HaoyouTianHaoSp = getComponent("HaoyouTianHaoSp", "ImageView");

  // The order matters. loadDH registers the armature data that the next steps look up by name, and
  // dressModeButtons must come before bindButtons, which hands the finished armatures to the
  // listeners; bound earlier, the buttons would get null armatures and show no pressed tint.
  loadDH();
  training();
  setPet();
  dressModeButtons();
  bindButtons();
  if (backBtn) backBtn->setVisible(false);
  if (shopBtn) shopBtn->setVisible(false);
  if (HaoyouTianHaoSp) HaoyouTianHaoSp->setVisible(false);
  if (renwuTishi) {
    renwuTishi->setVisible(false);
    // The mark bobs up 5 and down 5 in half a second each, so every one-second cycle ends where it
    // began and the mark doesn't drift.
    renwuTishi->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5, engine::Vec2(0, 5)), engine::MoveBy::create(0.5, engine::Vec2(0, -5)))));
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);

  prewarscene = UIBase::create<PrewarScene>();
  addChild(prewarscene, 1);
  if (prewarscene->panelJiRong) {
    // Puts the status section at the top centre of the visible area: a size of 1280 by 720 gives
    // (640, 720).
    const engine::Size size = engine::Director::instance().getVisibleSize();
    prewarscene->panelJiRong->setPosition(engine::Vec2(size.width / 2, size.height));
  }

  // Runs after the buttons are fetched and bound, because the guide steps point at them.
  guideOrLogin();
  scheduleOnce(this, [this] { sendEntryRequests(); }, kEntryRequestDelay);
}

void beginScene::loadDH() {
  for (const char* file : kArmatureFiles) engine::ArmatureDataManager::getInstance().addArmatureFileInfo(file);
}

// Groups the hero's image, armature and small pet under one node, and the big pet's image and
// armature under another, so that trianingState can switch a whole figure with one setVisible
// call. Both stand at the same place, and by default only the hero's is visible.
void beginScene::training() {
  engine::Node* holder = panelJiRong ? static_cast<engine::Node*>(panelJiRong) : layerAnim.get();
  // Only hero 1 has art.
  heroFigure = std::make_shared<engine::Node>();
  heroFigure->setPosition(kHeroPlace);
  heroFigure->addChild(engine::Sprite::create(kHeroImage));
  heroFigure->addChild(loopingArmature("jm_zhujue", "jm_zhujue"));
  smallPet = loopingArmature("jm_zhujuechongwu", "jm_zhujuechongwu");
  smallPet->setPosition(kSmallPetOffset);
  heroFigure->addChild(smallPet);
  holder->addChild(heroFigure, -1);

  petFigure = std::make_shared<engine::Node>();
  petFigure->setPosition(kPetPlace);
  auto image = engine::Sprite::create(kPetImage);
  // An opacity of 90 out of 255 leaves the still image about 35 percent opaque behind the animated
  // pet.
  image->setOpacity(90);
  image->setScale(0.9f);
  petFigure->addChild(image);
  auto pet = loopingArmature("jm_chongwu", "jm_chongwu");
  pet->setScale(0.8f);
  petFigure->addChild(pet);
  holder->addChild(petFigure, -1);

  heroFigure->setVisible(juesestate);
  petFigure->setVisible(chongwustate);
}

// Lays an armature over each mode button. The button itself becomes fully transparent but stays in
// place to receive the touches, and the armature is added to the button's parent as a sibling, so
// the button's zero opacity can't affect it.
void beginScene::dressModeButtons() {
  auto dress = [](engine::Button* button, const char* name, const char* animation, const char* title,
                  engine::Vec2& home) {
    auto armature = loopingArmature(name, animation);
    // Without a button or a parent the armature is still returned, but it is attached to nothing
    // and home keeps its earlier value.
    if (!button || !button->getParent()) return armature;
    button->setOpacity(0);
    // home is a reference to the member that moveModeArmatures later slides back to. A button at
    // (500, 200) gives a home of (490, 190).
    home = button->getPosition() + engine::Vec2(-kArmatureOffset, -kArmatureOffset);
    armature->setPosition(home);
    auto image = engine::Sprite::create(title);
    image->setPosition(engine::Vec2(-kTitleOffset, 0));
    armature->addChild(image);
    button->getParent()->addChild(armature);
    return armature;
  };
  maoxianArmature = dress(maoxianBtn, "maoxianmishi", "maoxianmoshi", kAdventureTitle, maoxianHome_);
  wujinArmature = dress(wujinBtn, "ZJM_wujin", "wujingmoshi", kEndlessTitle, wujinHome_);
}

void beginScene::bindButtons() {
  bindModeButton(maoxianBtn, maoxianArmature, {}, [this] {
    clickSound();
    // Nothing clears leaving_ again, so a second press plays the sound but can't start a second
    // loading.
    if (leaving_) return;
    leaving_ = true;
    if (prewarscene && prewarscene->panelJiRong) prewarscene->panelJiRong->setVisible(false);
    auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    // Depth 10 lies above the status panel and top bars at 1 and the sign-in popup at 2, so black
    // covers them while the level map loads.
    addChild(black, 10);
    auto loading = UIBase::create<LoadingNode>();
    black->addChild(loading);
    loading->loadingData(engine::Value::object(), LoadingMode::LevelMap);
  });
  // Passing guideTwo makes the endless button act on touch down while that guide is open; the
  // adventure button has no such test and acts on release.
  bindModeButton(wujinBtn, wujinArmature, guideTwo, [this] { changeNext(); });
  onButtonTouch(roleBtn, guideOne, [this] {
    RoleShengji();
    if (paihangBtn) paihangBtn->setVisible(false);
  });
  onButtonTouch(petBtn, guideOne, [this] {
    CWshengji();
    if (paihangBtn) paihangBtn->setVisible(false);
  });
  onButtonTouch(renwuBtn, guideOne, [this] {
    clickSound();
    openTopBar(SubScreenCode::Tasks, true);
    if (prewarscene) prewarscene->infobtn1fun();
  });
  onButtonEnd(paihangBtn, [this] {
    clickSound();
    openTopBar(SubScreenCode::Leaderboard, false);
  });
  onButtonTouch(zhuangbeiBtn, guideOne, [this] {
    // The callback keeps only a weak pointer to the menu, so the top bar doesn't hold the menu
    // alive. It runs guideOrLogin again, which picks the next guide step or the sign-in popup from
    // the state at that time.
    std::weak_ptr<engine::Node> self = ptr();
    openTopBar(SubScreenCode::Equipment, false, [self] {
      if (auto* menu = dynamic_cast<beginScene*>(self.lock().get())) menu->guideOrLogin();
    });
    // Closes an open upgrade panel, so the mode armatures are back in place under the equipment
    // screen.
    backfun();
  });
  onButtonEnd(haoyouBtn, [this] { FriendScene(); });
  onButtonTouch(backBtn, guideOne, [this] {
    MusicManager.setEffect(1, Config.MusicType.Effectfanhui);
    backfun();
    setPet();
  });
}

void beginScene::openTopBar(int code, bool centred, std::function<void()> closeCallback) {
  // The kx:: prefix is needed because the member xkq_MainScene hides the class of the same name
  // inside this class.
  auto bar = UIBase::create<kx::xkq_MainScene>();
  addChild(bar, 1);
  if (centred && bar->minSceneVector) bar->minSceneVector->setPosition(engine::Director::instance().getCenter());
  bar->setBtnType(code);
  bar->setParent(ptr(), std::move(closeCallback));
  xkq_MainScene = bar;
}

void beginScene::sendEntryRequests() {
  if (!netManager) return;
  std::weak_ptr<engine::Node> self = ptr();
  netManager->postMsg(kTaskListMsg, engine::Value(), [self](const engine::Value& reply, int) {
    const engine::Value& ids = engine::getField(reply, "taskId");
    // A missing or malformed list becomes an empty array, so later code can rely on the type. It
    // is stored before the menu is checked, so the result is kept even if the menu has closed
    // meanwhile.
    DataManager.NetwanchengID = ids.is_array() ? ids : engine::Value::array();
    auto* menu = dynamic_cast<beginScene*>(self.lock().get());
    if (!menu || !menu->renwuTishi) return;
    if (!DataManager.NetwanchengID.empty()) {
      menu->renwuTishi->setVisible(true);
    } else {
      // tishitanhao can only show the mark, never hide it, so it is hidden first and comes back
      // only if a task state is true.
      menu->renwuTishi->setVisible(false);
      menu->tishitanhao(1);
    }
  });
  netManager->postMsg(kFriendListMsg, engine::Value::object(), [self](const engine::Value& reply, int) {
    const engine::Value& friends = engine::getField(reply, "friends");
    // Three friends give 3, and a reply without a list gives 0. The mark below depends on the
    // invitations instead, not on this count.
    Config.FriendCount = friends.is_array() ? static_cast<int>(friends.size()) : 0;
    auto* menu = dynamic_cast<beginScene*>(self.lock().get());
    if (!menu || !menu->HaoyouTianHaoSp) return;
    const engine::Value& invited = engine::getField(reply, "invited");
    menu->HaoyouTianHaoSp->setVisible(invited.is_array() && !invited.empty());
  });
}

HubStatusLinks* beginScene::statusPanel() { return prewarscene.get(); }

engine::Node* beginScene::backBtnNode() { return backBtn; }

void beginScene::showStep(engine::Node* target, int step, std::function<void()> done) {
  if (!target) return;
  // An empty callback is replaced by one that does nothing, so the guide layer gets a callable
  // function in either case.
  NewGuildeLayer::show(target->ptr(), done ? std::move(done) : [] {}, GuideShowOptions{step, 1});
}

void beginScene::showStepLater(engine::Node* target, int step, double seconds) {
  if (!target) return;
  // The target may disappear during the delay; the weak pointer then makes the timer skip the
  // step.
  std::weak_ptr<engine::Node> weakTarget = target->ptr();
  scheduleOnce(this, [this, weakTarget, step] {
    if (auto node = weakTarget.lock()) showStep(node.get(), step);
  }, seconds);
}

void beginScene::guideOrLogin() {
  // While this guide is open, the return at the end of the block keeps both the sign-in popup and
  // step 31 from appearing.
  if (Config.isOpenGuide) {
    // Every row tests the steps as they stood when the call began, so that a step marked by one
    // row is not shown a second time by the row that shows it again.
    auto done = [snapshot = Config.guide.guideData](int step) {
      auto it = snapshot.find(step);
      return it != snapshot.end() && it->second.isGuide;
    };
    if (done(22) && !done(23)) {
      markStep(23);
      showStepLater(renwuBtn, 23, kStepDelay);
    }
    if (done(26) && !done(27)) {
      markStep(27);
      showStepLater(renwuBtn, 27, kStepDelay);
    }
    if (!done(5)) {
      markStep(5);
      std::weak_ptr<engine::Node> self = ptr();
      // The callback runs later, when the snapshot may be stale, so it asks stepDone for the
      // current state before it leads on to step 6 at the hero button.
      showStep(panelJiRong, 5, [self] {
        auto* menu = dynamic_cast<beginScene*>(self.lock().get());
        if (!menu || stepDone(6)) return;
        markStep(6);
        menu->showStep(menu->roleBtn, 6);
      });
    }
    // With 8 done and 9 not, step 9 is marked and shown here. The next row still sees 9 as not
    // done in the snapshot, so it stays quiet until a later call.
    if (done(8) && !done(9)) {
      markStep(9);
      showStep(petBtn, 9);
    }
    // Repeats the hint at the pet button on each call until step 11 is marked, which the pet
    // screen does when it shows its upgrade hint.
    if (done(8) && done(9) && !done(11)) showStep(petBtn, 9);
    if (done(12) && !done(13)) {
      markStep(13);
      showStep(zhuangbeiBtn, 13);
    }
    // Together the two branches repeat step 13 until both 18 and 20 are done.
    if (done(12) && done(13) && !done(18)) {
      showStep(zhuangbeiBtn, 13);
    } else if (done(12) && done(13) && done(18) && !done(20)) {
      showStep(zhuangbeiBtn, 13);
    }
    return;
  }
  const Value* record = DataManager.baseData();
  const long long landAwardCount = record ? engine::getInt(*record, "landAwardCount") : 0;
  if (landAwardCount != 0 && !Config.isGuideOneLogin) {
    // The flag covers the 0.3 seconds before the popup exists and the parent test covers the time
    // it is on screen, so repeated calls can't queue another.
    if (qiandaoScheduled_ || (qiandao && qiandao->getParent())) return;
    qiandaoScheduled_ = true;
    scheduleOnce(this, [this] {
      qiandaoScheduled_ = false;
      xkq_qiandao();
    }, kSignInDelay);
    return;
  }
  nextGuide();
}

void beginScene::nextGuide() {
  // The level must equal 5 exactly: at 4 the mode is still locked, and at 6 the hint no longer
  // appears.
  if (!Config.isOpenGuideTwo || Config.openLevel != kEndlessOpenLevel || stepDone(31)) return;
  markStep(31);
  showStepLater(wujinBtn, 31, kStepDelay);
}

// Shows step 23 without checking the earlier steps. Marking it first keeps guideOrLogin from
// showing it again.
void beginScene::createGuide() {
  markStep(23);
  showStep(renwuBtn, 23);
}

void beginScene::xkq_qiandao() {
  // One sign-in popup at a time.
  if (qiandao && qiandao->getParent()) return;
  qiandao = createNamedWindow("xkq_qiandao");
  addChild(qiandao, 2);
  qiandao->setParent(ptr());
}

void beginScene::changeNext() {
  // The lock applies only while guide two is open: level 4 then shows the notice and level 5
  // passes. With guide two closed, the level isn't checked.
  if (Config.isOpenGuideTwo && Config.openLevel < kEndlessOpenLevel) {
    createHeiKuang(this, kEndlessLockedText);
  } else {
    if (prewarscene) {
      if (prewarscene->panel3) prewarscene->panel3->setVisible(false);
      if (prewarscene->hongludeng) prewarscene->hongludeng->setVisible(false);
    }
    Config.Mode = true;
    if (prewarscene) prewarscene->infobtn1fun();
    auto panel = UIBase::create<PrewarBuyPanel>();
    addChild(panel);
    panel->setParent(ptr());
  }
  // When the action ran on touch down, the armature is still dark; this restores its colour
  // without waiting for the release.
  if (wujinArmature) wujinArmature->setColor(kPlainTint);
}

void beginScene::FriendScene() { openTopBar(SubScreenCode::Friends, false); }

// panel refers to person or chongwu, so a window created here is kept in that member and reused at
// the next opening.
void beginScene::openUpgradePanel(std::shared_ptr<UIBase>& panel, const char* className, bool hero) {
  clickSound();
  if (prewarscene) prewarscene->infobtn1fun();
  if (!panel) {
    panel = createNamedWindow(className);
    engine::Node* holder = panelJiRong ? static_cast<engine::Node*>(panelJiRong) : layerAnim.get();
    holder->addChild(panel);
    // The back button that closes the panel stays above it.
    if (backBtn && backBtn->getParent() == holder) backBtn->setLocalZOrder(1);
    panel->setPosition(engine::Vec2(engine::Director::instance().getVisibleSize().width / 2 - 50, 0));
    panel->setParent(ptr());
  }
  moveModeArmatures(true);
  setModeButtonsEnabled(false);
  // Training screens come in through their own move; other windows are simply made visible.
  if (auto* links = dynamic_cast<TrainingScreen*>(panel.get())) {
    links->move();
  } else {
    panel->setVisible(true);
  }
  if (backBtn) backBtn->setVisible(true);
  if (smallPet) smallPet->setVisible(false);
  trianingState(hero, !hero);
}

void beginScene::RoleShengji() { openUpgradePanel(person, "RoleTraining", true); }

void beginScene::CWshengji() { openUpgradePanel(chongwu, "CWTraining", false); }

void beginScene::backfun() {
  if (paihangBtn) paihangBtn->setVisible(true);
  std::vector<UIBase*> withoutSlide;
  for (const auto& panel : {person, chongwu}) {
    if (!panel) continue;
    if (auto* links = dynamic_cast<TrainingScreen*>(panel.get())) {
      links->fadeout();
    } else {
      withoutSlide.push_back(panel.get());
    }
  }
  moveModeArmatures(false);
  trianingState(true, false);
  // This must follow trianingState(true, false), which makes the hero panel visible again; hiding
  // it earlier would leave a panel without a slide on screen.
  for (UIBase* panel : withoutSlide) panel->setVisible(false);
  setModeButtonsEnabled(true);
  if (smallPet) smallPet->setVisible(Config.isPet);
  if (backBtn) backBtn->setVisible(false);
}

void beginScene::moveModeArmatures(bool out) {
  // Uses the same distance as the panel's position in openUpgradePanel: a visible width of 1280
  // gives 590.
  const engine::Vec2 shift(engine::Director::instance().getVisibleSize().width / 2 - 50, 0);
  if (wujinArmature) {
    // Stops a slide still under way so that two moves don't compete. The targets are absolute, so
    // repeated calls don't add up.
    wujinArmature->stopAllActions();
    wujinArmature->runAction(engine::MoveTo::create(kSlideSeconds, out ? wujinHome_ + shift : wujinHome_));
  }
  if (maoxianArmature) {
    maoxianArmature->stopAllActions();
    if (out) {
      maoxianArmature->runAction(engine::MoveTo::create(kSlideSeconds, maoxianHome_ + shift));
    } else {
      // On the way back the adventure armature waits 0.08 seconds and arrives after 0.18, while
      // the endless one arrives after 0.1.
      maoxianArmature->runAction(engine::Sequence::create(engine::DelayTime::create(kAdventureLag),
                                                          engine::MoveTo::create(kSlideSeconds, maoxianHome_)));
    }
  }
}

void beginScene::setModeButtonsEnabled(bool on) {
  if (maoxianBtn) maoxianBtn->setTouchEnabled(on);
  if (wujinBtn) wujinBtn->setTouchEnabled(on);
}

// Switches figures and panels together and records the choice. A panel not opened yet is null and
// is skipped.
void beginScene::trianingState(bool hero, bool pet) {
  juesestate = hero;
  chongwustate = pet;
  if (heroFigure) heroFigure->setVisible(hero);
  if (person) person->setVisible(hero);
  if (petFigure) petFigure->setVisible(pet);
  if (chongwu) chongwu->setVisible(pet);
}

void beginScene::setPet() {
  if (smallPet) smallPet->setVisible(Config.isPet);
}

void beginScene::setCoinData() {
  if (prewarscene) prewarscene->setjifen();
}

void beginScene::tishitanhao(int kind) {
  if (kind != 1 || !renwuTishi) return;
  const Value& entries = DataManager.curMissonID;
  if (!entries.is_array()) return;
  for (const auto& entry : entries) {
    if (engine::getBool(entry, "state")) {
      renwuTishi->setVisible(true);
      return;
    }
  }
}

void beginScene::changeResNumbers(int kind, double value) {
  if (prewarscene) prewarscene->changeResNumbers(kind, value);
}

void beginScene::setpanelxianshi() {
  if (prewarscene) prewarscene->setXIanshi();
}

}  // namespace kx
