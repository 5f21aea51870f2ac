/*
 * Plays two kinds of popup in a live scene, the toast box made by createHeiKuang and the
 * TiShiLayer notice, and reads their state as time passes. ToastOwner supplies what the toast
 * works through: a panel to sit on and a pointer to the box on show. The tests move the clock with
 * advance and then look at parents, opacity and that pointer. The notice's layout must be put into
 * the fixture before the layer is created.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/tools/HeiKuang.h"
#include "app/tools/TiShiLayer.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "game/kxcore/SceneFixture.h"

namespace {

using kxtest::SceneFixture;

class ToastOwner : public kx::UIBase {
 public:
  ToastOwner() : UIBase("ToastOwner") {}
  engine::Node* panelJiRong = nullptr;
  // Holds the toast on show; it is expected to be null again once the box has gone.
  std::shared_ptr<engine::Node> heiKuang;

 protected:
  void onCreate() override {
    auto panel = engine::Panel::create();
    // The expected toast position, 480, 320, is half of this size.
    panel->setContentSize(engine::Size(960, 640));
    layerAnim->addChild(panel);
    // A plain pointer: it stays valid because layerAnim keeps the panel as its child after the
    // local shared pointer ends.
    panelJiRong = panel.get();
  }
};

class ToastTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    owner = kx::UIBase::create<ToastOwner>();
    scene_->addChild(owner);
  }
  std::shared_ptr<ToastOwner> owner;
};

TEST_F(ToastTest, ShowsTheTextOnTheBoxAtTheCentreThenFadesAndGoes) {
  kx::createHeiKuang(owner.get(), "体力不足");
  auto box = std::dynamic_pointer_cast<engine::Sprite>(owner->heiKuang);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getParent(), owner->panelJiRong);
  EXPECT_EQ(box->getImageName(), kx::kHeiKuangImage);
  EXPECT_EQ(box->getPosition(), engine::Vec2(480, 320));
  ASSERT_EQ(box->getChildrenCount(), 1u);
  auto* label = dynamic_cast<engine::Label*>(box->getChildren()[0].get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "体力不足");
  EXPECT_EQ(label->getFontName(), "Arial");
  EXPECT_EQ(label->getFontSize(), 20);
  EXPECT_EQ(label->getColor(), engine::Color3B(229, 229, 229));
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->getPosition(),
            engine::Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));

  // The checks fit a hold of about 0.5 s and a fade of about 1 s: opaque at 0.5 s, half of 255 at
  // 1.0 s, gone by 1.55 s.
  advance(0.5);
  EXPECT_EQ(box->getOpacity(), 255);
  advance(0.5);
  EXPECT_NEAR(label->getDisplayedOpacity(), 128, 5);  // the text fades with its box
  advance(0.55);
  EXPECT_EQ(box->getParent(), nullptr);
  EXPECT_EQ(owner->heiKuang, nullptr);
}

TEST_F(ToastTest, ANewerToastReplacesTheOlderAtOnce) {
  kx::createHeiKuang(owner.get(), "first");
  auto first = owner->heiKuang;
  advance(0.25);
  kx::createHeiKuang(owner.get(), "second");
  auto second = owner->heiKuang;
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(second->getParent(), owner->panelJiRong);
  EXPECT_EQ(owner->panelJiRong->getChildrenCount(), 1u);

  // The first toast's timer starts the fade of the toast shown then.
  advance(0.3);
  // The second toast is 0.3 s old here and the first would be 0.55 s old, so a fade already
  // running comes from the first one's timer.
  EXPECT_LT(second->getOpacity(), 255);
  advance(1.0);
  EXPECT_EQ(second->getParent(), nullptr);
  EXPECT_EQ(owner->heiKuang, nullptr);
}

class TiShiLayerTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    std::ifstream in(std::string(MORV_SOURCE_DIR) + "/" + kx::TiShiLayer::kLayout);
    std::stringstream text;
    text << in.rdbuf();
    put(kx::TiShiLayer::kLayout, text.str());
  }
};

TEST_F(TiShiLayerTest, ShowsItsTextAndHidesAfterTheButton) {
  auto notice = kx::UIBase::create<kx::TiShiLayer>();
  scene_->addChild(notice);
  ASSERT_NE(notice->panel, nullptr);
  ASSERT_NE(notice->text, nullptr);
  ASSERT_NE(notice->button, nullptr);
  EXPECT_EQ(notice->getClassName(), "TiShiLayer");
  EXPECT_TRUE(notice->layerBg->isVisible());
  EXPECT_EQ(notice->getPopType(), kx::UIPopTypeShowDirect);
  EXPECT_EQ(notice->getClickType(), kx::UIClickTypeThroughable);
  // The message means "component not found", so its absence shows that the layout has the parts
  // the layer looks up.
  EXPECT_FALSE(log_->hasLine("未找到组件"));

  notice->setStringTxt("已赠送");
  EXPECT_EQ(notice->text->getString(), "已赠送");

  engine::Director::instance().stepFrame();
  engine::tapWidget(notice->button);
  advance(0.05);
  // The hide comes with a delay: not yet at 0.05 s after the tap, done by 0.15 s.
  EXPECT_TRUE(notice->isVisible());
  advance(0.1);
  EXPECT_FALSE(notice->isVisible());
  // The notice is hidden but keeps its parent, which is why setVisible alone brings it back below.
  EXPECT_EQ(notice->getParent(), scene_.get());

  // Shown again for a later notice.
  notice->setVisible(true);
  notice->setStringTxt("again");
  EXPECT_EQ(notice->text->getString(), "again");
}

}  // namespace
