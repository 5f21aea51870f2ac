/*
 * Runs the countdown and the paid revive of one window on two repeating timers. The one-second
 * timer counts towards handOver(), while a tap goes through reduceZuanshi and the server's reply
 * to Rolefuhuo, which restores the battle and puts on the bubble. The fast timer tests that bubble
 * against bullets and monsters. requestOut_ and handedOver_ keep the two outcomes apart: the count
 * pauses while a request is out, and no reply is acted on after the handover.
 */
#include "app/results/Revive.h"

#include <algorithm>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Bullet.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Pet.h"
#include "app/datas/objects/Role.h"
#include "app/results/SettleShared.h"
#include "app/tools/CollisionRect.h"
#include "engine/anim/Armature.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr double kToastFadeSeconds = 1.5;
constexpr float kToastHeight = 0.8f;
constexpr int kToastZ = 50;
constexpr int kAccepted = 1;

}  // namespace

long long ReviveOffer::costFor(int revivesLeft) {
  switch (revivesLeft) {
    case 3: return 20;
    case 2: return 40;
    default: return 60;
  }
}

void ReviveOffer::buildOffer(const char* layout) {
  addCsbFile(layout);
  reviveBtn = getComponent<engine::Button>("Button_fuhuo", "Button", "208");
  countLabel = getComponent<engine::TextAtlas>("AtlasLabel_daojishi", "TextAtlas", "203");
  revivesLabel = getComponent<engine::TextAtlas>("AtlasLabel_cishu", "TextAtlas", "205");
  costLabel = getComponent<engine::TextAtlas>("AtlasLabel_zuanshi", "TextAtlas", "207");
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
  if (countLabel) countLabel->setString("0");
  UpdateFuhuo();
  UpdateDiamond(costFor(fuhuo));
  onTouchEnd(reviveBtn, [this] { onReviveTap(); });
  scheduleForever(this, [this] { UpdateDaojishi(); }, kCountSeconds);
  scheduleForever(this, [this] { collision(); }, kBubbleTestSeconds);
}

// Null when the parent is gone or is not a UICombatLayer, so callers check it. The raw pointer
// keeps nothing alive and should not be stored.
UICombatLayer* ReviveOffer::controller() const { return dynamic_cast<UICombatLayer*>(parent.lock().get()); }

void ReviveOffer::UpdateDaojishi() {
  // The count waits while the server is asked: a revive paid for must not come after the end.
  if (requestOut_) return;
  // Rolefuhuo clears daojishibool, so after a revive the count rests at 0 and starts from the
  // beginning once the flag is set again.
  if (!daojishibool) {
    Daojishi = 0;
    if (countLabel) countLabel->setString("0");
    return;
  }
  ++Daojishi;
  if (countLabel) countLabel->setString(std::to_string(Daojishi));
  // The ticks show 1, 2, 3 and 4, and the fourth hands the run over. The flag is set before the
  // call, so whatever handOver() triggers already finds taps refused.
  if (Daojishi == kCountEnd && !handedOver_) {
    handedOver_ = true;
    handOver();
  }
}

void ReviveOffer::UpdateFuhuo() {
  if (revivesLabel) revivesLabel->setString(std::to_string(fuhuo));
}

void ReviveOffer::UpdateDiamond(long long cost) {
  if (costLabel) costLabel->setString(std::to_string(cost));
}

void ReviveOffer::onReviveTap() {
  // One request at a time, and none once the run has been handed over.
  if (requestOut_ || handedOver_ || fuhuo <= 0) return;
  onTapExtra();
  NeedZuanshi = costFor(fuhuo);
  reduceZuanshi();
}

void ReviveOffer::reduceZuanshi() {
  // Set before posting, so the handler's reset comes after it even if the answer were delivered at
  // once.
  requestOut_ = true;
  std::weak_ptr<engine::Node> self = weak_from_this();
  netManager->postMsg(kReviveMsg, engine::Value(), [self](const engine::Value& reply, int) {
    // The battle may have ended meanwhile: then the answer finds nothing to touch.
    auto offer = std::static_pointer_cast<ReviveOffer>(self.lock());
    if (!offer) return;
    offer->requestOut_ = false;
    if (offer->handedOver_ || !offer->controller()) return;
    offer->onReviveReply(reply);
  });
}

void ReviveOffer::onReviveReply(const engine::Value& reply) {
  if (engine::getInt(reply, "result") != kAccepted) {
    tishiKuang(kNoDiamonds);
    return;
  }
  // Read before Rolefuhuo lowers fuhuo, since the fallback would otherwise give the price of the
  // following revive.
  const long long cost = NeedZuanshi.value_or(costFor(fuhuo));
  onSuccessExtra();
  Rolefuhuo();
  // With 20 just paid the label moves to 40, which is what costFor gives for the two revives left.
  UpdateDiamond(cost + 20);
  if (engine::Value* base = DataManager.baseData()) {
    (*base)["diamond"] = std::max<long long>(0, engine::getInt(*base, "diamond") - cost);
  }
}

void ReviveOffer::Rolefuhuo() {
  UICombatLayer* battle = controller();
  Role* hero = battle ? battle->hero() : nullptr;
  daojishibool = false;
  setVisible(false);
  if (!battle || !hero) return;
  hero->setRoleActionState(RoleActionState::IdleAfterMove);
  hero->addRoleTouch();
  hero->hp = hero->maxHp;
  battle->updateRoleHp(hero->hp, hero->maxHp);
  if (battle->bulletLayer) battle->bulletLayer->startSchedule();
  if (battle->monsterLayer) battle->monsterLayer->startSchedule();
  battle->mapAction();
  const engine::Vec2 centre = engine::Director::instance().getCenter();
  hero->setPosition(kHeroX, centre.y);
  if (Config.isPet) {
    // The pets take the x of the hero's gun, read after the hero has been moved. With the centre
    // at y 320 they stand at 410 and 230.
    const float gunX = hero->getGunPos().x;
    if (battle->pet) {
      battle->pet->setVisible(true);
      battle->pet->setPosition(gunX, centre.y + kPetOffsetY);
    }
    if (battle->pet2) {
      battle->pet2->setVisible(true);
      battle->pet2->setPosition(gunX, centre.y - kPetOffsetY);
    }
  }
  hero->setVisible(true);
  addHudun();
  --fuhuo;
  UpdateFuhuo();
}

void ReviveOffer::addHudun() {
  UICombatLayer* battle = controller();
  Role* hero = battle ? battle->hero() : nullptr;
  if (!hero) return;
  // A bubble still up is taken off first, so the hero carries one at most.
  if (armature) armature->removeFromParent();
  armature = engine::Armature::create(kBubble);
  if (armature->hasData()) armature->getAnimation()->play(kBubble, 1);
  hero->addChild(armature);
  hero->Hundun = true;
  std::weak_ptr<engine::Node> heroRef = hero->ptr();
  std::weak_ptr<engine::Armature> bubble = armature;
  scheduleOnce(
      this,
      [this, heroRef, bubble] {
        auto shown = bubble.lock();
        // The timer of an earlier bubble finds another armature here and leaves, so it neither
        // cuts the newer bubble short nor clears Hundun early.
        if (!shown || shown != armature) return;
        shown->removeFromParent();
        armature.reset();
        if (auto role = std::dynamic_pointer_cast<Role>(heroRef.lock())) role->Hundun = false;
      },
      kBubbleSeconds);
}

void ReviveOffer::collision() {
  if (!armature) return;
  UICombatLayer* battle = controller();
  Role* hero = battle ? battle->hero() : nullptr;
  if (!hero) return;
  const engine::Rect box = armature->getBoundingBox();
  const engine::Vec2 at = hero->getWorldPosition();
  // The box is 15 smaller than the armature each way but not below zero: 200 by 180 is tested as
  // 185 by 165.
  const CollisionRect test{at.x, at.y, std::max(0.0f, box.size.width - kBubbleInset),
                           std::max(0.0f, box.size.height - kBubbleInset)};
  if (battle->bulletLayer) {
    // A copy is walked, here and for the monsters, so the layer's own list may change while hits
    // are dealt.
    const auto bullets = battle->bulletLayer->monsterBulletList;
    for (const auto& bullet : bullets) {
      if (bullet && checkCollsion(bullet->getRect(), test)) bullet->setDead();
    }
  }
  if (battle->monsterLayer) {
    const auto monsters = battle->monsterLayer->monsterList;
    for (const auto& monster : monsters) {
      if (!monster || monster->isBoss) continue;
      for (const CollisionRect& rect : monster->getRects()) {
        if (!checkCollsion(rect, test)) continue;
        bubbleHitsMonster(*monster);
        // One overlapping rectangle is enough; without the break a monster with several could be
        // hit repeatedly in one pass.
        break;
      }
    }
  }
}

void ReviveOffer::tishiKuang(const std::string& text) {
  const engine::Size size = engine::Director::instance().getVisibleSize();
  auto toast = fadingToast(*this, {size.width / 2, size.height * kToastHeight}, text, kToastFadeSeconds);
  toast->setLocalZOrder(kToastZ);
  tishiTab.push_back(toast);
}

// --- endless ---

void Revive::onTapExtra() {
  UICombatLayer* battle = controller();
  Role* hero = battle ? battle->hero() : nullptr;
  if (hero && battle->combat && !battle->combat->isPlay) hero->isbullet = true;
}

void Revive::onSuccessExtra() {
  UICombatLayer* battle = controller();
  if (battle && battle->combat && battle->combat->skillBtn) battle->combat->skillBtn->setEnabled(true);
}

void Revive::bubbleHitsMonster(Monster& monster) {
  // The damage equals the monster's current HP. A drop is made when the hit reports a position, 50
  // to its right: x 300 gives 350.
  const HurtResult hit = monster.setHurtHp(monster.getCurrentHp());
  UICombatLayer* battle = controller();
  if (hit.position && battle) {
    battle->createdaoju2(&monster, {hit.position->x + kDropOffsetX, hit.position->y});
  }
}

void Revive::handOver() {
  if (UICombatLayer* battle = controller()) battle->Settle();
}

}  // namespace kx
