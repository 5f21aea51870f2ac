#include "app/combat/BulletLayer.h"

#include <algorithm>

#include "app/datas/MyConfig.h"
#include "engine/base/Director.h"

namespace kx {
namespace {

std::shared_ptr<BulletLayer>& sharedLayer() {
  static std::shared_ptr<BulletLayer> layer;
  return layer;
}

std::unique_ptr<kx::QuadTree> makeTree() {
  engine::Vec2 centre = engine::Director::instance().getCenter();
  auto tree = kx::QuadTree::create(centre.x - BulletLayer::kScreenWidth / 2, centre.y - BulletLayer::kScreenHeight / 2,
                                   BulletLayer::kScreenWidth, BulletLayer::kScreenHeight);
  for (int level = 0; level < 3; ++level) tree->subdivide();
  return tree;
}

// Bullets live apart on the heap: a pass over a list asks for the bullets a few places ahead
// before it reaches them, so that their memory arrives while it works on the ones before.
constexpr size_t kLookAhead = 8;
void prefetchBullet(const BulletLayer::BulletList& list, size_t at) {
  if (at >= list.size()) return;
  const Bullet* bullet = list[at].get();
  __builtin_prefetch(&bullet->getPosition());
  __builtin_prefetch(&bullet->speed);
  __builtin_prefetch(&bullet->rect);
}

// Off screen by the position before the frame's step and the bullet's own size.
bool isOffScreen(const Bullet& bullet) {
  const engine::Vec2& p = bullet.getPosition();
  const engine::Size& size = bullet.getContentSize();
  return p.x >= BulletLayer::kScreenWidth + size.width / 2 || p.x <= -size.width / 2 ||
         p.y >= BulletLayer::kScreenHeight + size.height / 2 || p.y <= -size.height / 2;
}

}  // namespace

BulletLayer::BulletLayer(size_t poolCapacity)
    : kxclass("BulletLayer"),
      bulletPool(ObjectPool<Bullet>::create(poolCapacity)),
      QuadTree(makeTree()),
      QuadTree2(makeTree()),
      QuadTree3(makeTree()) {}

BulletLayer::~BulletLayer() = default;

std::shared_ptr<BulletLayer> BulletLayer::getInstance(bool reset) {
  auto& layer = sharedLayer();
  if (!layer) {
    layer = std::make_shared<BulletLayer>(kFirstPoolCapacity);
  } else if (reset) {
    layer = std::make_shared<BulletLayer>(kPoolCapacity);
  }
  return layer;
}

void BulletLayer::startSchedule() { scheduleUpdate(); }

void BulletLayer::update(float) {
  QuadTree->removeAllObjects();
  QuadTree2->removeAllObjects();
  QuadTree3->removeAllObjects();
  dropped_.clear();  // nothing filed refers to them any more
  setRoleBulletMove();
  setPetBulletMove();
  setMonsterBulletMove();
}

void BulletLayer::setRoleBulletMove() { cullStepAndFile(bulletList, filedHero_, *QuadTree, Bullet::Kind::Hero, 1); }

void BulletLayer::setPetBulletMove() { cullStepAndFile(petBulletList, filedPet_, *QuadTree3, Bullet::Kind::Pet, 1); }

void BulletLayer::setMonsterBulletMove() {
  cullStepAndFile(monsterBulletList, filedMonster_, *QuadTree2, Bullet::Kind::Monster, Config.allMonsterSpeed);
}

void BulletLayer::recycle(std::shared_ptr<Bullet> bullet, bool batch) {
  if (bulletPool->size() < bulletPool->capacity()) {
    bulletPool->pushPool(bullet);
    return;
  }
  // A full pool detaches the bullet; those of one pass leave the layer's children together.
  if (batch && bullet->getParent() == this) {
    detaching_.push_back(bullet.get());
  } else {
    bulletPool->pushPool(bullet);
  }
  dropped_.push_back(std::move(bullet));
}

void BulletLayer::detachDropped() {
  if (detaching_.empty()) return;
  removeChildren(detaching_);
  detaching_.clear();
}

BulletLayer::Closings& BulletLayer::closingsOf(const BulletList& list) {
  if (&list == &petBulletList) return closings_[1];
  if (&list == &monsterBulletList) return closings_[2];
  if (&list == &jiguangbulletList) return closings_[3];
  return closings_[0];
}

void BulletLayer::writePlace(BulletList& list, size_t at) {
  list[at]->listIndex = at;
  list[at]->listEpoch = static_cast<unsigned>(closingsOf(list).ends.size());
}

size_t BulletLayer::placeOf(BulletList& list, const Bullet* bullet) {
  const Closings& closings = closingsOf(list);
  size_t at = bullet->listIndex;
  for (size_t k = bullet->listEpoch; k < closings.ends.size(); ++k) {
    const auto first = closings.places.begin() + static_cast<std::ptrdiff_t>(k ? closings.ends[k - 1] : 0);
    const auto last = closings.places.begin() + static_cast<std::ptrdiff_t>(closings.ends[k]);
    at -= static_cast<size_t>(std::lower_bound(first, last, at) - first);
  }
  if (at < list.size() && list[at].get() == bullet) return at;
  auto it = std::find_if(list.begin(), list.end(), [bullet](const auto& b) { return b.get() == bullet; });
  return static_cast<size_t>(it - list.begin());
}

void BulletLayer::cullStepAndFile(BulletList& list, std::vector<FiledRect>& filed, kx::QuadTree& tree,
                                  Bullet::Kind kind, double f) {
  // One stable pass: off-screen bullets go back to the pool, the rest close up in order and are
  // stepped and filed. The filed rectangles are addressed by the tree: reserve first so that
  // none moves.
  filed.clear();
  filed.reserve(list.size());
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    prefetchBullet(list, i + kLookAhead);
    if (isOffScreen(*list[i])) {
      std::shared_ptr<Bullet> gone = std::move(list[i]);
      gone->isDead = true;
      recycle(std::move(gone), true);
      continue;
    }
    if (kept != i) list[kept] = std::move(list[i]);
    Bullet& bullet = *list[kept];
    bullet.listIndex = kept;
    bullet.listEpoch = 0;
    ++kept;
    bullet.stepAs(kind, f);
    FiledRect& entry = filed.emplace_back();
    static_cast<CollisionRect&>(entry) = bullet.rect;
    entry.bullet = &bullet;
    entry.life = bullet.life;
  }
  tree.addObjects(filed.data(), filed.size());
  list.resize(kept);
  Closings& closings = closingsOf(list);
  closings.places.clear();
  closings.ends.clear();
  detachDropped();
}

BulletLayer::BulletList* BulletLayer::listFor(const std::string& kind) {
  if (kind == BulletEnum.HERO_BULLET) return &bulletList;
  if (kind == BulletEnum.PET_BULLET) return &petBulletList;
  if (kind == BulletEnum.MONSTER_BULLET) return &monsterBulletList;
  if (kind == kHeroJGKind) return &jiguangbulletList;
  return nullptr;
}

void BulletLayer::pushBullet(const std::shared_ptr<Bullet>& bullet) {
  if (!bullet) return;
  if (BulletList* list = listFor(bullet->bulletType)) {
    list->push_back(bullet);
    writePlace(*list, list->size() - 1);
  }
}

std::shared_ptr<Bullet> BulletLayer::unlist(BulletList& list, Bullet* bullet) {
  const size_t at = placeOf(list, bullet);
  if (at >= list.size()) return nullptr;
  std::shared_ptr<Bullet> gone = std::move(list[at]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  for (size_t i = at; i < list.size(); ++i) writePlace(list, i);
  return gone;
}

void BulletLayer::popBullet(Bullet* bullet) {
  if (!bullet) return;
  BulletList* list = listFor(bullet->bulletType);
  if (!list) return;
  if (auto gone = unlist(*list, bullet)) recycle(std::move(gone));
}

void BulletLayer::unlistBeam(Bullet* beam) {
  if (!beam) return;
  if (auto gone = unlist(jiguangbulletList, beam)) recycle(std::move(gone));
}

CollisionResult BulletLayer::isCollision(const std::vector<CollisionRect>& rects, const std::string& kind) {
  CollisionResult result;
  if (rects.empty()) return result;
  kx::QuadTree* tree = nullptr;
  BulletList* list = nullptr;
  if (kind == BulletEnum.HERO_BULLET) {
    tree = QuadTree.get();
    list = &bulletList;
  } else if (kind == BulletEnum.MONSTER_BULLET) {
    tree = QuadTree2.get();
    list = &monsterBulletList;
  } else if (kind == BulletEnum.PET_BULLET) {
    tree = QuadTree3.get();
    list = &petBulletList;
  } else {
    return result;
  }
  const bool monsterKind = list == &monsterBulletList;

  // Bullets hit are marked dead at once (so a later candidate cannot hit with them again) and
  // leave their list together at the end, in the order they were hit.
  hitNow_.clear();
  auto kill = [&](Bullet* bullet) {
    if (bullet->getParent() != this) {
      bullet->setDead();
      return;
    }
    bullet->isDead = true;
    hitNow_.emplace_back(placeOf(*list, bullet), bullet);
  };
  for (const CollisionRect& target : rects) {
    tree->forEachOverlapping(target, [&](kx::QuadTree::Object object) {
      // Everything filed in the layer's trees is a FiledRect. A bullet still of this use is
      // still listed under this kind: its kind changes only with a reset, which ends the use.
      const auto* filed = static_cast<const FiledRect*>(object);
      Bullet* bullet = filed->bullet;
      const bool listed = bullet && !bullet->isDead && bullet->life == filed->life;
      if (monsterKind) {
        if (listed) {
          result.atk = bullet->atk;
          result.hasExtra = true;
          kill(bullet);
        }
      } else {
        result.position = engine::Vec2(filed->x, filed->y);
        result.hasExtra = true;
        if (listed) kill(bullet);
      }
      result.hit = true;
    });
  }
  if (hitNow_.empty()) return result;

  // One stable pass from the first place freed closes the list up again, noting the places it
  // took; then each bullet goes to the pool in the order hit, as removing them one at a time
  // would have given them.
  byPlace_ = hitNow_;
  bool indexed = true;
  for (const auto& [at, bullet] : byPlace_) indexed = indexed && at < list->size() && (*list)[at].get() == bullet;
  if (!indexed) {
    for (const auto& hit : hitNow_) {
      if (auto taken = unlist(*list, hit.second)) recycle(std::move(taken));
    }
    return result;
  }
  std::sort(byPlace_.begin(), byPlace_.end());
  taken_.clear();
  Closings& closings = closingsOf(*list);
  size_t kept = byPlace_.front().first;
  for (size_t i = kept; i < list->size(); ++i) {
    if (taken_.size() < byPlace_.size() && byPlace_[taken_.size()].first == i) {
      closings.places.push_back(i);
      taken_.push_back(std::move((*list)[i]));
      continue;
    }
    if (kept != i) (*list)[kept] = std::move((*list)[i]);
    ++kept;
  }
  closings.ends.push_back(closings.places.size());
  list->resize(kept);
  for (const auto& hit : hitNow_) {
    auto place = std::lower_bound(byPlace_.begin(), byPlace_.end(), hit);
    recycle(std::move(taken_[static_cast<size_t>(place - byPlace_.begin())]), true);
  }
  taken_.clear();
  detachDropped();
  return result;
}

void BulletLayer::clearLayer() {
  unscheduleUpdate();
  QuadTree->removeAllObjects();
  QuadTree2->removeAllObjects();
  QuadTree3->removeAllObjects();
  filedHero_.clear();
  filedPet_.clear();
  filedMonster_.clear();
  dropped_.clear();
  detaching_.clear();
  bulletList.clear();
  petBulletList.clear();
  monsterBulletList.clear();
  jiguangbulletList.clear();
  for (Closings& closings : closings_) closings = {};
  bulletPool->pool.clear();
  removeAllChildren();
}

}  // namespace kx
