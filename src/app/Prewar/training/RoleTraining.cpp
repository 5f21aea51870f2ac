/*
 * Runs the hero's side of the training screen: it turns the base class's figures into a power
 * value and publishes them, then keeps a preview hero firing inside the panel. Two repeating
 * timers drive the preview, one adding a volley of shots and one moving them. The skill button
 * starts a laser demo that sets isJN, and volleys pause while that flag is up. createUnit sets all
 * of this up and finally starts the guide, so it needs the panel and the upgrade button to have
 * been looked up already. Delayed callbacks hold the screen weakly and do nothing once it is gone.
 */
#include "app/Prewar/training/RoleTraining.h"

#include "app/combat/BulletLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Role.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/views/HubLinks.h"
#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/base/LayerColor.h"
#include "engine/ui/Button.h"
#include "kxcore/tools/Timers.h"

namespace kx {

namespace {
constexpr int kBulletLayerZ = 55;
constexpr int kGuideUpgrade = 7;
constexpr int kGuideBack = 8;

// The base class reads everything that is specific to the hero from this record. The closing false
// makes onUpgrade test the level cap before the gold.
const TrainingScreen::Kind kHero{"RoleTraining", RoleTraining::kLayout, "actor", 1, RoleTraining::kUpgradeMsg,
                                 "actorId", "actorinfo", "actorLevel", false};

std::shared_ptr<engine::Node> shared(engine::Node* node) { return node ? node->ptr() : nullptr; }
}  // namespace

RoleTraining::RoleTraining() : TrainingScreen(kHero) {}

// Attack speed adds to attack as a bonus measured from 100. With preAttack 90 and atk_speed_lv1
// 190 the result is 90 * 90 / 900 + 90 = 99. Without a table row the speed counts as 100, so the
// bonus is zero and the power equals preAttack.
double RoleTraining::computePower() const {
  const engine::Value* r = row();
  const double atkSpeed = r ? engine::getNumber(*r, "atk_speed_lv1") : 100;
  return (atkSpeed - 100) * preAttack / 900 + preAttack;
}

// Replaces the whole record rather than single fields. It reads `power`, so showData must assign
// that member before calling this.
void RoleTraining::storeStats() {
  DataManager.actorData = engine::Value{{"attack", preAttack}, {"hp", preHp}, {"power", power}};
}

void RoleTraining::createUnit() {
  auto bullets = BulletLayer::getInstance(true);
  addChild(bullets, kBulletLayerZ);
  bullets->startSchedule();

  role = Role::create();
  role->initView(Role::Data{70, 1, 1});
  role->setPosition(640, 365);
  role->setScale(0.6f);
  if (panelJiRong) panelJiRong->addChild(role, 1);
  role->playQiangkouAni();
  // The two timers are independent: volleys come every 0.2 s, movement every 0.01 s. Shots already
  // in flight therefore keep moving while the skill demo holds back new volleys.
  scheduleForever(this, std::function<void()>([this] { volley(); }), kVolleySeconds);
  scheduleForever(this, std::function<void()>([this] { moveShots(kShotLimit, true); }), kShotTick);

  skillBtn = getComponent<engine::Button>("Button_jineng", "Button", "315");
  if (skillBtn) skillBtn->addClickEventListener([this](engine::Widget*) { playSkillDemo(); });
  showGuide();
}

void RoleTraining::volley() {
  if (isJN || !role || !panelJiRong) return;
  // The shots become children of the panel, so the gun's position has to be converted into the
  // panel's own space before it is used.
  const engine::Vec2 gun = panelJiRong->convertToNodeSpace(role->getGunPos());
  addShots(gun.x, gun.y, 10);
}

void RoleTraining::playSkillDemo() {
  if (isJN || !panelJiRong) return;
  // isJN goes up only after the 0.1 s fade below, so hiding the button at once is what stops a
  // second tap from starting another demo in between.
  if (skillBtn) skillBtn->setVisible(false);
  engine::Node* backdrop = getComponent("Image_yulan", "Sprite", "318");
  const engine::Size size = backdrop ? backdrop->getContentSize() : engine::Size(480, 300);
  skillShade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, size.height);
  skillShade->setOpacity(0);
  // A colour layer is placed by its lower left corner, so half the size is taken off the
  // backdrop's centre: 240 and 150 for a 480 by 300 backdrop.
  if (backdrop) skillShade->setPosition(backdrop->getPosition() - engine::Vec2(size.width / 2, size.height / 2));
  panelJiRong->addChild(skillShade, 1);
  std::weak_ptr<engine::Node> self = ptr();
  // The shade darkens for 0.1 s, stays 2.5 s and fades for 1 s, 3.6 s in all. The demo's own end
  // comes 2.65 s after the callback, about 2.75 s from the start, so the button and the gun return
  // while the shade is still fading.
  skillShade->runAction(engine::Sequence::create(
      {engine::FadeTo::create(0.1, 150), engine::CallFunc::create([self] {
         auto screen = std::dynamic_pointer_cast<RoleTraining>(self.lock());
         if (!screen) return;
         screen->isJN = true;
         if (screen->role && screen->role->armatureQiangkou) screen->role->armatureQiangkou->setVisible(false);
         const engine::Vec2 gun = screen->panelJiRong->convertToNodeSpace(screen->role->getGunPos());
         screen->AddSkill(gun.x, gun.y, 0.5f, 1);
         screen->AddSkill(gun.x - 80, gun.y + 50, 0.5f, 2);
         screen->AddSkill(gun.x - 80, gun.y - 50, 0.5f, 2);
         scheduleOnce(screen.get(), std::function<void()>([self] {
                        auto s = std::dynamic_pointer_cast<RoleTraining>(self.lock());
                        if (!s) return;
                        s->isJN = false;
                        if (s->skillBtn) {
                          s->skillBtn->setVisible(true);
                          s->skillBtn->runAction(engine::Sequence::create(
                              {engine::ScaleTo::create(0.05, 1.2f), engine::ScaleTo::create(0.05, 1.0f)}));
                        }
                        if (s->role && s->role->armatureQiangkou) s->role->armatureQiangkou->setVisible(true);
                      }),
                      kSkillDemoSeconds);
       }),
       engine::DelayTime::create(2.5), engine::FadeTo::create(1, 0), engine::RemoveSelf::create()}));
}

// Builds one cannon from six hidden armatures and lets the flash animation trigger the rest.
// Nothing else appears until the flash reports its "Action1" frame event. For the main cannon the
// flash itself stays invisible and serves only as trigger and as carrier of the timed steps.
void RoleTraining::AddSkill(float x, float y, float s, int kind) {
  if (!panelJiRong) return;
  // The panel owns the six armatures; the callbacks between them hold plain pointers.
  auto make = [this](const char* name) {
    auto armature = engine::Armature::create(name);
    armature->setVisible(false);
    panelJiRong->addChild(armature, 3);
    return armature.get();
  };
  auto flash = make("shanguang");
  auto dianci = make("dianci");
  auto paoshen = make("paoshen");
  auto charge = make("jiguang");
  auto hold = make("jiguangchixu");
  auto retract = make("jiguangshousuo");
  const bool side = kind == 2;
  const float beamX = side ? x + 20 : x - 15;

  // Timeline counted from the "Action1" event: charge at 0 s, hold at 1.15 s, retract at 2.3 s,
  // retract hidden at 2.8 s, everything removed at 3.1 s. A side cannon also shows its base parts
  // at the start and replays the flash at 2.8 s.
  auto sequence = [=, this] {
    if (side) {
      for (engine::Armature* part : {dianci, paoshen}) {
        part->setPosition(x, y);
        part->setScale(s);
        part->setVisible(true);
        part->getAnimation()->play("Animation1", 1);
      }
      flash->setVisible(false);
    }
    charge->setPosition(beamX, y);
    // The beam armatures need smaller scales than the cannon parts. With s = 0.5 the charge gets
    // 0.255, the hold 0.255 on a side cannon and 0.215 on the main one, and the retract 0.3 or
    // 0.25.
    charge->setScale(s - 0.245f);
    charge->setVisible(true);
    charge->getAnimation()->setSpeedScale(0.4f);
    charge->getAnimation()->play("xuli", 0);
    std::weak_ptr<engine::Node> self = ptr();
    // Each step runs only if the screen still exists, because fn works on plain armature pointers
    // that it does not keep alive.
    auto step = [self](std::function<void()> fn) {
      return engine::CallFunc::create([self, fn] {
        if (self.lock()) fn();
      });
    };
    flash->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.15), step([=] {
           hold->setPosition(side ? x + 20 : x - 20, y);
           hold->setScale(side ? s - 0.245f : s - 0.285f);
           hold->setVisible(true);
           hold->getAnimation()->play("xuli", 1);
           charge->setVisible(false);
           dianci->setVisible(false);
         }),
         engine::DelayTime::create(1.15), step([=] {
           retract->setPosition(beamX, y);
           retract->setScale(side ? s - 0.2f : s - 0.25f);
           retract->setVisible(true);
           retract->getAnimation()->setSpeedScale(0.5f);
           retract->getAnimation()->play("shousuo", 0);
           hold->setVisible(false);
         }),
         engine::DelayTime::create(0.5), step([=] {
           retract->setVisible(false);
           if (side) {
             flash->setVisible(true);
             // Replacing the callback makes the replayed flash hide the cannon body at its first
             // frame event instead of reaching the starting handler again.
             flash->getAnimation()->setFrameEventCallFunc(
                 [paoshen](engine::Bone*, const std::string&, int, int) { paoshen->setVisible(false); });
             flash->getAnimation()->play("Animation1", 0);
           }
         }),
         engine::DelayTime::create(0.3), step([=] {
           // The cannon is done: its six armatures go with it.
           for (engine::Armature* part : {dianci, paoshen, charge, hold, retract, flash}) part->removeFromParent();
         })}));
  };

  flash->setPosition(x, y);
  flash->setScale(s);
  flash->setVisible(side);
  // The flag is copied into the mutable callback and lives there, so the sequence starts once per
  // cannon even if the event is reported again.
  bool started = false;
  flash->getAnimation()->setFrameEventCallFunc(
      [sequence, started](engine::Bone*, const std::string& event, int, int) mutable {
        if (started || event != "Action1") return;
        started = true;
        sequence();
      });
  flash->getAnimation()->setSpeedScale(0.5f);
  flash->getAnimation()->play("Animation1", 0);
  if (side) {
    flash->runAction(engine::Sequence::create({engine::DelayTime::create(0.29), engine::Hide::create()}));
  }
}

// Shows guide step 7 on the upgrade button, then step 8 on the hub's back button, then hands over
// to guideOrLogin, with 0.1 s after each confirmed step. Each isGuide flag is set before its step
// is shown, so neither is shown twice. If step 8 was already shown or no hub menu is found, the
// chain ends there and guideOrLogin is not called.
void RoleTraining::showGuide() {
  auto& step7 = Config.guide.guideData[kGuideUpgrade];
  if (!Config.isOpenGuide || step7.isGuide || !upgradeBtn) return;
  step7.isGuide = true;
  std::weak_ptr<engine::Node> self = ptr();
  NewGuildeLayer::show(upgradeBtn->ptr(), [self] {
    auto screen = self.lock();
    if (!screen) return;
    scheduleOnce(screen.get(), std::function<void()>([self] {
                   auto s = std::dynamic_pointer_cast<RoleTraining>(self.lock());
                   if (!s) return;
                   auto& step8 = Config.guide.guideData[kGuideBack];
                   HubMenuLinks* menu = s->hubMenu();
                   if (step8.isGuide || !menu) return;
                   step8.isGuide = true;
                   NewGuildeLayer::show(shared(menu->backBtnNode()), [self] {
                     auto again = std::dynamic_pointer_cast<RoleTraining>(self.lock());
                     if (!again) return;
                     scheduleOnce(again.get(), std::function<void()>([self] {
                                    auto last = std::dynamic_pointer_cast<RoleTraining>(self.lock());
                                    if (!last) return;
                                    if (HubMenuLinks* m = last->hubMenu()) m->guideOrLogin();
                                  }),
                                  0.1);
                   }, GuideShowOptions{kGuideBack, 1});
                 }),
                 0.1);
  }, GuideShowOptions{kGuideUpgrade, 1});
}

}  // namespace kx
