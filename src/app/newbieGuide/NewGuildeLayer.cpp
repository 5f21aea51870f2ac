/*
 * Shows a guide step in two stages: show locks touch and runs a short wait on the target, then
 * build lays an overlay over the running scene with dimming, indicator, optional dialog and an
 * invisible touch area at the target. The step's row comes from Config.guide.guideData, where
 * build may overwrite currentPos, and report stores the reached step in Config.guideCurrentCount.
 * The overlay's node name doubles as the sign that a step is showing, so build looks for it before
 * adding another.
 */
#include "app/newbieGuide/NewGuildeLayer.h"

#include "app/datas/MyConfig.h"
#include "app/loading/LodingLayer.h"
#include "app/newbieGuide/GVutil.h"
#include "app/newbieGuide/GuideNode.h"
#include "app/newbieGuide/GuideWait.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ClippingNode.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Sprite.h"
#include "engine/io/Log.h"
#include "engine/ui/Panel.h"
#include "kxcore/manager/NetManager.h"

namespace kx {
namespace {

constexpr float kHandScale = 0.7f;
constexpr float kHandDrop = 20;
constexpr float kMirroredPanelScaleX = -0.8f;
constexpr float kMirroredTextX = 480;

// Type 3, like any value other than 1 and 2, gives an empty node, so build can place and add the
// result without a null check.
std::shared_ptr<engine::Node> makeIndicator(int type) {
  auto indicator = engine::Node::create();
  if (type == 1) {
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(NewGuildeLayer::kRingFile);
    auto ring = engine::Armature::create(NewGuildeLayer::kRingArmature);
    ring->getAnimation()->playWithIndex(0);
    indicator->addChild(ring, 2);
  } else if (type == 2) {
    auto hand = engine::Sprite::create(NewGuildeLayer::kHandImage);
    hand->setScale(kHandScale);
    hand->setPosition(0, -kHandDrop);
    // The four moves add up to zero (x: 0 + 100 - 100 + 0, y: -10 - 10 + 10 + 10). Otherwise the
    // hand would drift further from the target with each 3 second round.
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5, engine::Vec2(0, -10)), engine::MoveBy::create(1, engine::Vec2(100, -10)),
        engine::MoveBy::create(1, engine::Vec2(-100, 10)), engine::MoveBy::create(0.5, engine::Vec2(0, 10)))));
    indicator->addChild(hand, 2);
  }
  return indicator;
}

// Where the cut-out image stands relative to the target's anchor.
engine::Vec2 stencilOffset(const std::string& imageName) {
  if (imageName == "zhujiemian_batton_juese") return {0, 7};
  if (imageName == "zhujiemian_batton_wujinmoshi") return {12, -12};
  return {0, 0};
}

// Steps 0 to 4 are neither sent nor stored. For later ones guideCurrentCount changes in the
// reply's callback, so code running right after report may still see the old count.
void report(int step) {
  if (step < NewGuildeLayer::kFirstReportedStep || !netManager) return;
  engine::Value request = engine::Value::object();
  request["step"] = step;
  // Only a successful reply reaches the callback.
  netManager->postMsg(NewGuildeLayer::kReportMsgId, request,
                      [step](const engine::Value&, int) { Config.guideCurrentCount = step; });
}

}  // namespace

void NewGuildeLayer::show(const std::shared_ptr<engine::Node>& target, std::function<void()> onDone,
                          const GuideShowOptions& options) {
  // Returns before the lock is taken, so no enableTouch is owed.
  if (!target) return;
  GVutil::disableTouch();
  // The wait runs on the target. Whichever way it ends, the lock it took is given back once;
  // a target that leaves the scene first cancels it, and then no overlay is built.
  std::weak_ptr<engine::Node> weakTarget = target;
  // Both callbacks outlive this call, so options is captured by value; mutable lets the first one
  // move onDone on into build.
  auto wait = GuideWait::create(
      kWaitSeconds,
      [weakTarget, onDone = std::move(onDone), options]() mutable {
        if (auto alive = weakTarget.lock()) build(alive, std::move(onDone), options);
        // Follows build, so touches stay locked until the overlay stands. It also runs when build
        // gives up early or the target is already gone.
        GVutil::enableTouch();
      },
      [options] {
        engine::Log::info("NewGuildeLayer: the target of step " + std::to_string(options.guide_no) +
                          " left before its overlay was built");
        GVutil::enableTouch();
      });
  target->runAction(wait);
  // A target already removed from its scene would never run the wait.
  if (target->isCleanedUp()) wait->cancel();
}

void NewGuildeLayer::build(const std::shared_ptr<engine::Node>& target, std::function<void()> onDone,
                           const GuideShowOptions& options) {
  auto scene = engine::Director::instance().getRunningScene();
  // This return and the one for a step already showing drop onDone uncalled: it runs for a
  // completed step, not for every show.
  if (!scene) return;
  const int n = options.guide_no;
  // One step at a time: a step that comes while another one shows is not shown over it.
  if (scene->getChildByName(kOverlayName)) {
    engine::Log::info("NewGuildeLayer: step " + std::to_string(n) + " dropped, another step is showing");
    return;
  }
  // Taken by reference because currentPos is written back into the table further down. A step
  // without a row still shows, with the plain dim and no dialog.
  auto& rows = Config.guide.guideData;
  auto rowIt = rows.find(n);
  GuideStepEntry* row = rowIt == rows.end() ? nullptr : &rowIt->second;

  const engine::Size visible = engine::Director::instance().getVisibleSize();
  auto overlay = engine::Panel::create();
  overlay->setName(kOverlayName);
  overlay->setContentSize(visible);
  overlay->setTouchEnabled(true);
  scene->addChild(overlay, kOverlayZ);
  auto indicator = makeIndicator(options.type);

  auto dim = GVutil::createUILayer();
  std::shared_ptr<engine::Sprite> stencil;
  if (row && row->imageName) {
    stencil = engine::Sprite::create("res/jiaoxue/" + *row->imageName + ".png");
    auto clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    // Inverted clipping draws the dim layer outside the stencil image, which leaves the hole over
    // the target.
    clip->setInverted(true);
    dim->setOpacity(kHoleDimOpacity);
    clip->addChild(dim);
    overlay->addChild(clip, 0);
  } else {
    auto plain = engine::Node::create();
    dim->setOpacity(kPlainDimOpacity);
    plain->addChild(dim);
    overlay->addChild(plain, 0);
  }
  overlay->addChild(indicator, 2);

  // Step 0 gets no dialog, even when the table has a row for it.
  if (n != 0 && row && row->type == 1) {
    auto dialog = createTaiTai(row->pos, row->content);
    overlay->addChild(dialog, 1);
    if (n == 5 && dialog->button) {
      dialog->button->setVisible(true);
      if (dialog->panelJiRong) dialog->panelJiRong->setSwallowTouches(false);
      // Read after the dialog has joined the overlay, since a world position depends on the
      // parents. The indicator then points at the button, while the hole and the touch area stay
      // at the target.
      row->currentPos = dialog->button->getWorldPosition();
    }
  }

  auto area = engine::Widget::create();
  area->setName(kTouchAreaName);
  area->setContentSize(target->getContentSize());
  area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  area->setTouchEnabled(true);
  area->setSwallowTouches(false);
  overlay->addChild(area, 2);

  engine::Node* parent = target->getParent();
  // A node's position is given in its parent's space, so the parent has to do the conversion.
  const engine::Vec2 world = parent ? parent->convertToWorldSpace(target->getPosition()) : target->getPosition();
  indicator->setPosition(row && row->currentPos ? *row->currentPos : world);
  // A stencil exists only when the row has an imageName, so both dereferences hold here.
  if (stencil) stencil->setPosition(world + stencilOffset(*row->imageName));
  area->setPosition(world);

  // The completing touch is not swallowed: once the overlay is gone the same touch goes on to
  // the listeners beneath it, the target among them.
  std::weak_ptr<engine::Node> weakOverlay = overlay;
  std::weak_ptr<engine::Node> weakTarget = target;
  // The overlay owns the area and the area owns this listener; a strong pointer to the overlay
  // would close a cycle that keeps them all alive.
  area->addTouchEventListener([weakOverlay, weakTarget, n, onDone = std::move(onDone)](engine::Widget*,
                                                                                       engine::TouchEventType type) {
    if (type != engine::TouchEventType::Began) return;
    auto layer = weakOverlay.lock();
    // An overlay without a parent means the step is already completed, so another Began does not
    // report it twice.
    if (!layer || !layer->getParent()) return;
    // A busy overlay above the target would swallow this touch before it gets there: the step
    // waits for a touch that reaches it.
    if (LodingLayer::covers(weakTarget.lock().get())) return;
    report(n);
    // Runs while the overlay is still in the scene. If onDone shows the next step, that step's
    // wait of kWaitSeconds lets the removal below happen before build looks for an overlay by
    // name.
    if (onDone) onDone();
    layer->removeFromParent();
  });
}

std::shared_ptr<GuideNode> NewGuildeLayer::createTaiTai(const engine::Vec2& pos,
                                                        const std::optional<std::string>& content) {
  auto dialog = UIBase::create<GuideNode>();
  if (content) {
    if (dialog->text) dialog->text->setString(*content);
  } else {
    dialog->setVisible(false);
  }
  // pos.x is a choice of side, not a coordinate: 0 means the left edge and any other value the
  // right edge, mirrored. With a view 960 wide, (300, 120) places the dialog at (960, 120).
  if (pos.x == 0) {
    dialog->setPosition(0, pos.y);
  } else {
    dialog->setPosition(engine::Director::instance().getVisibleSize().width, pos.y);
    // The negative scale mirrors the panel and also narrows it to 80 % of its width.
    if (dialog->panelJiRong) dialog->panelJiRong->setScaleX(kMirroredPanelScaleX);
    if (dialog->text) {
      dialog->text->setScaleX(-1);
      dialog->text->setPositionX(kMirroredTextX);
    }
  }
  return dialog;
}

}  // namespace kx
