/*
 * Puts the map together and turns its globe under the player's finger. build starts the music,
 * adds the LevelMapLayer, notes the globe's starting angle and registers the touch listener. While
 * a drag lasts, each move turns the globe by a step and pushes the clouds through the layer's
 * offset; the release turns the last step into a fling. A check on every frame brings back a lost
 * top bar, and the details popup reports its changes to that bar.
 */
#include "app/levelMap/LevelMapScene.h"

#include <cmath>

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/levelMap/GlobeMath.h"
#include "app/levelMap/LevelDetails.h"
#include "app/levelMap/LevelMapLayer.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/views/HubLinks.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Layer.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/base/TextureCache.h"
#include "engine/base/TouchListener.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/UIBase.h"
#include "kxcore/tools/Timers.h"

namespace kx {

namespace {
constexpr int kTopBarZ = 10;
constexpr int kDetailsZ = 20;
constexpr int kCutZ = 30;
}  // namespace

LevelMapScene::LevelMapScene() : engine::Scene(kName) {}

std::shared_ptr<LevelMapScene> LevelMapScene::create() {
  auto scene = std::make_shared<LevelMapScene>();
  // Kept out of the constructor because build hands ptr() to the layer and the bar, which needs
  // the shared pointer made above.
  scene->build();
  return scene;
}

void LevelMapScene::build() {
  // After a loading screen this is the paused current track, which op 1 resumes.
  MusicManager.setMusic(1, Config.MusicType.BGMusic2);

  auto plain = engine::Layer::create();
  addChild(plain);
  levelmap = LevelMapLayer::create();
  plain->addChild(levelmap);
  // The parent must be set before setData: with a held list the layer builds its cells at once and
  // finds this scene through its parent. In the other order those cells would get no scene.
  levelmap->setParent(ptr());
  levelmap->setData();

  if (engine::Node* g = globe()) {
    // The angle before any drag is the reference that dragStep and flingFor measure the present
    // rotation against.
    initAngle = g->getRotation();
    addObjTouch(g);
  }
  createTopBar();
  scheduleUpdate([this](float) { keepTopBar(); });
}

engine::Node* LevelMapScene::globe() const { return levelmap ? levelmap->panelJiRong : nullptr; }

TopBarLinks* LevelMapScene::topBar() const { return dynamic_cast<TopBarLinks*>(xkq_MainScene.get()); }

void LevelMapScene::createTopBar() {
  // Without the class the pointer stays null, and keepTopBar then leaves the map without a bar
  // instead of trying on every frame.
  if (!classRegistry.has("xkq_MainScene")) return;
  xkq_MainScene = classRegistry.create("xkq_MainScene");
  if (!xkq_MainScene) return;
  if (auto* window = dynamic_cast<UIBase*>(xkq_MainScene.get())) {
    window->layerBg->setVisible(false);
    window->setParent(ptr());
  }
  addChild(xkq_MainScene, kTopBarZ);
  if (TopBarLinks* bar = topBar()) {
    bar->setBtnType(kTopBarMode);
    bar->upData();
  }
}

// The map has no way back to the hub but its bar: a bar that went while the map is still the
// running scene is made again.
void LevelMapScene::keepTopBar() {
  // The scene still holds a bar that was removed from the tree, so the loss shows in its parent,
  // not in the pointer.
  if (!xkq_MainScene || xkq_MainScene->getParent() == this) return;
  auto& director = engine::Director::instance();
  if (director.getRunningScene().get() != this) return;
  createTopBar();
}

void LevelMapScene::onEnter() {
  engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
  engine::TextureCache::instance().removeAllTextures();
  engine::Director::instance().purgeCachedData();
}

void LevelMapScene::addObjTouch(engine::Node* /*globe*/) {
  // One listener serves the whole life of the scene; a second call changes nothing.
  if (rune_touch_lis) return;
  rune_touch_lis = engine::TouchListener::create();
  // Touches are passed on, so the level buttons still get their taps while the same touch may turn
  // the globe.
  rune_touch_lis->setSwallowTouches(false);
  rune_touch_lis->onBegan = [this](const engine::Touch& t) { return onGlobeTouchBegan(t); };
  rune_touch_lis->onMoved = [this](const engine::Touch& t) { onGlobeTouchMoved(t); };
  rune_touch_lis->onEnded = [this](const engine::Touch& t) { onGlobeTouchEnded(t); };
  rune_touch_lis->onCancelled = [this](const engine::Touch& t) { onGlobeTouchEnded(t); };
  addTouchListener(rune_touch_lis);
}

bool LevelMapScene::onGlobeTouchBegan(const engine::Touch& touch) {
  // Stops a fling that is still running, so the drag goes on from the angle the globe has at this
  // moment.
  if (engine::Node* g = globe()) g->stopAllActions();
  touchPoint = touch.getLocation();
  return true;
}

void LevelMapScene::onGlobeTouchMoved(const engine::Touch& touch) {
  engine::Node* g = globe();
  if (!g) return;
  const engine::Vec2 point = touch.getLocation();
  // Measured from the last point seen, not from where the touch began, since touchPoint moves
  // along with every event.
  const double dx = globe::clampDx(point.x - touchPoint.x);
  const double step = globe::dragStep(dx, g->getRotation(), initAngle);
  g->setRotation(static_cast<float>(g->getRotation() + step));
  touchPoint = point;
  lastStep = step;
  lastDx = dx;
  hasLastStep = true;

  if (step != 0 && std::fabs(dx) >= 0.5) {
    // The clouds go with the finger: a dx of 4 sets the offset to -0.5, and driftClouds then turns
    // the near clouds by -(0.2 - 0.5) = 0.3, against their usual drift.
    levelmap->setAddOffsetX(-dx / 8);
    std::weak_ptr<LevelMapLayer> layer = levelmap;
    // A finger that rests on the screen sends no further moves, so a timer takes the push off the
    // clouds. It holds the layer weakly because the map may be closed before it fires.
    scheduleOnce(this, std::function<void()>([layer] {
                   if (auto l = layer.lock()) l->setAddOffsetX(0);
                 }),
                 kOffsetResetDelay);
  } else {
    levelmap->setAddOffsetX(0);
  }
}

void LevelMapScene::onGlobeTouchEnded(const engine::Touch& /*touch*/) {
  if (levelmap) levelmap->setAddOffsetX(0);
  engine::Node* g = globe();
  // A tap without a move has no last step and starts no fling; clearing the flag limits each drag
  // to one.
  if (!g || !hasLastStep) return;
  hasLastStep = false;
  const globe::Fling f = globe::flingFor(lastDx, lastStep, g->getRotation(), initAngle, flingDuration, flingRate);
  // Both values go into the next flingFor call, so they are kept before the immediate case
  // returns.
  flingDuration = f.duration;
  flingRate = f.rate;
  if (globe::isImmediate(f)) {
    // Nothing to ease over: the turn is made at once.
    g->setRotation(static_cast<float>(g->getRotation() + f.angle));
    return;
  }
  g->runAction(engine::EaseOut::create(engine::RotateBy::create(f.duration, static_cast<float>(f.angle)),
                                       static_cast<float>(f.rate)));
}

void LevelMapScene::createLevelDetails(engine::Value* record, const std::vector<std::string>& nameParts) {
  levelDetails = LevelDetails::create();
  addChild(levelDetails, kDetailsZ);
  levelDetails->setData(record, nameParts);
  std::weak_ptr<engine::Node> self = ptr();
  // The popup calls this when the bar has to show new values. The weak pointer keeps the popup's
  // callback from holding its own scene alive.
  levelDetails->upData([self] {
    auto scene = std::dynamic_pointer_cast<LevelMapScene>(self.lock());
    if (!scene) return;
    if (TopBarLinks* bar = scene->topBar()) bar->upData();
  });

  auto& step = Config.guide.guideData[kDetailsGuideStep];
  if (Config.isOpenGuide && !step.isGuide) {
    // Marked before the delay, so opening another popup within it does not schedule the guide a
    // second time.
    step.isGuide = true;
    std::weak_ptr<LevelDetails> popup = levelDetails;
    scheduleOnce(this, std::function<void()>([popup] {
                   // The player may have closed the popup during the delay; then there is no
                   // button to point at and nothing is shown.
                   auto details = popup.lock();
                   if (!details || !details->startBtn) return;
                   NewGuildeLayer::show(details->startBtn->ptr(), [] {}, GuideShowOptions{kDetailsGuideStep, 1});
                 }),
                 kGuideDelay);
  }
}

void LevelMapScene::removeLevelDetails() {
  // Both steps are needed, since the child list and levelDetails each keep the popup alive.
  if (levelDetails) levelDetails->removeFromParent();
  levelDetails.reset();
}

void LevelMapScene::createMapCutResult() {
  auto cover = engine::Layer::create();
  auto swallow = engine::TouchListener::create();
  // The cover takes all touches that reach it, so the map below cannot be used while the clouds
  // move.
  swallow->setSwallowTouches(true);
  swallow->onBegan = [](const engine::Touch&) { return true; };
  cover->addTouchListener(swallow);
  addChild(cover, kCutZ);
  const float w = globe::kScreenCentreX * 2;
  const float y = globe::kScreenCentreY;
  auto left = engine::Sprite::create("res/ziyuan/image/jiaochayun.png");
  auto right = engine::Sprite::create("res/ziyuan/image/jiaochayun.png");
  const float half = left->getContentSize().width / 2;
  left->setPosition(-half, y);
  right->setPosition(w + half, y);
  cover->addChild(left);
  cover->addChild(right);
  // From just outside the screen to its middle. With w = 1000 and half = 200 the left cloud goes
  // from -200 by 700 to 500, and the right one from 1200 by -700 to 500, so they meet in the
  // centre.
  const float travel = w / 2 + half;
  left->runAction(engine::Sequence::create({engine::MoveBy::create(1, engine::Vec2(travel, 0)),
                                            engine::DelayTime::create(2),
                                            engine::MoveBy::create(1, engine::Vec2(-travel, 0))}));
  right->runAction(engine::Sequence::create({engine::MoveBy::create(1, engine::Vec2(-travel, 0)),
                                             engine::DelayTime::create(2),
                                             engine::MoveBy::create(1, engine::Vec2(travel, 0)),
                                             engine::RemoveSelf::create()}));
  // Four seconds match the clouds' 1 + 2 + 1, so the cover goes, with the left cloud on it, when
  // both are outside again. Changing one duration means changing the other.
  cover->runAction(engine::Sequence::create({engine::DelayTime::create(4), engine::RemoveSelf::create()}));
}

}  // namespace kx
