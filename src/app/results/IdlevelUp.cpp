/*
 * Builds and runs the level-up popup. onCreate binds the layout, hides its pieces, creates the
 * number labels and starts buildUp, whose sequence reveals everything in stages within about a
 * second. setCYtxt writes to those labels, so it needs onCreate to have run. The popup leaves
 * through the button (onOk) or the dim background (closeByBackground); the two share leaving_, so
 * the first one wins, and both go through runCallback, so the callback runs at most once.
 */
#include "app/results/IdlevelUp.h"

#include <cmath>
#include <string>

#include "app/results/SettleShared.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/Armature.h"
#include "engine/base/Director.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/TouchListener.h"
#include "engine/ui/Button.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr double kPopStep = 0.08;
constexpr double kShrinkSeconds = 0.2;
constexpr double kStarBurstSeconds = 0.5;
constexpr float kStarReach = 150;
constexpr float kLevelGlyphW = 30, kLevelGlyphH = 44;
constexpr float kAmountGlyphW = 20, kAmountGlyphH = 30;
constexpr float kSparkleSpeed = 0.4f;
constexpr float kRibbonDrop = 30;

}  // namespace

void IdlevelUp::onCreate() {
  addCsbFile(kLayout);
  konwBtn = getComponent<engine::Button>("konwBtn", "Button", "40");
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeClose);

  // The level number sits on the circle, the amounts at the layout's two (hidden) amount texts.
  engine::Node* circle = getComponent("Image_yuan", "ImageView", "31");
  levelLabel = engine::LabelAtlas::create("0", kLevelDigits, kLevelGlyphW, kLevelGlyphH, '0');
  levelLabel->setAnchorPoint({0.5f, 0.5f});
  if (circle) levelLabel->setPosition(circle->getPosition());
  levelLabel->setVisible(false);
  layerAnim->addChild(levelLabel, 5);
  auto amountAt = [this](const char* name, const char* tag) {
    auto label = engine::LabelAtlas::create("0", kAmountDigits, kAmountGlyphW, kAmountGlyphH, '0');
    label->setAnchorPoint({0.0f, 0.5f});
    if (engine::Node* text = getComponent(name, "Text", tag)) {
      text->setVisible(false);
      // The label is anchored at its left edge, so it takes the left edge of the text's box; the
      // text's own x would depend on the text's anchor.
      const engine::Rect box = text->getBoundingBox();
      label->setPosition(box.origin.x, text->getPositionY());
    }
    label->setVisible(false);
    layerAnim->addChild(label, 5);
    return label;
  };
  goldLabel = amountAt("Text_jinbi", "41");
  strengthLabel = amountAt("Text_tili", "42");

  // Pieces missing from the layout are left out here, so the loops over lateParts_ need no null
  // check. The whole list appears together in the last stage of buildUp.
  for (const char* name : {"Image_tiao", "Image_jinbi", "Image_tili", "Image_jia1", "Image_jia2"}) {
    if (engine::Node* part = getComponent(name)) lateParts_.push_back(part);
  }
  lateParts_.push_back(goldLabel.get());
  lateParts_.push_back(strengthLabel.get());
  for (engine::Node* part : lateParts_) part->setVisible(false);
  // These are not late parts: the earlier stages of buildUp show each of them by itself.
  for (const char* name : {"Image_yuan", "Image_caidai", "Image_wenzi", "Image_xing1", "Image_xing2", "Image_xing3",
                           "Image_xing4", "Image_xing5", "Image_xing6"}) {
    if (engine::Node* part = getComponent(name)) part->setVisible(false);
  }
  if (konwBtn) konwBtn->setVisible(false);
  onTouchEnd(konwBtn, [this] { onOk(); });

  // The dim background: takes every touch that reaches it and closes the popup when it ends.
  bgClose_ = engine::TouchListener::create();
  bgClose_->setSwallowTouches(true);
  // False while the popup or one of its parents is hidden, so an unseen popup does not claim
  // touches.
  bgClose_->onBegan = [this](const engine::Touch&) { return isVisibleInTree(); };
  bgClose_->onEnded = [this](const engine::Touch&) { closeByBackground(); };
  layerBg->addTouchListener(bgClose_);

  buildUp();
}

void IdlevelUp::buildUp() {
  const engine::Vec2 centre = engine::Director::instance().getCenter();
  const float height = engine::Director::instance().getVisibleSize().height;
  auto shrinkIn = [](engine::Node* node, float from) {
    if (!node) return;
    node->setVisible(true);
    node->setScale(from);
    node->runAction(engine::ScaleTo::create(kShrinkSeconds, 1.0f));
  };
  engine::Node* circle = getComponent("Image_yuan");
  engine::Node* ribbon = getComponent("Image_caidai");
  engine::Node* words = getComponent("Image_wenzi");
  // Two thirds up the view: at a height of 720 the circle stands at 480.
  if (circle) circle->setPosition(centre.x, height * 2 / 3);
  // The ribbon, with the words on it, just below the screen centre.
  const engine::Vec2 ribbonPlace(centre.x, centre.y - kRibbonDrop);
  if (ribbon) ribbon->setPosition(ribbonPlace);
  if (words) words->setPosition(ribbonPlace);
  // The circle has just moved, so the place the label got in onCreate is out of date.
  if (circle) levelLabel->setPosition(circle->getPosition());
  shrinkIn(circle, 2.0f);

  // The delays of one sequence add up, so the stages run at 0.25, 0.55, 0.75 and 1.0 s. They run
  // after buildUp has returned, which is why the pointers and shrinkIn are captured by value.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.25), engine::CallFunc::create([this, ribbon, circle, shrinkIn] {
        shrinkIn(ribbon, 2.0f);
        for (int i = 1; i <= 6; ++i) {
          engine::Node* star = getComponent("Image_xing" + std::to_string(i));
          if (!star) continue;
          star->setVisible(true);
          if (circle) star->setPosition(circle->getPosition());
          // Six directions 60 degrees apart, the first at 30. Star 1 moves by about (130, 75),
          // star 2, at 90 degrees, by (0, 150).
          const double angle = (i - 1) * M_PI / 3 + M_PI / 6;
          star->runAction(engine::MoveBy::create(
              kStarBurstSeconds, {static_cast<float>(std::cos(angle) * kStarReach),
                                  static_cast<float>(std::sin(angle) * kStarReach)}));
        }
      }),
      engine::DelayTime::create(0.3), engine::CallFunc::create([this, words, shrinkIn] {
        shrinkIn(levelLabel.get(), 3.0f);
        // The ribbon began to shrink 0.3 s earlier and needs 0.2 s, so the words appear on a
        // ribbon at rest.
        if (words) words->setVisible(true);
      }),
      engine::DelayTime::create(0.2), engine::CallFunc::create([this, circle] {
        auto sparkle = engine::Armature::create(kSparkle);
        if (circle) sparkle->setPosition(circle->getPosition());
        // Order 4 keeps the sparkle beneath the number labels, which were added at 5.
        layerAnim->addChild(sparkle, 4);
        if (sparkle->hasData()) {
          sparkle->getAnimation()->setSpeedScale(kSparkleSpeed);
          sparkle->getAnimation()->playWithIndex(0, 0);
        }
      }),
      engine::DelayTime::create(0.25), engine::CallFunc::create([this] {
        for (engine::Node* part : lateParts_) part->setVisible(true);
        if (konwBtn) {
          konwBtn->setVisible(true);
          konwBtn->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1, 1.2f),
                                                      engine::ScaleTo::create(0.1, 1.0f)));
        }
      })));
}

void IdlevelUp::setCYtxt(long long gold, long long strength, long long level, std::function<void()> closeCallback) {
  shengjiGold = gold;
  zuanshinum = strength;
  goldLabel->setString(std::to_string(gold));
  strengthLabel->setString(std::to_string(strength));
  levelLabel->setString(std::to_string(level));
  // An empty function leaves the earlier callback in place, so a later call can change the numbers
  // without losing it.
  if (closeCallback) callback = std::move(closeCallback);
}

void IdlevelUp::runCallback() {
  if (callbackRun_) return;
  // Set before the call, so a callback that leads back here does not run a second time.
  callbackRun_ = true;
  if (callback) callback();
}

void IdlevelUp::onOk() {
  // A second tap before the popup has gone does nothing more.
  if (leaving_) return;
  leaving_ = true;
  // Called at once, while the popup is still on screen; the removal follows kRemoveSeconds later.
  runCallback();
  if (getParent()) {
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveSeconds), engine::RemoveSelf::create()));
  }
}

void IdlevelUp::closeByBackground() {
  if (leaving_) return;
  leaving_ = true;
  // The popup stays on screen for two more steps of 0.08 s, and the button takes no touches during
  // them.
  if (konwBtn) konwBtn->setTouchEnabled(false);
  // The opener's function (a guide step that waits on this popup) follows this close as well:
  // a guide must not be left waiting for a button that was never pressed.
  runCallback();
  // Only layerAnim shrinks. The popup as a whole goes in the last step, since removing it earlier
  // would cut the animation short.
  layerAnim->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kPopStep, 1.1f), engine::ScaleTo::create(kPopStep, 0.0f),
      engine::CallFunc::create([this] {
        setVisible(false);
        // Comes last because it may release the final reference to the popup; nothing may use this
        // object afterwards.
        removeFromParent();
      })));
}

}  // namespace kx
