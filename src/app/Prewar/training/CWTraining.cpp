/*
 * Runs the pet's upgrade screen on top of the shared TrainingScreen: it adds the deploy and
 * withdraw buttons, two preview pets that fire continuously, and guide steps 10 to 12.
 * Config.isPet decides which button shows, and both actions update it together with the pet's
 * power and the user's current pet before they report to the server and refresh the status panel.
 * The guide leads from deploying to upgrading and then to the hub's back button, where control
 * returns to the hub menu.
 */
#include "app/Prewar/training/CWTraining.h"

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Pet.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/views/HubLinks.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {

namespace {
constexpr int kGuideDeploy = 10;
constexpr int kGuideUpgrade = 11;
constexpr int kGuideBack = 12;

const TrainingScreen::Kind kPet{"CWTraining", CWTraining::kLayout, "pet", 2, CWTraining::kUpgradeMsg,
                                "petId", "petinfo", "petLevel", true};
}  // namespace

CWTraining::CWTraining() : TrainingScreen(kPet) {}

// An attack of 200 gives a power of 145.
double CWTraining::computePower() const { return preAttack * 0.725; }

void CWTraining::storeStats() {
  DataManager.petData = engine::Value{{"power", power}, {"attack", preAttack}, {"hp", preHp}};
}

void CWTraining::afterShow() { showDeployButtons(); }

void CWTraining::showDeployButtons() {
  // Opposite conditions on the same flag keep just one of the two buttons visible.
  if (deployBtn) deployBtn->setVisible(!Config.isPet);
  if (withdrawBtn) withdrawBtn->setVisible(Config.isPet);
}

void CWTraining::createUnit() {
  deployBtn = getComponent<engine::Button>("Button_chuzhan", "Button", "316");
  withdrawBtn = getComponent<engine::Button>("Button_xiuxi", "Button", "317");
  if (deployBtn) {
    deployBtn->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      const bool guided = Config.isOpenGuide;
      // Acts on one phase per press: touch down while the guide is open, release otherwise.
      // Withdrawing below uses touch down in both cases.
      if ((type == engine::TouchEventType::Began && guided) || (type == engine::TouchEventType::Ended && !guided)) {
        deploy();
      }
    });
  }
  if (withdrawBtn) {
    withdrawBtn->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      if (type == engine::TouchEventType::Began) withdraw();
    });
  }
  showDeployButtons();

  pet1 = Pet::create();
  pet2 = Pet::create();
  pet1->setPosition(640, 410);
  pet2->setPosition(640, 330);
  if (panelJiRong) {
    panelJiRong->addChild(pet1, 1);
    panelJiRong->addChild(pet2, 1);
  }
  // Every 0.2 seconds each pet fires from 50 to its right, at (690, 410) and (690, 330). Shots
  // move every 0.01 seconds, so about twenty moves fall between two volleys.
  scheduleForever(this, std::function<void()>([this] {
                    for (auto* pet : {pet1.get(), pet2.get()}) {
                      addShots(pet->getPositionX() + 50, pet->getPositionY(), 15);
                    }
                  }),
                  0.2);
  scheduleForever(this, std::function<void()>([this] { moveShots(kShotLimit, false); }), 0.01);
  showGuide();
}

void CWTraining::deploy() {
  // The order matters: showDeployButtons reads isPet, and report reads curPetId back from the base
  // data, so both must be set before those calls.
  Config.isPet = true;
  showDeployButtons();
  DataManager.petData["power"] = power;
  if (engine::Value* user = DataManager.baseData()) (*user)["curPetId"] = 1;
  report();
  if (HubStatusLinks* status = statusPanel()) status->zhandouli();
}

void CWTraining::withdraw() {
  Config.isPet = false;
  showDeployButtons();
  // A withdrawn pet adds no power, so the stored value drops to 0 until the next deploy or
  // storeStats writes it again.
  DataManager.petData["power"] = 0;
  if (engine::Value* user = DataManager.baseData()) (*user)["curPetId"] = 0;
  report();
  if (HubStatusLinks* status = statusPanel()) status->zhandouli();
}

void CWTraining::report() {
  if (!netManager) return;
  const engine::Value* user = DataManager.baseData();
  // Stands in when there is no base data, so the request is still sent, with actor 1 as the
  // default.
  const engine::Value none = engine::Value::object();
  engine::Value request{{"actorId", engine::getInt(user ? *user : none, "curActorID", 1)},
                        {"petId", engine::getInt(user ? *user : none, "curPetId")}};
  // The reply is only logged. The local state has already changed by then and isn't rolled back if
  // the result differs from 1.
  netManager->postMsg(kDeployMsg, request, [](const engine::Value& reply, int) {
    if (engine::getInt(reply, "result") == 1) engine::Log::info("CWTraining deployed pet reported");
  });
}

void CWTraining::showGuide() {
  if (!Config.isOpenGuide) return;
  auto& step10 = Config.guide.guideData[kGuideDeploy];
  if (!step10.isGuide) {
    if (!deployBtn) return;
    std::weak_ptr<engine::Node> self = ptr();
    NewGuildeLayer::show(deployBtn->ptr(), [self] {
      // Step 10 is marked only in this callback, so a player who leaves before it runs sees the
      // step again next time.
      Config.guide.guideData[kGuideDeploy].isGuide = true;
      auto screen = std::dynamic_pointer_cast<CWTraining>(self.lock());
      if (screen && !Config.guide.guideData[kGuideUpgrade].isGuide) screen->showStep11();
    }, GuideShowOptions{kGuideDeploy, 1});
    return;
  }
  if (!Config.guide.guideData[kGuideUpgrade].isGuide) showStep11();
}

void CWTraining::showStep11() {
  if (!upgradeBtn) return;
  // Unlike step 10, this one is marked as soon as it is shown, which also stops the hub from
  // repeating step 9.
  Config.guide.guideData[kGuideUpgrade].isGuide = true;
  std::weak_ptr<engine::Node> self = ptr();
  NewGuildeLayer::show(upgradeBtn->ptr(), [self] {
    auto screen = self.lock();
    if (!screen) return;
    // Each later stage locks the weak pointer again, so closing the screen at any point ends the
    // chain quietly.
    scheduleOnce(screen.get(), std::function<void()>([self] {
                   auto s = std::dynamic_pointer_cast<CWTraining>(self.lock());
                   if (!s) return;
                   auto& step12 = Config.guide.guideData[kGuideBack];
                   HubMenuLinks* menu = s->hubMenu();
                   if (step12.isGuide || !menu || !menu->backBtnNode()) return;
                   step12.isGuide = true;
                   NewGuildeLayer::show(menu->backBtnNode()->ptr(), [self] {
                     auto last = std::dynamic_pointer_cast<CWTraining>(self.lock());
                     if (!last) return;
                     // With 12 now marked and 13 not, guideOrLogin goes on to step 13 at the
                     // equipment button.
                     if (HubMenuLinks* m = last->hubMenu()) m->guideOrLogin();
                   }, GuideShowOptions{kGuideBack, 1});
                 }),
                 0.1);
  }, GuideShowOptions{kGuideUpgrade, 1});
}

}  // namespace kx
