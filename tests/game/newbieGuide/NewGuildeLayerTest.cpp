/*
 * Runs the newbie guide in a real scene, with a target button and a loopback server that answers
 * the guide reports. A step first locks touch for a wait of six frames, then builds an overlay of
 * dimming, dialog, indicator and touch area. A tap on that area completes the step, reaches the
 * target as well and, from step 5 on, posts message 1029. The touch lock, the net manager and the
 * armature data are global, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/datas/MyConfig.h"
#include "app/datas/ProtoDelegate.h"
#include "app/newbieGuide/GVutil.h"
#include "app/newbieGuide/GuideNode.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ClippingNode.h"
#include "engine/base/Sprite.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "game/kxcore/SceneFixture.h"
#include "game/net/NetTestServer.h"
#include "kxcore/manager/NetManager.h"
#include "support/FrameWaits.h"

namespace {

using engine::Director;
using engine::Vec2;

// A scene with a button to guide to, and a loopback server that answers the guide reports.
class NewGuildeLayerTest : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    auto& files = engine::FileUtils::instance();
    files.addSearchPath(MORV_SOURCE_DIR);
    files.addSearchPath(std::string(MORV_SOURCE_DIR) + "/res");
    engine::ArmatureDataManager::getInstance().clear();
    kx::GVutil::resetTouchLock();
    kx::resetNetManager();
    kx::netManager->setProtoDelegate(kx::ProtoDelegate::getInstance());
    auto bytes = files.getDataFromFile("ProtoBuf/protobuf.pb");
    // The server side decodes and encodes with a codec of its own, loaded from the same descriptor
    // file that ships with the game.
    ASSERT_TRUE(bytes && serverCodec_.registerDescriptorSet(*bytes));
    server_ = std::make_unique<nettest::NetTestServer>([this](const kx::RequestFrame& req) {
      return nettest::answer(req, 2, serverCodec_.encode("protoMorv.updateGuideRes", {{"result", 1}}).value_or(""));
    });
    kx::netManager->setHttpUrl(server_->url());

    target_ = engine::Button::create();
    target_->setContentSize(engine::Size(100, 60));
    target_->setPosition(300, 200);
    // Counts only Began, so a full tap that reaches the target adds exactly 1.
    target_->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      if (type == engine::TouchEventType::Began) ++targetBegan_;
    });
    holder_ = engine::Node::create();
    holder_->setPosition(40, 20);  // the target's world anchor is at (340, 220)
    holder_->addChild(target_);
    scene_->addChild(holder_);
  }
  void TearDown() override {
    // Requests are cancelled first, then the server goes, whose destructor joins its connection
    // threads, and only then is the net manager reset.
    engine::HttpClient::instance().cancelAll();
    server_.reset();
    kx::resetNetManager();
    kx::GVutil::resetTouchLock();
    engine::ArmatureDataManager::getInstance().clear();
    SceneFixture::TearDown();
  }

  // Type 1 shows the ring and type 2 the hand. done_ counts completed steps and is not reset
  // between calls.
  void show(int step, int type = 1) {
    kx::NewGuildeLayer::show(target_, [this] { ++done_; }, kx::GuideShowOptions{step, type});
  }
  engine::Node* overlay() const { return scene_->getChildByName(kx::NewGuildeLayer::kOverlayName); }
  template <class T>
  T* childOf(engine::Node* parent) const {
    for (const auto& child : parent->getChildren()) {
      if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
    }
    return nullptr;
  }
  // Dereferences overlay(), as the helpers below do, so a test has to assert that the overlay
  // exists before it uses them.
  engine::Node* touchArea() const { return overlay()->getChildByName(kx::NewGuildeLayer::kTouchAreaName); }
  // The dimming: the first child of the overlay.
  engine::Node* dimHolder() const { return overlay()->getChildren().front().get(); }
  engine::Panel* dim() const { return dynamic_cast<engine::Panel*>(dimHolder()->getChildren().front().get()); }
  engine::Node* indicator() const {
    // The indicator is the unnamed child at z 2; the name check keeps the touch area from being
    // taken for it.
    for (const auto& child : overlay()->getChildren()) {
      if (child->getLocalZOrder() == 2 && child->getName().empty()) return child.get();
    }
    return nullptr;
  }

  // Counts the reports still waiting for an answer, not those ever sent. It has to be read right
  // after the tap, since stepping lets the reply remove the entry. Any other post of message 1029
  // counts too.
  size_t reportsPosted() const {
    size_t n = 0;
    for (const auto& [id, pending] : kx::netManager->getRequestBuffer()) n += pending.msgId == 1029;
    return n;
  }
  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = testsupport::kUntilDone) {
    return testsupport::stepUntil(done, maxFrames);
  }

  engine::ProtoCodec serverCodec_;
  std::unique_ptr<nettest::NetTestServer> server_;
  std::shared_ptr<engine::Node> holder_;
  std::shared_ptr<engine::Button> target_;
  int targetBegan_ = 0;
  int done_ = 0;
};

TEST_F(NewGuildeLayerTest, ShowLocksTouchesForTheWaitThenBuildsTheOverlay) {
  auto& touch = Director::instance().touchDispatcher();
  show(6);
  EXPECT_FALSE(touch.isEnabled());
  EXPECT_EQ(kx::GVutil::touchLockCount(), 1);
  EXPECT_TRUE(log_->hasLine("disable touch\t1"));
  // Five frames are still too few and the sixth builds the overlay, which pins the wait to exactly
  // six frames. Touch comes back in that same frame.
  Director::instance().stepFrames(5);
  EXPECT_EQ(overlay(), nullptr);
  Director::instance().stepFrames(1);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->getLocalZOrder(), 999);
  EXPECT_TRUE(touch.isEnabled());
  EXPECT_EQ(kx::GVutil::touchLockCount(), 0);
  EXPECT_TRUE(log_->hasLine("enable touch\t0"));

  // Row 6 cuts a hole with "zhujiemian_batton_juese", 7 points above the target's anchor.
  auto* clip = dynamic_cast<engine::ClippingNode*>(dimHolder());
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->isInverted());
  EXPECT_EQ(clip->getAlphaThreshold(), 0);
  auto* stencil = dynamic_cast<engine::Sprite*>(clip->getStencil().get());
  ASSERT_NE(stencil, nullptr);
  EXPECT_EQ(stencil->getImageName(), "res/jiaoxue/zhujiemian_batton_juese.png");
  // The target's anchor is at (340, 220), and the 7 points of this row raise the hole to 227.
  EXPECT_EQ(stencil->getPosition(), Vec2(340, 227));
  ASSERT_NE(dim(), nullptr);
  EXPECT_EQ(dim()->getBackGroundColorOpacity(), 178);
  EXPECT_EQ(dim()->getOpacity(), 89);
  // Both opacities multiply: 178 * 89 / 255 is 62 in whole numbers.
  EXPECT_EQ(dim()->getDisplayedBackGroundOpacity(), 178 * 89 / 255);

  // The ring and the touch area sit on the target's anchor; the area has its unscaled size.
  ASSERT_NE(indicator(), nullptr);
  EXPECT_EQ(indicator()->getPosition(), Vec2(340, 220));
  auto* ring = childOf<engine::Armature>(indicator());
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->hasData());
  ASSERT_NE(touchArea(), nullptr);
  EXPECT_EQ(touchArea()->getPosition(), Vec2(340, 220));
  EXPECT_EQ(touchArea()->getContentSize(), engine::Size(100, 60));

  auto* dialog = childOf<kx::GuideNode>(overlay());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), 1);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->text->getString(), *kx::Config.guide.guideData.at(6).content);
  EXPECT_EQ(dialog->layerAnim->getPosition(), Vec2(0, 100));
  EXPECT_FALSE(dialog->button->isVisible());
}

TEST_F(NewGuildeLayerTest, OnlyATouchOnTheTargetCompletesTheStepAndReachesTheTarget) {
  target_->setScale(1.5f);  // the scale does not enlarge the touch area
  show(6);
  advance(0.1);
  ASSERT_NE(overlay(), nullptr);

  // The unscaled area reaches 50 points sideways and 30 up and down from the anchor. The offsets
  // 52 and 32 lie just outside it, but would be inside if the scale of 1.5 counted, which would
  // give 75 and 45.
  for (Vec2 outside : {Vec2(800, 600), Vec2(340 + 52, 220), Vec2(340, 220 - 32)}) {
    engine::tapAt(outside);
  }
  EXPECT_EQ(done_, 0);
  EXPECT_EQ(targetBegan_, 0);
  EXPECT_NE(overlay(), nullptr);
  EXPECT_EQ(reportsPosted(), 0u);

  // Offsets of 45 and 25 are inside the unscaled area. One tap both completes the step and presses
  // the target beneath.
  engine::tapAt(Vec2(340 + 45, 220 + 25));
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(targetBegan_, 1);
  EXPECT_EQ(reportsPosted(), 1u);
  // Once the reply has emptied the buffer, the server is certain to have recorded the frame.
  ASSERT_TRUE(stepUntil([this] { return reportsPosted() == 0; }));
  ASSERT_EQ(server_->frames().size(), 1u);
  EXPECT_EQ(server_->frames()[0].msgId, 1029);
  auto sent = serverCodec_.decode("protoMorv.updateGuideReq", server_->frames()[0].body);
  ASSERT_TRUE(sent);
  EXPECT_EQ(engine::getInt(*sent, "step"), 6);
  EXPECT_EQ(kx::Config.guideCurrentCount, 6);
}

TEST_F(NewGuildeLayerTest, OnlyStepsFromFiveOnAreReported) {
  // Steps 3 and 4 against 5 mark the border; 29 and 33 show that later steps report as well. The
  // three reporting cases add up to the three frames expected at the end.
  struct Case {
    int step;
    size_t reports;
  } cases[] = {{1, 0}, {3, 0}, {4, 0}, {5, 1}, {29, 1}, {33, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    done_ = 0;
    show(c.step, c.step == 1 ? 2 : 1);
    advance(0.1);
    ASSERT_NE(overlay(), nullptr);
    engine::tapWidget(touchArea());
    EXPECT_EQ(done_, 1);
    EXPECT_EQ(reportsPosted(), c.reports);
    // Lets the report finish before the next case, which would otherwise count it again and find
    // its busy overlay over the target.
    ASSERT_TRUE(stepUntil([this] { return reportsPosted() == 0; }));
  }
  EXPECT_EQ(server_->frames().size(), 3u);
}

TEST_F(NewGuildeLayerTest, RowsShapeTheDimmingAndTheDialog) {
  // The expected look of each row: whether the dimming has a hole, whether the dialog shows, and
  // whether it stands mirrored on the right.
  struct Case {
    int step;
    bool hole;
    bool dialogShown;
    bool mirrored;
  } cases[] = {
      {3, true, true, false},  {5, false, true, false}, {10, true, true, true},
      {18, true, false, false}, {20, true, false, false}, {30, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    show(c.step);
    advance(0.1);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::ClippingNode*>(dimHolder()) != nullptr, c.hole);
    // Dimming without a hole gets the higher opacity, 140 instead of 89.
    EXPECT_EQ(dim()->getOpacity(), c.hole ? 89 : 140);
    auto* dialog = childOf<kx::GuideNode>(overlay());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->isVisible(), c.dialogShown);
    if (c.mirrored) {
      EXPECT_EQ(dialog->layerAnim->getPosition(), Vec2(960, 100));
      EXPECT_FLOAT_EQ(dialog->panelJiRong->getScaleX(), -0.8f);
      // The text is flipped once more inside the flipped panel. The two negative scales, -0.8 and
      // -1, multiply to 0.8, so the writing reads the right way round.
      EXPECT_FLOAT_EQ(dialog->text->getScaleX(), -1);
      EXPECT_EQ(dialog->text->getPositionX(), 480);
    } else {
      EXPECT_EQ(dialog->layerAnim->getPositionX(), 0);
      EXPECT_FLOAT_EQ(dialog->panelJiRong->getScaleX(), 1);
    }
    if (c.step == 3) {
      // The hole and the ring share the target's anchor.
      auto* clip = dynamic_cast<engine::ClippingNode*>(dimHolder());
      EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(340, 220));
      EXPECT_EQ(indicator()->getPosition(), Vec2(340, 220));
    }
    if (c.step == 5) {
      // The next button shows and the ring stands on it.
      EXPECT_TRUE(dialog->button->isVisible());
      // This row has no hole. Its currentPos holds the world position of the dialog's own button,
      // and the ring follows that instead of the target.
      ASSERT_TRUE(kx::Config.guide.guideData.at(5).currentPos.has_value());
      EXPECT_EQ(*kx::Config.guide.guideData.at(5).currentPos, dialog->button->getWorldPosition());
      EXPECT_EQ(indicator()->getPosition(), dialog->button->getWorldPosition());
    }
    engine::tapWidget(touchArea());
    ASSERT_EQ(overlay(), nullptr);
    ASSERT_TRUE(stepUntil([this] { return reportsPosted() == 0; }));
  }
}

TEST_F(NewGuildeLayerTest, ABusyOverlayOverTheTargetHoldsTheStepAndASecondStepWaitsItsTurn) {
  show(6);
  advance(0.1);
  ASSERT_NE(overlay(), nullptr);
  // A second step while this one shows is not laid over it.
  show(7);
  advance(0.2);
  int overlays = 0;
  for (const auto& child : scene_->getChildren()) overlays += child->getName() == kx::NewGuildeLayer::kOverlayName;
  EXPECT_EQ(overlays, 1);
  // The second step must not keep a touch lock while the first one shows, or the player could not
  // tap to finish it.
  EXPECT_EQ(kx::GVutil::touchLockCount(), 0);

  struct Case {
    int targetZ;  // the target's branch in the scene against the busy overlay's z 0
    bool completes;
  };
  // The busy overlay of the post lies at z 0. With the target's branch also at 0 the later overlay
  // covers it and the tap is held back; at 20 the branch is above it and the tap completes the
  // step. Both cases use the same guide overlay, as the first leaves it standing.
  for (const Case& c : {Case{0, false}, Case{20, true}}) {
    SCOPED_TRACE(c.targetZ);
    holder_->setLocalZOrder(c.targetZ);
    kx::netManager->postMsg(1029, engine::Value{{"step", 1}}, [](const engine::Value&, int) {});
    engine::tapAt(Vec2(340, 220));
    EXPECT_EQ(done_, c.completes ? 1 : 0);
    // Read straight after the tap, before further frames could let the waiting step build an
    // overlay of its own.
    EXPECT_EQ(overlay() == nullptr, c.completes);
    ASSERT_TRUE(stepUntil([this] { return reportsPosted() == 0; }));
  }
}

TEST_F(NewGuildeLayerTest, TheHandSwipesBelowTheTarget) {
  show(1, 2);
  advance(0.1);
  ASSERT_NE(overlay(), nullptr);
  auto* hand = childOf<engine::Sprite>(indicator());
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->getImageName(), kx::NewGuildeLayer::kHandImage);
  EXPECT_FLOAT_EQ(hand->getScale(), 0.7f);
  // The hand starts 20 points below the indicator's origin, then sinks to -30 and swipes 100
  // points to the right.
  EXPECT_EQ(hand->getPosition(), Vec2(0, -20));
  advance(0.5);
  EXPECT_NEAR(hand->getPositionY(), -30, 0.01);
  advance(1);
  EXPECT_NEAR(hand->getPositionX(), 100, 0.01);
  // The two samples are a full cycle apart, so equal x values show that the swipe repeats rather
  // than stopping at its end.
  advance(3);  // one whole cycle of 3 s later it is back
  EXPECT_NEAR(hand->getPositionX(), 100, 0.01);
  EXPECT_NEAR(hand->getPositionY(), -40, 0.01);
}

TEST_F(NewGuildeLayerTest, ATargetLeavingDuringTheWaitReleasesTheLock) {
  auto& touch = Director::instance().touchDispatcher();
  show(6);
  Director::instance().stepFrames(3);
  // Leaves after three of the six frames. The lock has to go at once, not when the wait would have
  // ended, or touch would stay off for a step that never shows.
  holder_->removeFromParent();
  EXPECT_TRUE(touch.isEnabled());
  EXPECT_EQ(kx::GVutil::touchLockCount(), 0);
  advance(0.3);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(done_, 0);

  // A target already gone never takes the lock for good either.
  kx::NewGuildeLayer::show(target_, [] {}, kx::GuideShowOptions{7, 1});
  EXPECT_TRUE(touch.isEnabled());
}

TEST_F(NewGuildeLayerTest, OverlappingWaitsKeepTouchOffUntilTheLastOverlayIsBuilt) {
  auto& touch = Director::instance().touchDispatcher();
  auto other = engine::Button::create();
  other->setContentSize(engine::Size(80, 80));
  other->setPosition(700, 400);
  scene_->addChild(other);
  show(6);
  Director::instance().stepFrames(3);
  // Starts three frames after the first wait, so the waits end at frames 6 and 9. Each holds one
  // lock, and touch returns only when the count falls from 2 through 1 to 0.
  kx::NewGuildeLayer::show(other, [] {}, kx::GuideShowOptions{7, 1});
  EXPECT_EQ(kx::GVutil::touchLockCount(), 2);
  Director::instance().stepFrames(3);
  EXPECT_NE(overlay(), nullptr);
  EXPECT_FALSE(touch.isEnabled());
  Director::instance().stepFrames(3);
  EXPECT_TRUE(touch.isEnabled());
  EXPECT_EQ(kx::GVutil::touchLockCount(), 0);
}

TEST_F(NewGuildeLayerTest, NoTargetDoesNothing) {
  kx::NewGuildeLayer::show(nullptr, [this] { ++done_; }, kx::GuideShowOptions{6, 1});
  // Checked before any frame runs: without a target the lock must not be taken even for a moment.
  EXPECT_EQ(kx::GVutil::touchLockCount(), 0);
  advance(0.2);
  EXPECT_EQ(overlay(), nullptr);
}

TEST(GVutilTest, CreateUILayerIsAFullScreenTouchableDimmingLayout) {
  auto layer = kx::GVutil::createUILayer();
  // The size equals the 960 by 640 screen, and the opacity of 178 is the same as that of the
  // guide's dimming.
  EXPECT_EQ(layer->getContentSize(), engine::Size(960, 640));
  EXPECT_TRUE(layer->isTouchEnabled());
  EXPECT_EQ(layer->getBackGroundColorType(), engine::Panel::BackGroundColorType::Solid);
  EXPECT_EQ(layer->getBackGroundColor().r + layer->getBackGroundColor().g + layer->getBackGroundColor().b, 0);
  EXPECT_EQ(layer->getBackGroundColorOpacity(), 178);
}

}  // namespace

TEST_F(NewGuildeLayerTest, EveryDialogTextStaysInsideItsPanelBesideThePortrait) {
  for (const auto& [number, step] : kx::Config.guide.guideData) {
    // Rows without text have nothing to lay out and are skipped.
    if (!step.content || step.content->empty()) continue;
    // An x of 0 gives the left-hand dialog and 100 the mirrored one, so each text is measured in
    // both layouts whichever its row uses.
    for (float x : {0.0f, 100.0f}) {
      SCOPED_TRACE(std::to_string(number) + (x == 0 ? " at the left" : " mirrored"));
      auto dialog = kx::NewGuildeLayer::createTaiTai(Vec2(x, 100), step.content);
      scene_->addChild(dialog);
      // World boxes take the mirroring and scaling of the parents into account, so the same
      // comparisons hold for both sides.
      const engine::Rect panel = dialog->panelJiRong->getWorldBoundingBox();
      const engine::Rect text = dialog->text->getWorldBoundingBox();
      const engine::Rect portrait = dialog->sprite->getWorldBoundingBox();
      EXPECT_GE(text.getMinX(), panel.getMinX());
      EXPECT_LE(text.getMaxX(), panel.getMaxX());
      EXPECT_FALSE(text.intersectsRect(portrait));
      // Removed on each pass, so that dialogs do not pile up in the scene.
      dialog->removeFromParent();
    }
  }
}
