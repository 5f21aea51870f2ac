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
  setRoleBulletMove();
  setPetBulletMove();
  setMonsterBulletMove();
}

void BulletLayer::setRoleBulletMove() { cullStepAndFile(bulletList, filedHero_, *QuadTree, 1); }

void BulletLayer::setPetBulletMove() { cullStepAndFile(petBulletList, filedPet_, *QuadTree3, 1); }

void BulletLayer::setMonsterBulletMove() {
  cullStepAndFile(monsterBulletList, filedMonster_, *QuadTree2, Config.allMonsterSpeed);
}

void BulletLayer::cullStepAndFile(BulletList& list, std::vector<FiledRect>& filed, kx::QuadTree& tree, double f) {
  // One stable pass: off-screen bullets go back to the pool, the rest close up in order.
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (isOffScreen(*list[i])) {
      std::shared_ptr<Bullet> gone = std::move(list[i]);
      gone->isDead = true;
      bulletPool->pushPool(gone);
    } else {
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    }
  }
  list.resize(kept);

  // The filed rectangles are addressed by the tree: reserve first so that none moves.
  filed.clear();
  filed.reserve(list.size());
  for (const auto& bullet : list) {
    bullet->step(f);
    FiledRect entry;
    static_cast<CollisionRect&>(entry) = bullet->rect;
    entry.bullet = bullet;
    entry.life = bullet->life;
    filed.push_back(std::move(entry));
    tree.addObject(&filed.back());
  }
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
  if (BulletList* list = listFor(bullet->bulletType)) list->push_back(bullet);
}

void BulletLayer::popBullet(Bullet* bullet) {
  if (!bullet) return;
  BulletList* list = listFor(bullet->bulletType);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [bullet](const auto& b) { return b.get() == bullet; });
  if (it == list->end()) return;
  std::shared_ptr<Bullet> gone = std::move(*it);
  list->erase(it);
  bulletPool->pushPool(gone);
}

void BulletLayer::unlistBeam(Bullet* beam) {
  auto it = std::find_if(jiguangbulletList.begin(), jiguangbulletList.end(),
                         [beam](const auto& b) { return b.get() == beam; });
  if (it == jiguangbulletList.end()) return;
  std::shared_ptr<Bullet> gone = std::move(*it);
  jiguangbulletList.erase(it);
  bulletPool->pushPool(gone);
}

CollisionResult BulletLayer::isCollision(const std::vector<CollisionRect>& rects, const std::string& kind) {
  CollisionResult result;
  if (rects.empty()) return result;
  kx::QuadTree* tree = nullptr;
  if (kind == BulletEnum.HERO_BULLET) {
    tree = QuadTree.get();
  } else if (kind == BulletEnum.MONSTER_BULLET) {
    tree = QuadTree2.get();
  } else if (kind == BulletEnum.PET_BULLET) {
    tree = QuadTree3.get();
  } else {
    return result;
  }
  const bool monsterKind = kind == BulletEnum.MONSTER_BULLET;

  for (const CollisionRect& target : rects) {
    candidates_.clear();
    tree->getCollidableObjects(target, candidates_);
    for (kx::QuadTree::Object object : candidates_) {
      if (!checkCollsion(*object, target)) continue;
      // Everything filed in the layer's trees is a FiledRect.
      const auto* filed = static_cast<const FiledRect*>(object);
      const auto& bullet = filed->bullet;
      const bool listed = bullet && !bullet->isDead && bullet->life == filed->life && bullet->bulletType == kind;
      if (monsterKind) {
        if (listed) {
          result.atk = bullet->atk;
          result.hasExtra = true;
          bullet->setDead();
        }
      } else {
        result.position = engine::Vec2(filed->x, filed->y);
        result.hasExtra = true;
        if (listed) bullet->setDead();
      }
      result.hit = true;
    }
  }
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
  bulletList.clear();
  petBulletList.clear();
  monsterBulletList.clear();
  jiguangbulletList.clear();
  bulletPool->pool.clear();
  removeAllChildren();
}

}  // namespace kx
