// The run controller's laser skill, its sprints and the run items of an endless battle.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/GuanqiaChongci.h"
#include "app/combat/InfiniteBG.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/BulletData.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/datas/objects/Bullet.h"
#include "app/datas/objects/Pet.h"
#include "app/datas/objects/Role.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ProgressTimer.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr double kBeamFollowSeconds = 0.01;
constexpr float kBeamSpacing = 150;
constexpr int kLaserDimZ = -9;
constexpr int kPortraitZ = 15;
constexpr const char* kPortrait = "zhujueda.png";
constexpr const char* kClosing = "jiguangshousuo";

constexpr double kSprintScroll = 2;
constexpr double kStageSkipScroll = 6;
constexpr double kSprintBackdrop = 22;
constexpr double kSprintMonsterSpeed = 6;
constexpr double kSprintEndWait = 0.5;
constexpr double kDeathSprintTail = 2;
constexpr double kTicksPerSecond = 50;

constexpr int kUseItemMsg = 1008;
constexpr int kOfferZ = 12;
constexpr float kOfferSpacing = 100;
constexpr double kOfferSeconds = 3;
constexpr const char* kOfferIcons = "res/Image resources/Item buy interface/item/daojutubiao2/";
constexpr long long kDeathSprintItem = 1;
constexpr long long kDistanceSprintItem = 2;
constexpr long long kShieldItem = 5;
constexpr const char* kShield = "hudunxin";

engine::Vec2 screenCentre() { return {UICombatLayer::kScreenWidth / 2, UICombatLayer::kScreenHeight / 2}; }

// The laser's shot table.
BulletDataPtr laserData() {
  auto data = std::make_shared<BulletData>();
  data->id = 7;
  data->speed = 500;
  data->type = 7;
  return data;
}

// The owned run items with the rows that describe them, in the order of `itemList`.
struct OwnedRow {
  long long id = 0;
  const engine::Value* row = nullptr;
};

std::vector<OwnedRow> ownedOfType(long long type) {
  std::vector<OwnedRow> found;
  const engine::Value* record = DataManager.baseData();
  if (!record) return found;
  const engine::Value& list = engine::getField(*record, "itemList");
  if (!list.is_array()) return found;
  for (const auto& entry : list) {
    const long long id = engine::getInt(entry, "itemId");
    const engine::Value* row = buyItemManager.getJson(id);
    if (row && engine::getInt(*row, "type") == type) found.push_back({id, row});
  }
  return found;
}

// Sends 1008 for the item. An accepted use is taken from the player record in any case;
// `onAccepted` (after a reply with `result` 1) and `onRefused` (after any other reply) run on
// the controller only while it is still there.
void useItem(UICombatLayer& controller, long long id, std::function<void(UICombatLayer&)> onAccepted,
             std::function<void(UICombatLayer&)> onRefused = {}) {
  if (!netManager) return;
  std::weak_ptr<engine::Node> owner = controller.ptr();
  netManager->postMsg(kUseItemMsg, engine::Value{{"itemId", id}},
                      [owner, id, onAccepted, onRefused](const engine::Value& reply, int) {
                        const bool accepted = engine::getInt(reply, "result") == 1;
                        if (accepted) buyItemManager.useItem(id);
                        auto node = owner.lock();
                        if (!node) return;
                        auto& self = static_cast<UICombatLayer&>(*node);
                        if (accepted) {
                          if (onAccepted) onAccepted(self);
                        } else if (onRefused) {
                          onRefused(self);
                        }
                      });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Laser

void UICombatLayer::JIguangdiaodu() {
  if (jiguangdiaodu) stopAction(jiguangdiaodu);
  jiguangdiaodu = scheduleForever(this, [this] { BulletMoveforRole(); }, kBeamFollowSeconds);
}

void UICombatLayer::BulletMoveforRole() {
  Role* role = hero();
  if (!role || !bulletLayer) return;
  static constexpr float kOffsets[3] = {0, -kBeamSpacing, kBeamSpacing};
  const engine::Vec2 gun = role->getGunPos();
  auto& beams = bulletLayer->jiguangbulletList;
  for (size_t i = 0; i < beams.size() && i < 3; ++i) {
    beams[i]->setPosition(bulletLayer->convertToNodeSpace(gun + engine::Vec2(0, kOffsets[i])));
  }
}

void UICombatLayer::createJiGuangpao() {
  // Each laser keeps its own dimming layer and portrait, so a second laser fired before the
  // first one's show is over is not cut short by the first one's steps.
  auto dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
  Menban = dim;
  addChild(dim, kLaserDimZ);
  dim->runAction(engine::FadeTo::create(1, 123));
  auto portrait = engine::Sprite::create(kPortrait);
  portrait->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  portrait->setPosition(-350, kScreenHeight / 2);
  addChild(portrait, kPortraitZ);
  portrait->runAction(engine::MoveTo::create(0.2, engine::Vec2(250, kScreenHeight / 2)));

  std::weak_ptr<engine::Sprite> weakPortrait = portrait;
  std::weak_ptr<engine::LayerColor> weakDim = dim;
  auto fire = [this, weakPortrait] {
    Role* role = hero();
    if (!role) return;
    if (role->armatureQiangkou) role->armatureQiangkou->setVisible(false);
    if (role->armature) role->armature->getAnimation()->resume();
    if (bulletLayer) bulletLayer->createBullet(kHeroJGKind, laserData(), role->getGunPos(), engine::Vec2(0, 0), false);
    if (auto p = weakPortrait.lock()) {
      p->runAction(engine::Spawn::create(engine::ScaleTo::create(1.5, 1.5f), engine::FadeOut::create(0.4)));
    }
  };
  auto close = [this, weakPortrait, weakDim] {
    Role* role = hero();
    if (role && bulletLayer) {
      static constexpr float kOffsets[3] = {0, -kBeamSpacing, kBeamSpacing};
      const engine::Vec2 gun = role->getGunPos();
      const size_t beams = std::min<size_t>(bulletLayer->jiguangbulletList.size(), 3);
      for (size_t i = 0; i < beams; ++i) {
        auto closing = engine::Armature::create(kClosing);
        closing->setPosition(convertToNodeSpace(gun + engine::Vec2(0, kOffsets[i])));
        addChild(closing);
        closing->getAnimation()->setSpeedScale(0.5f);
        closing->getAnimation()->play("shousuo", 0);
        closing->runAction(engine::Sequence::create(engine::DelayTime::create(0.29), engine::RemoveSelf::create()));
      }
    }
    if (auto d = weakDim.lock()) d->runAction(engine::FadeTo::create(1.5, 0));
    if (auto p = weakPortrait.lock()) p->removeFromParent();
    // Only the flash comes back: whether the hero fires is not the laser's business (a boss
    // warning or a guide pause may have switched it off).
    if (role && role->armatureQiangkou) role->armatureQiangkou->setVisible(true);
  };
  auto finish = [this, weakDim] {
    auto d = weakDim.lock();
    if (!d || !d->getParent()) return;
    // A later laser owns the follow timer once it has its own dimming layer.
    if (Menban == d) {
      if (jiguangdiaodu) stopAction(jiguangdiaodu);
      jiguangdiaodu.reset();
      Menban.reset();
    }
    d->removeFromParent();
  };
  runAction(engine::Sequence::create(engine::DelayTime::create(1.2), engine::CallFunc::create(fire),
                                     engine::DelayTime::create(3.8), engine::CallFunc::create(close),
                                     engine::DelayTime::create(1), engine::CallFunc::create(finish)));
}

void UICombatLayer::JGCollisionForZiDan() {
  if (!bulletLayer || bulletLayer->jiguangbulletList.empty()) return;
  const auto beams = bulletLayer->jiguangbulletList;
  std::vector<std::vector<CollisionRect>> beamRects;
  for (const auto& beam : beams) beamRects.push_back(beam->getRects());
  for (const auto& bullet : std::vector(bulletLayer->monsterBulletList)) {
    const CollisionRect rect = bullet->getRect();
    for (const auto& rects : beamRects) {
      for (const CollisionRect& beamRect : rects) {
        if (!checkCollsion(rect, beamRect)) continue;
        bullet->setDead();
        Combo();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Sprints

void UICombatLayer::stopSprintMagnet() {
  if (chongcitexiaoCItie) stopAction(chongcitexiaoCItie);
  chongcitexiaoCItie.reset();
}

void UICombatLayer::sprintEffectsOff() {
  if (infiniteBg) infiniteBg->addV(0);
  add = kRunAdd;
  stopSprintMagnet();
  chongciend();
  Config.allMonsterSpeed = 1;
  if (Role* role = hero()) role->setRoleActionState(RoleActionState::SprintEnd);
}

void UICombatLayer::lastChongciStart(double scroll, double backdropExtra, double monsterSpeed) {
  chongciCiTie();
  if (Role* role = hero()) {
    role->isbullet = false;
    if (!role->armatureQiangkou) role->playQiangkouAni();
    if (role->armatureQiangkou) role->armatureQiangkou->setVisible(false);
    role->setSprintPreparePos();
    role->setRoleActionState(RoleActionState::SprintStart);
    role->setRoleActionState(RoleActionState::SprintHold);
  }
  if (combat && combat->skillBtn) combat->skillBtn->setEnabled(false);
  if (infiniteBg) infiniteBg->addV(backdropExtra);
  add *= scroll;
  Config.allMonsterSpeed = monsterSpeed;
}

void UICombatLayer::lastChongciEnd() {
  useChongciID = 0;
  sprintEffectsOff();
  scheduleOnce(this, [this] {
    clearBMList();
    if (Role* role = hero()) {
      role->isbullet = true;
      if (role->armatureQiangkou) role->armatureQiangkou->setVisible(true);
      role->setRoleActionState(RoleActionState::IdleAfterMove);
    }
    if (combat && combat->skillBtn) combat->skillBtn->setEnabled(true);
  }, kSprintEndWait);
}

void UICombatLayer::timeChongci(double seconds) {
  if (useChongciID != 0) return;
  useChongciID = 3;
  lastChongciStart(kSprintScroll, kSprintBackdrop, kSprintMonsterSpeed);
  timeChongciAct = scheduleOnce(this, [this] {
    timeChongciAct.reset();
    timeChongciEnd();
  }, seconds);
}

void UICombatLayer::timeChongciEnd() {
  if (useChongciID != 3) return;
  // An early end cancels the timer, so it cannot end a later timed sprint.
  if (timeChongciAct) stopAction(timeChongciAct);
  timeChongciAct.reset();
  lastChongciEnd();
}

void UICombatLayer::meterChongci(double metres, int /*unused*/) {
  if (useChongciID != 0) return;
  useChongciID = 2;
  lastChongciStart(kSprintScroll, kSprintBackdrop, kSprintMonsterSpeed);
  pra.meter = static_cast<double>(killmeter) + metres;
}

void UICombatLayer::meterChongciEnd() {
  if (useChongciID != 2) return;
  lastChongciEnd();
  pra.meter = 0;
}

void UICombatLayer::deadChongci(double seconds) {
  if (useChongciID != 0) return;
  useChongciID = 1;
  if (combat && combat->panel) combat->panel->setSwallowTouches(true);
  lastChongciStart(kSprintScroll, kSprintBackdrop, kSprintMonsterSpeed);
  pra.meter = static_cast<double>(killmeter) + seconds * kTicksPerSecond * add / runLenghtScale;
}

void UICombatLayer::deadChongciEnd() {
  if (useChongciID != 1) return;
  useChongciID = 0;
  pra.meter = 0;
  sprintEffectsOff();
  scheduleOnce(this, [this] {
    if (Role* role = hero()) role->setRoleActionState(RoleActionState::Dead);
  }, kSprintEndWait);
  scheduleOnce(this, [this] {
    if (combat && combat->skillBtn) combat->skillBtn->setEnabled(false);
    if (combat && combat->panel) combat->panel->setSwallowTouches(false);
    // The death path that the hero's second death starts opens the revive offer itself; it
    // is opened here only when that path has not run.
    if (isUpdateScheduled()) reviveFunc();
  }, kDeathSprintTail);
}

void UICombatLayer::meterEnd() {
  if (useChongciID == 1) {
    deadChongciEnd();
  } else if (useChongciID == 2) {
    meterChongciEnd();
  }
}

double UICombatLayer::guanqiaChongciCon() {
  if (!Config.Mode || !DataManager.guanqiachongci) return kStartWait;
  pra.guanqia = 8;
  scheduleOnce(this, [this] { portalIntro(); }, 2.7);
  return kStageSkipWait;
}

void UICombatLayer::portalIntro() {
  Role* role = hero();
  auto dim = GuanqiaChongci::addMengban();
  addChild(dim, -1);
  auto portal = GuanqiaChongci::addDonghua();
  portal->setPosition(screenCentre() + engine::Vec2(100, 0));
  addChild(portal);
  auto black = GuanqiaChongci::addMengban2();
  black->setVisible(false);
  addChild(black, 7);

  auto moveAll = [this](double seconds, float dx) {
    Role* r = hero();
    if (!r) return;
    r->runAction(engine::MoveBy::create(seconds, engine::Vec2(dx, 0)));
    if (r->petsFly()) {
      for (Pet* p : {r->pet.get(), r->pet2.get()}) p->runAction(engine::MoveBy::create(seconds, engine::Vec2(dx, 0)));
    }
  };
  moveAll(1, 400);
  if (!role) return;

  auto step = [](auto fn) { return engine::CallFunc::create(std::function<void()>(fn)); };
  std::weak_ptr<engine::Node> weakDim = dim, weakPortal = portal, weakBlack = black;
  runAction(engine::Sequence::create(std::vector<engine::ActionPtr>{
      engine::DelayTime::create(0.7), step([this] {
        if (Role* r = hero()) r->fadeout(0.3);
      }),
      engine::DelayTime::create(0.8), step([this, moveAll, weakDim, weakPortal, weakBlack] {
        if (auto d = weakDim.lock()) d->runAction(engine::FadeOut::create(1));
        if (auto p = weakPortal.lock()) p->runAction(engine::FadeOut::create(0.1));
        if (auto b = weakBlack.lock()) b->setVisible(true);
        moveAll(0.1, -400);
        if (Role* r = hero()) r->fadeIn(0.1);
      }),
      engine::DelayTime::create(0.1), step([this] {
        if (pra.guanqia == 0) return;
        auto& director = engine::Director::instance();
        score += director.randomInt(9000, 10000);
        count += director.randomInt(200, 300);
      }),
      engine::DelayTime::create(0.4), step([moveAll, weakBlack] {
        if (auto b = weakBlack.lock()) b->runAction(engine::FadeOut::create(0.3));
        moveAll(1, 150);
      }),
      engine::DelayTime::create(2), step([weakDim, weakPortal, weakBlack] {
        for (const auto& weak : {weakDim, weakPortal, weakBlack}) {
          if (auto node = weak.lock()) node->setVisible(false);
        }
      }),
  }));
}

void UICombatLayer::guanqiaChongci(int target, int /*speed*/) {
  if (useChongciID != 0) return;
  useChongciID = 4;
  lastChongciStart(kStageSkipScroll, kSprintBackdrop, kSprintMonsterSpeed);
  pra.guanqia = target;
}

void UICombatLayer::guanqiaChongciEnd() {
  pra.guanqia = 0;
  if (useChongciID != 4) return;
  lastChongciEnd();
  scheduleOnce(this, [this] { additem(); }, kSprintEndWait);
}

// ---------------------------------------------------------------------------------------------
// Run items

void UICombatLayer::clearOffers() {
  for (const auto& button : countble) button->removeFromParent();
  countble.clear();
}

void UICombatLayer::putOfferButton(const engine::Value& row, int index, int total, std::function<void()> onTap,
                                   std::function<void()> onLapse) {
  const std::string icon = std::string(kOfferIcons) + engine::getString(row, "iconname");
  auto button = engine::Button::create(icon);
  const float x = kScreenWidth / 2 - kOfferSpacing * static_cast<float>(total) / 2 - kOfferSpacing / 2 +
                  kOfferSpacing * static_cast<float>(index);
  button->setPosition(x, kScreenHeight / 2);
  addChild(button, kOfferZ);
  std::weak_ptr<engine::Node> weakButton = button;
  button->addTouchEventListener([this, weakButton, onTap](engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    auto self = weakButton.lock();
    if (!self || !self->getParent()) return;
    clearOffers();
    onTap();
  });

  auto grey = engine::Sprite::create(icon);
  grey->setColor(engine::Color3B(169, 169, 169));
  auto countdown = engine::ProgressTimer::create(grey);
  countdown->setType(engine::ProgressTimer::Type::RADIAL);
  countdown->setPercentage(0);
  countdown->setPosition(43, 48);
  button->addChild(countdown, kOfferZ);
  countdown->runAction(engine::Sequence::create(
      engine::ProgressTo::create(kOfferSeconds, 100), engine::CallFunc::create([this, weakButton, onLapse] {
        auto self = weakButton.lock();
        if (!self || !self->getParent()) return;
        clearOffers();
        if (onLapse) onLapse();
      })));
  countble.push_back(button);
}

int UICombatLayer::additem() {
  const std::vector<OwnedRow> sprints = ownedOfType(kDistanceSprintItem);
  const int total = static_cast<int>(sprints.size());
  for (const OwnedRow& item : sprints) {
    const long long id = item.id;
    const double metres = engine::getNumber(*item.row, "data");
    putOfferButton(*item.row, static_cast<int>(countble.size()) + 1, total, [this, id, metres] {
      useItem(*this, id, [metres](UICombatLayer& self) { self.meterChongci(metres); });
    }, {});
  }

  const std::vector<OwnedRow> shields = ownedOfType(kShieldItem);
  if (!shields.empty()) {
    const long long id = shields.back().id;
    const int hits = static_cast<int>(engine::getNumber(*shields.back().row, "data"));
    useItem(*this, id, [hits](UICombatLayer& self) {
      Role* role = self.hero();
      if (!role) return;
      self.pra.count = hits;
      if (self.armHudun) self.armHudun->removeFromParent();
      auto shield = engine::Armature::create(kShield);
      shield->getAnimation()->play(kShield, 1);
      role->addChild(shield);
      self.armHudun = shield;
      role->Hundun = true;
    });
  }
  return 1;
}

void UICombatLayer::deathSprintOffer() {
  const std::vector<OwnedRow> items = ownedOfType(kDeathSprintItem);
  if (siwangchongci != 0 || items.empty()) {
    reviveFunc();
    return;
  }
  const long long id = items.back().id;
  const double seconds = engine::getNumber(*items.back().row, "data");
  auto accepted = [seconds](UICombatLayer& self) {
    self.resumeField();
    self.siwangchongci = 1;
    Role* role = self.hero();
    if (!role) return;
    role->setVisible(true);
    role->setRoleActionState(RoleActionState::IdleAfterMove);
    role->addRoleTouch();
    role->setRolePosition(engine::Vec2(100, kScreenHeight / 2));
    if (Config.isPet && self.pet && self.pet2) {
      const float gunX = role->getGunPos().x;
      self.pet->setVisible(true);
      self.pet2->setVisible(true);
      self.pet->setPosition(gunX, kScreenHeight / 2 + 90);
      self.pet2->setPosition(gunX, kScreenHeight / 2 - 90);
    }
    self.deadChongci(seconds);
  };
  putOfferButton(*items.back().row, static_cast<int>(countble.size()) + 1, 1, [this, id, accepted] {
    useItem(*this, id, accepted, [](UICombatLayer& self) { self.reviveFunc(); });
  }, [this] { reviveFunc(); });
}

}  // namespace kx
