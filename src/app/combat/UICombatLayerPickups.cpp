// The run controller's pickups: crystals, medals and gold coins and their magnets, the drops of
// killed monsters, the power-up items and the shield bubble, and the battle's guide pause.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/DropCoin.h"
#include "app/combat/DropItem.h"
#include "app/combat/InfiniteBG.h"
#include "app/combat/ItemAbout.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/objects/Bullet.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Role.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/tools/Common.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CatmullRomTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/Armature.h"
#include "engine/anim/MotionStreak.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Director.h"
#include "engine/ui/Panel.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

// A distance per call, not per second: how fast an object closes in depends on how often the pull
// runs.
constexpr float kPullStep = 25;
// Replaces the normal step during the item magnet, and only for coins that share the hero's exact
// x or y.
constexpr float kMagnetAlignedStep = 30;
constexpr double kNearReach = 150;
constexpr double kRewardReach = 300;
constexpr double kRewardSprintReach = 500;
constexpr double kMagnetReach = 500;
constexpr double kBossDeathReach = 1000;
constexpr float kCullX = -20;
constexpr float kPathEndX = -50;
constexpr double kPathSpeed = 600;
constexpr float kCoinMargin = 20;
// Both the interval of the magnet timers and the amount citiexiaoguo adds to its clock per tick,
// so the two have to stay the same value.
constexpr double kMagnetSeconds = 0.01;
// Seconds a new coin flies before it joins Coinlist; until then the hero can neither attract nor
// collect it.
constexpr double kJoinCoinlist = 0.5;
constexpr int kBlinkFrame = 320;
// Counted in calls of DaoJuMovingTrack, like kBlinkFrame: an item that nobody attracts blinks for
// its last 180 calls and is then removed.
constexpr int kExpireFrame = 500;
constexpr float kItemDrift = 5;
constexpr int kItemAboutZ = 30;
constexpr double kFlagClearSeconds = 3;
constexpr double kSprintItemSeconds = 2;

// A step with no entry counts as not done. The lookup uses find so that asking does not insert an
// entry.
bool guideStepDone(int step) {
  auto it = Config.guide.guideData.find(step);
  return it != Config.guide.guideData.end() && it->second.isGuide;
}

// CollisionRect is filled with the centre and the full size, not a corner: a box from x 10 to 30
// becomes x 20, width 20.
CollisionRect boxOf(const engine::Node& node) {
  const engine::Rect box = node.getBoundingBox();
  return {box.getMidX(), box.getMidY(), box.size.width, box.size.height};
}

// A field that may hold a number or a text, as text.
std::string fieldText(const engine::Value& row, const char* key) {
  // A missing key, or a value that is neither text nor number, gives an empty text. Fractions are
  // cut off, so 2.7 becomes "2".
  auto it = row.find(key);
  if (it == row.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  if (it->is_number()) return std::to_string(static_cast<long long>(it->get<double>()));
  return "";
}

int toCount(const std::string& text) {
  // Reads the leading whole number and ignores what follows: "12 x" gives 12. Empty text, text
  // without a leading number and numbers too large for int give 0, and negatives are raised to 0,
  // so the result can serve directly as a loop bound.
  int value = 0;
  const char* end = text.data() + text.size();
  const char* begin = text.data();
  while (begin != end && *begin == ' ') ++begin;
  // from_chars does not skip blanks itself, hence the loop above.
  if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
  return std::max(value, 0);
}

// The entry must not be a reference into the same list, because std::remove shifts elements while
// it is still comparing against it. The callers here pass pointers from a copy of the list. An
// entry that is not in the list changes nothing.
template <class List>
void eraseFrom(List& list, const typename List::value_type& entry) {
  list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}

// Removes the nodes tagged `id` from the list and from the screen.
void removeTagged(std::vector<std::shared_ptr<engine::Node>>& list, int id) {
  // Goes through the whole list, since more than one node may carry the same tag. The iterator
  // advances only when nothing was erased, because erase already returns the next one.
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->getTag() == id) {
      (*it)->removeFromParent();
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Magnets

void UICombatLayer::pullTowardsHero(engine::Node& node, float alignedStep) {
  Role* role = hero();
  if (!role) return;
  const engine::Vec2 target = role->getPosition();
  const engine::Vec2 from = node.getPosition();
  const float dx = target.x - from.x;
  const float dy = target.y - from.y;
  // An object on the hero has no direction to go and stays.
  if (dx == 0 && dy == 0) return;
  // On a shared axis the whole step goes along the other one, and copysign gives it the direction
  // of the hero.
  if (dy == 0) {
    node.setPositionX(from.x + std::copysign(alignedStep, dx));
  } else if (dx == 0) {
    node.setPositionY(from.y + std::copysign(alignedStep, dy));
  } else {
    // Scales the direction to a length of kPullStep. With the hero 300 right and 400 up, d is 500
    // and the object moves 15 right and 20 up.
    const float d = std::hypot(dx, dy);
    node.setPosition(from.x + kPullStep * dx / d, from.y + kPullStep * dy / d);
  }
}

void UICombatLayer::pullCoins(double reach, float alignedStep) {
  Role* role = hero();
  if (!role) return;
  // Walks a copy, so the loop does not depend on Coinlist staying unchanged.
  for (const auto& coin : std::vector(Coinlist)) {
    // The citie mark latches: once a coin has been caught, distance no longer matters and it is
    // pulled on every later call, also by CoinForRole.
    if (!coin->citie && coin->getPosition().distance(role->getPosition()) > reach) continue;
    coin->citie = true;
    // The coin's flight path sets its position too, so it has to stop or it would undo the pull.
    coin->stopAllActions();
    pullTowardsHero(*coin, alignedStep);
  }
}

void UICombatLayer::CoinForRole() {
  Role* role = hero();
  if (!role) return;
  std::vector<CollisionRect> rects = role->getRects();
  for (CollisionRect& rect : rects) {
    // The boxes are centred, so the margin widens the hero's reach by 10 on each side.
    rect.width += kCoinMargin;
    rect.height += kCoinMargin;
  }
  for (const auto& coin : std::vector(Coinlist)) {
    if (coin->citie || coin->getPosition().distance(role->getPosition()) <= kNearReach) {
      coin->citie = true;
      coin->stopAllActions();
      pullTowardsHero(*coin, kPullStep);
      // The coin's own path was just cancelled, so it gets a fresh move to the left edge. If later
      // calls stop pulling it, it still leaves the screen instead of hanging in place.
      xunzhangMove(*coin);
    }
    // Flight paths end at kPathEndX, beyond this limit, so a missed coin passes it and is dropped
    // without any score.
    if (coin->getPositionX() <= kCullX) {
      dropCoin(coin);
      continue;
    }
    const CollisionRect box = boxOf(*coin);
    const bool touched =
        std::any_of(rects.begin(), rects.end(), [&](const CollisionRect& rect) { return checkCollsion(rect, box); });
    if (!touched) continue;
    // The copied list still holds the coin, so biaoji can be read after it has left the lists and
    // the screen.
    dropCoin(coin);
    if (coin->biaoji == DropCoin::kMedal) {
      count += 1;
    } else {
      // Purple crystals give 7 points and other crystals 3; medals raise count instead of score.
      score += coin->biaoji == DropCoin::kPurpleCrystal ? 7 : 3;
      if (Config.Mode && !Config.isOpenGuide) {
        Config.ShuijingTab.push_back(coin->biaoji);
        GetShuiJingNum();
      }
    }
    combat->updateScore(score);
    combat->updateStar(count);
  }
}

void UICombatLayer::removeCoinCompanions(int id) {
  // Particles and streaks are separate nodes tied to their coin by the tag alone, which equals the
  // coin's indexid.
  removeTagged(LiziList, id);
  removeTagged(streaklist, id);
}

void UICombatLayer::dropCoin(const std::shared_ptr<DropCoin>& coin) {
  removeCoinCompanions(coin->indexid);
  // A coin is in shuijingMoveTab from its creation but in Coinlist only after kJoinCoinlist, so
  // both are cleared; a missing entry does no harm.
  eraseFrom(shuijingMoveTab, coin);
  eraseFrom(Coinlist, coin);
  coin->removeFromParent();
}

void UICombatLayer::xunzhangMove() {
  for (const auto& coin : std::vector(Coinlist)) xunzhangMove(*coin);
}

void UICombatLayer::xunzhangMove(DropCoin& object) {
  const engine::Vec2 at = object.getPosition();
  // The duration follows from the distance, so the speed is the same wherever the coin starts:
  // from x 550 it has 600 to go and takes 1 second.
  object.runAction(engine::MoveTo::create((at.x - kPathEndX) / kPathSpeed, engine::Vec2(kPathEndX, at.y)));
}

void UICombatLayer::RoleCollisionCoin() {
  StageMapLayer* map = currentMap();
  Role* role = hero();
  if (!map || map->isCombatMap || !role) return;
  for (const CollisionRect& heroRect : role->getRects()) {
    // The index moves on only for entries that stay. After a pickup it is kept, which relies on
    // removePlaceholder taking entry i out of renTab so that the next one slides into its place.
    for (size_t i = 0; i < map->renTab.size();) {
      MapPlaceholder& entry = map->renTab[i];
      if (entry.kind() != kMapNodeGold) {
        ++i;
        continue;
      }
      // Map nodes sit inside the map, so their own position is not a screen position; the hero's
      // box has to be compared with the world position.
      const engine::Vec2 centre = entry.node->getWorldPosition();
      const engine::Rect box = entry.node->getBoundingBox();
      const CollisionRect coin{centre.x, centre.y, box.size.width + kCoinMargin, box.size.height + kCoinMargin};
      // Gold still beyond the right edge cannot be collected, even if the boxes touch.
      if (centre.x > kScreenWidth || !checkCollsion(coin, heroRect)) {
        ++i;
        continue;
      }
      MusicManager.setEffect(1, Config.MusicType.Effectjinbishiqu);
      role->playGoldAni();
      score += 10;
      combat->updateScore(score);
      // This type of gold gives a medal on top of the 10 points.
      if (entry.typeCoin == "5") {
        count += 1;
        combat->updateStar(count);
      }
      map->removePlaceholder(i);
    }
  }
}

void UICombatLayer::citiexiaoguo3() {
  StageMapLayer* map = currentMap();
  Role* role = hero();
  if (!map || map->isCombatMap || !role) return;
  // While a sprint is running the reach grows from 300 to 500.
  const double reach = useChongciID != 0 ? kRewardSprintReach : kRewardReach;
  const engine::Vec2 target = role->getPosition();
  for (const MapPlaceholder& entry : map->renTab) {
    const engine::Vec2 world = entry.node->getWorldPosition();
    // There is no latch here as there is for coins: the distance is tested afresh on each call, so
    // an entry that gets out of reach is no longer pulled.
    if (world.x > kScreenWidth || world.distance(target) > reach) continue;
    const float dx = target.x - world.x;
    const float dy = target.y - world.y;
    if (dx == 0 && dy == 0) continue;
    const float d = std::hypot(dx, dy);
    // The direction comes from world positions but is added to the local one, which holds as long
    // as the parents are neither scaled nor rotated.
    entry.node->setPosition(entry.node->getPositionX() + kPullStep * dx / d,
                            entry.node->getPositionY() + kPullStep * dy / d);
  }
}

// A single pull is enough: it sets citie on the coins within reach, and CoinForRole then keeps
// drawing them in from beyond its own 150.
void UICombatLayer::BossDeadCiTie() { pullCoins(kBossDeathReach, kPullStep); }

void UICombatLayer::chongciCiTie() {
  // Stops the previous timer first; two running at once would pull each coin twice per interval.
  if (chongcitexiaoCItie) stopAction(chongcitexiaoCItie);
  chongcitexiaoCItie = scheduleForever(this, [this] { pullCoins(kMagnetReach, kPullStep); }, kMagnetSeconds);
}

void UICombatLayer::citiexiaoguo(double seconds) {
  // A new pickup restarts the clock and replaces the running timer, so durations do not add up.
  citieElapsed = 0;
  if (Coinmove) stopAction(Coinmove);
  Coinmove = scheduleForever(this, [this, seconds] {
    // While the hero is not alive the clock stands still. The item loop below uses role without a
    // null test and relies on this early return.
    if (!heroAlive()) return;
    citieElapsed += kMagnetSeconds;
    // The small tolerance keeps a whole number of ticks from missing the end by rounding.
    if (citieElapsed >= seconds - 1e-9 && Coinlist.empty()) {
      if (Coinmove) stopAction(Coinmove);
      Coinmove.reset();
      CiTieState = false;
      if (citie) citie->setVisible(false);
      return;
    }
    pullCoins(kMagnetReach, kMagnetAlignedStep);
    Role* role = hero();
    // Power-ups are drawn in as well, with the same latch as the coins.
    for (const auto& item : std::vector(Daoju)) {
      if (!item->citie && item->getPosition().distance(role->getPosition()) > kMagnetReach) continue;
      item->citie = true;
      item->stopAllActions();
      pullTowardsHero(*item, kPullStep);
    }
  }, kMagnetSeconds);
}

// ---------------------------------------------------------------------------------------------
// Power-up items on screen

bool& UICombatLayer::dropFlag(int itemId) {
  // Maps an item id to the flag that blocks further drops of that kind. The caller gets a
  // reference and may write through it.
  switch (itemId) {
    case 1: return DaoJuChongXiState;
    case 2: return HuiXueState;
    case 3: return JiaQiangBullet;
    case 4: return JNCDstate;
    case 5: return CiTieState;
    case 6: return BaoHuzhaoState;
    // Unknown ids share a scratch flag that is reset on each request, so they read as false and a
    // write to it does not last.
    default: scratchFlag_ = false; return scratchFlag_;
  }
}

void UICombatLayer::removeItem(const std::shared_ptr<DropItem>& item) {
  removeTagged(Daolulizi, item->indexid);
  removeTagged(QipaoList, item->indexid);
  eraseFrom(Daoju, item);
  item->removeFromParent();
}

void UICombatLayer::itemBlink(DropItem& item, int times) {
  // Each round lasts one second and starts the next with 5 more blinks: 6, 11, 16 and so on. The
  // chain has no end of its own; stopAllActions on the item breaks it. The bare reference works
  // because the action belongs to the item it captures.
  item.runAction(engine::Sequence::create(
      {engine::Blink::create(1, static_cast<unsigned>(times)),
       engine::CallFunc::create([this, &item, times] { itemBlink(item, times + 5); })}));
}

void UICombatLayer::DaoJuMovingTrack() {
  Role* role = hero();
  if (!role) return;
  for (const auto& item : std::vector(Daoju)) {
    // The particles are not children of the item, so their position is copied over on each call.
    for (const auto& effect : Daolulizi) {
      if (effect->getTag() == item->indexid) effect->setPosition(item->getPosition());
    }
    if (item->citie || item->getPosition().distance(role->getPosition()) < kNearReach) {
      item->citie = true;
      item->stopAllActions();
      pullTowardsHero(*item, kPullStep);
    }
    // Set again on each call, so a timer from an earlier pickup cannot free the kind while an item
    // of it is still on screen.
    dropFlag(item->id) = true;
    item->time += 1;

    const engine::Vec2 at = item->getPosition();
    // Each edge turns the item only if it is heading outwards. At the top with ty 5 it becomes -5,
    // and on the next call, still past the edge, it is left alone instead of flipping back.
    if (at.y >= kScreenHeight && item->ty >= 0) item->ty = -item->ty;
    if (at.x <= 0 && item->tx <= 0) item->tx = -item->tx;
    if (at.y <= 0 && item->ty <= 0) item->ty = -item->ty;
    if (at.x >= kScreenWidth && item->tx >= 0) item->tx = -item->tx;
    item->setPosition(at.x + item->tx, at.y + item->ty);

    // Testing for equality works because time rises by exactly one per call, so each of the two
    // events happens once.
    if (item->time == kBlinkFrame) itemBlink(*item, 6);
    if (item->time == kExpireFrame) {
      item->stopAllActions();
      // Frees the kind again, so that monsters can drop it once more.
      dropFlag(item->id) = false;
      removeItem(item);
      item->isVisible1 = false;
    }
  }
}

void UICombatLayer::DaojuForRole() {
  Role* role = hero();
  if (!role || Daoju.empty()) return;
  for (const CollisionRect& rect : role->getRects()) {
    // Copied anew for each hero box: an item taken by one box is gone from Daoju before the next
    // is tested, so its effect is applied once.
    for (const auto& item : std::vector(Daoju)) {
      if (!item->isVisible1) {
        eraseFrom(Daoju, item);
        item->removeFromParent();
        continue;
      }
      if (!checkCollsion(boxOf(*item), rect)) continue;
      // Ends the blinking and any other action before the item leaves the screen.
      item->stopAllActions();
      removeTagged(Daolulizi, item->indexid);
      removeTagged(QipaoList, item->indexid);
      eraseFrom(Daoju, item);
      applyItem(item->id);
      item->removeFromParent();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Item effects

void UICombatLayer::applyItem(int id) {
  Role* role = hero();
  if (!role) return;
  // Pickups are counted only while Config.Mode is off. The id indexes a table of six, so this may
  // be called only from the cases 1 to 6 below.
  auto countPickup = [this, id] {
    if (Config.Mode) return;
    int* counters[6] = {&chhongci1, &Huixue1, &Zidan1, &lengque, &citie1, &baohuzhao1};
    ++*counters[id - 1];
    DanJuShiquDaoju();
  };
  // The flag must be a member of this layer, because the timer writes to it long after this
  // function has returned. The returned handle lets a caller cancel the reset.
  auto clearLater = [this](bool& flag, double seconds) {
    return scheduleOnce(this, [&flag] { flag = false; }, seconds);
  };
  switch (id) {
    case 1:
      // The sprint starts only if bulletstate is set; otherwise the item is used up without
      // effect. The drop flag is cleared either way.
      if (bulletstate) {
        countPickup();
        timeChongci(kSprintItemSeconds);
        DaoJuChongXiState = false;
        EatDaoJu();
      } else {
        DaoJuChongXiState = false;
      }
      break;
    case 2:
      countPickup();
      HuiXueState = true;
      // Heals a fifth of the maximum without exceeding it: at 90 of 100, adding 20 gives 110,
      // which is cut to 100.
      role->hp = std::min(role->hp + 0.2 * role->maxHp, role->maxHp);
      combat->updateHp(role->hp, role->maxHp);
      // Until the flag clears, createdaoju2 does not drop this kind again.
      clearLater(HuiXueState, kFlagClearSeconds);
      break;
    case 3:
      countPickup();
      // The level is capped at 3. A pickup at level 3 makes it 4 for a moment, cancels the pending
      // flag reset and sets it back to 3.
      ++xkq_bulletState;
      if (xkq_bulletState > 3) {
        if (addPower) stopAction(addPower);
        xkq_bulletState = 3;
      }
      // The top level is temporary and falls back to 2 after DaoJuTime; levels 1 and 2 get no such
      // timer here.
      if (xkq_bulletState == 3) scheduleOnce(this, [this] { xkq_bulletState = 2; }, DaoJuTime);
      addPower = clearLater(JiaQiangBullet, DaoJuTime);
      break;
    case 4:
      countPickup();
      JNCDstate = true;
      combat->JNcd();
      clearLater(JNCDstate, kFlagClearSeconds);
      break;
    case 5:
      countPickup();
      CiTieState = true;
      if (citie) {
        citie->setVisible(true);
        citie->getAnimation()->play("Animation1", 1);
      }
      citiexiaoguo(DaoJuTime);
      break;
    case 6:
      countPickup();
      BaoHuzhaoState = true;
      // Counts overlapping shields. Each pickup starts its own timer that takes one off, and the
      // bubble goes at zero: with 10 seconds each, pickups at 0 and 5 leave one at 10 and none at
      // 15.
      ++xkq_hudunState;
      if (!xkq_Hudun) {
        xkq_Hudun = kx::xkq_Hudun::create();
        addChild(xkq_Hudun);
      }
      xkq_Hudun->addHundun(role, xkq_hudunState);
      scheduleOnce(this, [this] {
        xkq_hudunState = std::max(0, xkq_hudunState - 1);
        if (xkq_hudunState == 0 && xkq_Hudun) {
          xkq_Hudun->addHudunVisible();
          xkq_Hudun->removeFromParent();
          xkq_Hudun.reset();
        }
        BaoHuzhaoState = false;
      }, DaoJuTime);
      break;
    default: break;
  }
}

void UICombatLayer::BaoHunDun() {
  Role* role = hero();
  if (!xkq_Hudun || !role) return;
  const std::optional<engine::Rect> box = xkq_Hudun->getRect();
  // Without a box from the bubble there is nothing to collide with.
  if (!box) return;
  // The bubble lends only its size; the centre is the hero's position, which fits the centred
  // CollisionRect.
  const CollisionRect bubble{role->getPositionX(), role->getPositionY(), box->size.width, box->size.height};
  for (const auto& bullet : std::vector(bulletLayer->monsterBulletList)) {
    if (checkCollsion(bullet->getRect(), bubble)) bullet->setDead();
  }
  for (const auto& monster : std::vector(monsterLayer->monsterList)) {
    // Bosses are not hurt by touching the bubble.
    if (monster->isBoss) continue;
    for (const CollisionRect& rect : monster->getRects()) {
      if (!checkCollsion(rect, bubble)) continue;
      HurtResult hit = monster->setHurtHp(role->data.atk);
      if (!hit.killed) continue;
      // The position is read only after a kill, so setHurtHp has to supply it whenever killed is
      // set. The drop appears 50 to the right of that spot.
      createdaoju2(monster.get(), *hit.position + engine::Vec2(50, 0));
      creditKill(*monster, false, true);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Drops

void UICombatLayer::createdaoju2(Monster* monster, engine::Vec2 position) {
  if (!monster || !monster->data || !monster->data->data) return;
  const int kind = monster->kind();
  // Only these three kinds have drops; the kind also selects the table that is searched for the
  // monster's row.
  if (kind != kMapNodeMonster && kind != kMapNodeSmallBoss && kind != kMapNodeBigBoss) return;
  const engine::Value* rows = DataManager.getCombatDataForKey(kind);
  auto drops = DataManager.datas.find("drop");
  if (!rows || !rows->is_array() || drops == DataManager.datas.end() || !drops->is_array()) return;
  const long long rowId = engine::getInt(*monster->data->data, "id");
  auto& director = engine::Director::instance();
  for (const engine::Value& row : *rows) {
    // The path through the data is monster id to row, row to dropgroupid, and dropgroupid to the
    // drop rows with that id; more than one row may match, and each rolls for itself.
    if (!row.is_object() || engine::getInt(row, "id") != rowId) continue;
    const long long group = engine::getInt(row, "dropgroupid");
    for (const engine::Value& drop : *drops) {
      if (!drop.is_object() || engine::getInt(drop, "id") != group) continue;
      int itemId = static_cast<int>(engine::getInt(drop, "itemId"));
      // During a sprint, or while this kind's flag is set, the item is struck out; crystals and
      // medals can still drop.
      if (useChongciID != 0 || (itemId != 0 && dropFlag(itemId))) itemId = 0;
      if (itemId != 0) {
        if (auto items = DataManager.datas.find("item"); items != DataManager.datas.end() && items->is_array()) {
          for (const engine::Value& item : *items) {
            // DaoJuTime is shared: applyItem later uses the stored value as the duration of the
            // timed effects.
            if (item.is_object() && engine::getInt(item, "id") == itemId) DaoJuTime = engine::getNumber(item, "itemtime");
          }
        }
      }
      const double diamond = engine::getNumber(drop, "diamond");
      const double badge = engine::getNumber(drop, "badge");
      const double itemWeight = engine::getNumber(drop, "item");
      const double total = diamond + badge + itemWeight;
      // Guards the divisions below; a row without any weight drops nothing.
      if (total <= 0) continue;
      const int medals = toCount(fieldText(drop, "badgeCount"));

      int roll = director.randomInt(1, 100);
      // The weights become percentages, and each kind gets its own roll, so a kill may yield all
      // three or none. With weights 1, 1 and 2 the limits are 25, 25 and 50; as the comparison is
      // strict, rolls 1 to 24 pass the first.
      if (roll < diamond / total * 100) {
        const auto [firstType, secondType] = getString(fieldText(drop, "diamondType"), "|");
        const auto [firstCount, secondCount] = getString(fieldText(drop, "diamondCount"), "|");
        int blue = toCount(firstCount);
        int purple = 0;
        // The first part counts the blue crystals and the second the purple ones, which need a
        // second part in both fields: types "1|2" with counts "3|1" give 3 blue and 1 purple.
        if (secondType && secondCount) purple = toCount(*secondCount);
        createDaoju(1, position, roll, firstType, blue, secondType.value_or(""), purple, medals, itemId);
      }
      roll = director.randomInt(1, 100);
      if (roll < badge / total * 100) createDaoju(2, position, roll, "", 0, "", 0, medals, itemId);
      roll = director.randomInt(1, 100);
      if (roll < itemWeight / total * 100 && itemId != 0) createDaoju(3, position, roll, "", 0, "", 0, medals, itemId);
    }
  }
}

// Kind 1 scatters crystals, 2 creates a single medal and 3 a power-up. Coins and items draw their
// tags from the same running indexid.
void UICombatLayer::createDaoju(int kind, engine::Vec2 position, int /*roll*/, const std::string& /*firstType*/,
                                int blueCount, const std::string& /*secondType*/, int purpleCount,
                                int /*medalCount*/, int itemId) {
  auto& director = engine::Director::instance();
  auto addEffect = [this, position](const std::string& file, int z, int id,
                                    std::vector<std::shared_ptr<engine::Node>>& list) {
    auto effect = engine::ParticleSystem::create(file);
    if (!effect) return;
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(position);
    effect->setTag(id);
    addChild(effect, z);
    list.push_back(effect);
  };
  auto addCoin = [&](int biaoji, const std::string& image, const std::string& trail, bool spin) {
    auto coin = std::make_shared<DropCoin>(image);
    coin->biaoji = biaoji;
    // The streak and particles get the same number as their tag, so indexid must not rise until
    // all of them exist.
    coin->indexid = indexid;
    coin->setPosition(position);
    addChild(coin, 1);
    auto streak = engine::MotionStreak::create(0.3f, 0, 120, engine::Color3B(255, 255, 255), trail);
    streak->setPosition(position);
    streak->setTag(indexid);
    addChild(streak);
    streaklist.push_back(streak);
    // Particles are thinned out for crystals: of the ids 6, 7 and 8, a blue one gets them at 6 and
    // a purple one at 7. Medals all get them.
    if (biaoji == DropCoin::kBlueCrystal && indexid % 3 == 0) addEffect("feisanlizi_lan.plist", 1, indexid, LiziList);
    if (biaoji == DropCoin::kPurpleCrystal && indexid % 2 == 1) addEffect("feisanlizi_zi.plist", 1, indexid, LiziList);
    if (biaoji == DropCoin::kMedal) addEffect("particular_jin.plist", 1, indexid, LiziList);
    if (spin) coin->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5, 360)));
    shuijingMoveTab.push_back(coin);
    // The weak pointer keeps the timer from holding the coin alive, and the parent test keeps a
    // coin already taken off the screen out of Coinlist.
    std::weak_ptr<DropCoin> later = coin;
    scheduleOnce(this, [this, later] {
      if (auto joined = later.lock(); joined && joined->getParent()) Coinlist.push_back(joined);
    }, kJoinCoinlist);
    CoinMovingTrack(*coin, position);
    ++indexid;
  };

  switch (kind) {
    case 1:
      for (int i = 0; i < blueCount; ++i) {
        // The path is shaped by the members random, ty and sudu, which CoinMovingTrack reads, so
        // they have to be drawn before addCoin is called.
        random = director.randomInt(100, 200);
        ty = director.randomInt(-50, 50);
        sudu = director.randomInt(-50, 50);
        addCoin(DropCoin::kBlueCrystal, "res/ziyuan/daojuimage/lanshuijing.png", "tuowei_lan.png", true);
      }
      for (int i = 0; i < purpleCount; ++i) {
        ty = director.randomInt(-50, 50);
        sudu = director.randomInt(-50, 50);
        addCoin(DropCoin::kPurpleCrystal, "res/ziyuan/daojuimage/zishuijing.png", "tuowei_zi.png", true);
      }
      break;
    case 2:
      random = director.randomInt(100, 200);
      ty = director.randomInt(-50, 50);
      sudu = director.randomInt(-50, 50);
      addCoin(DropCoin::kMedal, "res/ziyuan/daojuimage/xunzhang.png", "tuowei_jin.png", false);
      break;
    case 3: {
      // Ids outside 1 to 6 have neither a flag nor an effect, so no item is created for them.
      if (itemId < 1 || itemId > 6) break;
      // Blocks a second sprint item at once; the flags of the other kinds are set by the next
      // DaoJuMovingTrack.
      if (itemId == 1) DaoJuChongXiState = true;
      auto item = std::make_shared<DropItem>("res/ziyuan/daojuimage/daoju" + std::to_string(itemId) + ".png");
      item->id = itemId;
      item->indexid = indexid;
      item->setPosition(position);
      addChild(item);
      Daoju.push_back(item);
      addEffect("feisanlizi_daoju.plist", -1, indexid, Daolulizi);
      if (auto bubble = engine::Armature::create("DJ_qipao")) {
        bubble->setPosition(itemId == 3 ? engine::Vec2(28, 22) : engine::Vec2(20, 20));
        bubble->setTag(indexid);
        item->addChild(bubble);
        bubble->getAnimation()->play("DJ_qipao", 1);
        QipaoList.push_back(bubble);
      }
      const int drift = director.randomInt(1, 4);
      // The four values give the four diagonals: 1 right and up, 2 left and up, 3 right and down,
      // 4 left and down.
      item->tx = drift % 2 == 1 ? kItemDrift : -kItemDrift;
      item->ty = drift <= 2 ? kItemDrift : -kItemDrift;
      ++indexid;
      engine::Node* panel = combat ? combat->panel : nullptr;
      // Explains power-ups at the first one that drops during the guide. The step is marked as
      // done before the pause, so later drops do not open it again.
      if (Config.isOpenGuide && !guideStepDone(2) && panel) {
        GuideStepEntry& step = Config.guide.guideData[2];
        step.isGuide = true;
        step.currentPos = position;
        freezeForGuide();
        NewGuildeLayer::show(panel->ptr(), [this] {
          // Closing the guide restarts the field and gives back the touch, fire and muzzle effect
          // that freezeForGuide took away.
          resumeField();
          if (Role* role = hero()) {
            role->addRoleTouch();
            role->setRoleActionState(RoleActionState::IdleAfterMove);
            role->isbullet = true;
            role->playQiangkouAni(true, 0.7);
          }
        }, GuideShowOptions{2, 1});
      }
      break;
    }
    default: break;
  }
}

void UICombatLayer::CoinMovingTrack(DropCoin& object, engine::Vec2 position) {
  // The coin first flies 'random' to the right, then curves back to the left edge. From (500, 300)
  // with random 150, sudu 20 and ty -10, it passes (650, 305) and ends at (-50, 310).
  const engine::Vec2 middle(position.x + random, position.y + sudu / 2.0f + ty / 2.0f);
  const engine::Vec2 end(kPathEndX, position.y + sudu + ty);
  // The length is estimated by two straight lines, here about 150 and 700, so the flight takes
  // roughly 850 / 600 = 1.4 seconds.
  const double a = position.distance(middle);
  const double b = middle.distance(engine::Vec2(kPathEndX, position.y + ty));
  object.runAction(engine::CatmullRomTo::create((a + b) / kPathSpeed, {position, middle, end}));
}

void UICombatLayer::CoinMovingTrack2() {
  // Coins whose streaks and particles must follow them are matched by tag; this has to run
  // repeatedly while they fly, or the effects stay behind.
  for (const auto& coin : shuijingMoveTab) {
    for (auto* list : {&LiziList, &streaklist}) {
      for (const auto& node : *list) {
        if (node->getTag() == coin->indexid) node->setPosition(coin->getPosition());
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Guide pauses and the item tips popup

void UICombatLayer::freezeForGuide() {
  // Only stops things: each guide callback has to call resumeField and give the hero back his
  // touch.
  freezeField();
  if (Role* role = hero()) {
    role->isbullet = false;
    if (role->armatureQiangkou) role->armatureQiangkou->setVisible(false);
    role->setTouchFalse();
  }
}

void UICombatLayer::CombatGuide(int guideNo, int type, engine::Node* target) {
  // Without a widget to point at, the step could never be completed: the battle goes on.
  if (!Config.isOpenGuide || guideStepDone(guideNo) || !target) return;
  // Marked before the guide is shown, so another call for the same step returns at once, even
  // while it is still open.
  Config.guide.guideData[guideNo].isGuide = true;
  freezeForGuide();
  NewGuildeLayer::show(target->ptr(), [this, guideNo] {
    if (Role* role = hero()) {
      role->addRoleTouch();
      // The skill step comes after the teaching boss has let the hero fire: without fire
      // again the boss could never be shot down and the teaching battle would never end.
      // The laser the same touch fires holds the bursts back for its first 5 s.
      if (guideNo == 3) role->isbullet = true;
    }
    resumeField();
  }, GuideShowOptions{guideNo, type});
}

void UICombatLayer::createItemAbout() {
  auto popup = ItemAbout::create();
  addChild(popup, kItemAboutZ);
  // Centres the panel on the screen, if the popup has one.
  if (popup->PanelJiRong) popup->PanelJiRong->setPosition(kScreenWidth / 2, kScreenHeight / 2);
  popup->setParent(ptr());
}

}  // namespace kx
