/*
 * Runs a pooled node that is either a single moving image or a laser beam of several armatures.
 * initBullet picks the form from the data's id; an image bullet is then moved by step or stepAs,
 * while a beam is started by move and follows a timed action sequence. For collisions, images
 * offer `rect` and getRect, and beams offer getRects. setDead hands the bullet to its layer, and
 * resert must clear it before the next initBullet.
 */
#include "app/datas/objects/Bullet.h"

#include "app/combat/BulletLayer.h"
#include "app/datas/BulletEnum.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Sprite.h"

namespace kx {
namespace {

constexpr int kLaserTableId = 7;

// Beam timeline, seconds from the start of `move`.
constexpr double kFlashHide = 0.29;
constexpr double kSustainStart = 1.84;
constexpr double kBeamOff = 3.84;
constexpr double kClosingFlash = 4.34;
// From here the closing flash is gone, but the bullet stays listed as a beam until kBeamUnlist.
constexpr double kFlashRemove = 4.62;
constexpr double kBeamUnlist = 6.42;

constexpr int kPlayOnce = 0;
constexpr int kPlayLoop = 1;

// Takes the member by reference and leaves it null, which is what the checks in the later timeline
// steps rely on.
void removeNode(std::shared_ptr<engine::Armature>& part) {
  if (part) part->removeFromParent();
  part.reset();
}

}  // namespace

// Centre anchor: the position is the middle of the bullet, as the collision rectangles expect.
Bullet::Bullet() { setAnchorPoint(engine::Vec2(0.5f, 0.5f)); }

// Null when the bullet has no parent or hangs under another kind of node, so callers must check.
BulletLayer* Bullet::owningLayer() const {
  if (auto* layer = dynamic_cast<BulletLayer*>(getParent())) return layer;
  return nullptr;
}

// Null data leaves the bullet untouched. The speed, attack and state are copied into the bullet,
// so changing them there does not alter the table shared through `data`.
void Bullet::initBullet(const BulletDataPtr& bulletData) {
  if (!bulletData) return;
  data = bulletData;
  speed = bulletData->speed;
  atk = bulletData->atk;
  bulletState = bulletData->bulletState;
  isDead = false;

  if (bulletData->id == kLaserTableId) {
    BulletLayer* layer = owningLayer();
    // A bullet not yet placed in a layer takes the number from the shared layer instead.
    beamNumber = layer ? layer->id : BulletLayer::getInstance()->id;
    buildBeam();
    return;
  }

  // Reuse needs a detached image with the same icon name: resert detaches it but keeps the
  // pointer. An image that still has a parent must not be added a second time.
  if (image_ && !image_->getParent() && image_->getImageName() == bulletData->icon) {
    // The same image as in the bullet's last use: shown again as a fresh one would be.
    image_->setVisible(true);
    image_->setOpacity(255);
    image_->setColor(engine::Color3B(255, 255, 255));
    image_->setScale(1);
    image_->setRotation(0);
    image_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  } else {
    image_ = engine::Sprite::create(bulletData->icon);
  }
  engine::Size size = image_->getContentSize();
  setContentSize(size);
  // The bullet takes the image's size, so half of it centres the image: a 40 by 20 image sits at
  // (20, 10).
  image_->setPosition(size.width / 2, size.height / 2);
  addChild(image_);
  if (bulletData->isRotation) {
    // One full turn a second without end; resert stops it and sets the angle back to 0.
    runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 360)));
  }
}

void Bullet::buildBeam() {
  shanguang = engine::Armature::create("shanguang");
  dianci = engine::Armature::create("dianci");
  paoshen = engine::Armature::create("paoshen");
  xuli = engine::Armature::create("jiguang");
  chixu = engine::Armature::create("shanguang");
  // Everything starts hidden; move and its timeline reveal the parts one by one.
  for (auto* part : {shanguang.get(), dianci.get(), paoshen.get(), xuli.get(), chixu.get()}) part->setVisible(false);
  addChild(shanguang);
  addChild(dianci, -1);
  addChild(paoshen, -10);
  addChild(xuli);
  addChild(chixu);
  // Beams other than number 1 have their parts shifted left.
  if (beamNumber != 1) {
    xuli->setPositionX(-80);
    shanguang->setPositionX(-150);
    paoshen->setPositionX(-150);
    dianci->setPositionX(-150);
  }
  // Names of bones that getRects looks up in `chixu`; clearing this list is what ends the beam's
  // collisions.
  collisionRects = {"lvkuang2", "lvkuang1"};
}

// Needs a beam built by initBullet; other bullets are ignored. The number passed in replaces the
// one taken from the layer.
void Bullet::move(int number) {
  if (!data || data->id != kLaserTableId) return;
  beamNumber = number;
  const bool sideBeam = beamNumber != 1;

  if (sideBeam && shanguang) {
    shanguang->setVisible(true);
    shanguang->getAnimation()->setSpeedScale(0.5f);
    // These two parts wait for the flash animation to reach its "Action1" event, so they appear in
    // step with it rather than at a fixed time.
    shanguang->getAnimation()->setFrameEventCallFunc([this](engine::Bone*, const std::string& name, int, int) {
      if (name != "Action1") return;
      for (auto* part : {paoshen.get(), dianci.get()}) {
        if (!part) continue;
        part->setVisible(true);
        part->getAnimation()->play("Animation1", kPlayLoop);
      }
    });
    shanguang->getAnimation()->play("Animation1", kPlayOnce);
  }
  if (xuli) {
    xuli->setVisible(true);
    xuli->getAnimation()->setSpeedScale(0.2f);
    xuli->getAnimation()->play("xuli", kPlayOnce);
  }

  // Takes a length of waiting, not a moment on the timeline.
  auto at = [](double seconds) { return engine::DelayTime::create(seconds); };
  auto call = [this](auto fn) { return engine::CallFunc::create(std::function<void()>(fn)); };

  // The sequence runs its delays one after another while the constants count from the start, so
  // each delay is a difference: the sustain part comes 1.84 - 0.29 = 1.55 s after the flash is
  // hidden.
  runAction(engine::Sequence::create(std::vector<engine::ActionPtr>{
      at(kFlashHide), call([this] {
        if (shanguang) shanguang->setVisible(false);
      }),
      at(kSustainStart - kFlashHide), call([this, sideBeam] {
        // `chixu` now points to the sustain armature, and getRects reads its bones from here on.
        // The armature from buildBeam remains a hidden child until resert.
        chixu = engine::Armature::create("jiguangchixu");
        chixu->setPositionX(sideBeam ? -100 : -20);
        addChild(chixu, 10);
        chixu->getAnimation()->play("xuli", kPlayLoop);
        if (dianci) dianci->setVisible(false);
        if (xuli) xuli->setVisible(false);
      }),
      at(kBeamOff - kSustainStart), call([this] {
        // Collisions end here, before the closing flash plays.
        collisionRects.clear();
        removeNode(xuli);
        removeNode(chixu);
        removeNode(dianci);
        if (shanguang) shanguang->setVisible(false);
      }),
      at(kClosingFlash - kBeamOff), call([this, sideBeam] {
        if (!shanguang) return;
        shanguang->setVisible(sideBeam);
        // Replaces the opening handler: the same event name now takes `paoshen` away instead of
        // showing it.
        shanguang->getAnimation()->setFrameEventCallFunc([this](engine::Bone*, const std::string& name, int, int) {
          if (name == "Action1") removeNode(paoshen);
        });
        shanguang->getAnimation()->play("Animation1", kPlayOnce);
      }),
      at(kFlashRemove - kClosingFlash), call([this] { removeNode(shanguang); }),
      at(kBeamUnlist - kFlashRemove), call([this] {
        if (BulletLayer* layer = owningLayer()) layer->unlistBeam(this);
      }),
  }));
}

Bullet::Kind Bullet::kindOf(const std::string& type) {
  if (type == BulletEnum.HERO_BULLET) return Kind::Hero;
  if (type == BulletEnum.PET_BULLET) return Kind::Pet;
  if (type == BulletEnum.MONSTER_BULLET) return Kind::Monster;
  return Kind::Other;
}

// Goes through string comparisons on each call, which stepAs spares a caller that already knows
// the kind.
void Bullet::step(double f) { stepAs(kindOf(bulletType), f); }

// Speeds are in hundredths of a unit per step: 500 moves a bullet by 5. Only monster bullets are
// scaled by f; hero and pet bullets ignore it.
void Bullet::stepAs(Kind kind, double f) {
  engine::Vec2 p = getPosition();
  if (kind == Kind::Monster) {
    // Patterns 2 to 11 fly straight left by `speed`; the others, and bullets without data, follow
    // `xSpeed` and `ySpeed`.
    int pattern = data ? data->type : 0;
    if (pattern >= 2 && pattern <= 11) {
      p.x -= static_cast<float>(speed / 100 * f);
    } else {
      p.x += static_cast<float>(xSpeed / 100 * f);
      p.y += static_cast<float>(ySpeed / 100 * f);
    }
  } else if (kind == Kind::Pet && (bulletState == 2 || bulletState == 3)) {
    p.x += static_cast<float>(xSpeed / 100);
    p.y += static_cast<float>(ySpeed / 100);
  } else {
    p.x += static_cast<float>(speed / 100);
  }
  setPosition(p);
  // Must follow setPosition, since the rectangle is taken from the new position.
  updateRect();
}

// Uses the position within the parent and the plain content size, whereas getRect takes the world
// position and the bounding box.
void Bullet::updateRect() {
  const engine::Size& size = getContentSize();
  rect = {getPositionX(), getPositionY(), size.width, size.height};
}

CollisionRect Bullet::getRect() const {
  engine::Rect box = getBoundingBox();
  engine::Vec2 world = getWorldPosition();
  return {world.x, world.y, box.size.width, box.size.height};
}

std::vector<CollisionRect> Bullet::getRects() const {
  std::vector<CollisionRect> rects;
  if (!chixu) return rects;
  for (const auto& name : collisionRects) {
    engine::Bone* bone = chixu->getBone(name);
    // A missing bone or display is skipped and the remaining names are still tried.
    if (!bone) continue;
    engine::Node* display = bone->getDisplayRenderNode();
    if (!display) continue;
    engine::Rect box = display->getBoundingBox();
    engine::Vec2 world = display->getWorldPosition();
    rects.push_back({world.x, world.y, box.size.width, box.size.height});
  }
  return rects;
}

// Outside a BulletLayer only the mark is set and nothing is handed back.
void Bullet::setDead() {
  isDead = true;
  if (BulletLayer* layer = owningLayer()) layer->popBullet(this);
}

void Bullet::resert() {
  // Comes first because the timeline's callbacks hold `this` and would otherwise act on the
  // bullet's next use.
  stopAllActions();
  setRotation(0);
  shanguang.reset();
  dianci.reset();
  paoshen.reset();
  xuli.reset();
  chixu.reset();
  // Detaches `image_` as well, but the pointer is kept so that initBullet can show it again.
  removeAllChildren();
  setContentSize(engine::Size());
  data.reset();
  speed = 0;
  atk = 0;
  xSpeed = 0;
  ySpeed = 0;
  bulletType.clear();
  bulletState = 0;
  isDead = false;
  rect = CollisionRect();
  beamNumber = 0;
  collisionRects.clear();
  // Never set back to 0, unlike the other counters here, so a holder that noted the old value can
  // tell the bullet was recycled.
  ++life;
}

void Bullet::myRemoveFromParent() {
  if (getParent()) removeFromParent();
}

}  // namespace kx
