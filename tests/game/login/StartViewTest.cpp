#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/login/LoginLayer.h"
#include "app/views/MainScene.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "game/login/LoginFixture.h"

namespace {

using logintest::LoginFixture;

class StartViewTest : public LoginFixture {
 protected:
  // Starts the application as the game does; the clock of the view counts from here.
  kx::MainScene* start(bool skipLogo) {
    app_ = kx::MyApp::create();
    app_->skipLogo = skipLogo;
    app_->run();
    return findInScene<kx::MainScene>();
  }

  // The logo: the sprite on the white layer, if still there.
  static engine::Sprite* logo(kx::MainScene* view) {
    auto* white = dynamic_cast<engine::LayerColor*>(view->getChildren().front().get());
    if (!white || white->getColor() != engine::Color3B(255, 255, 255)) return nullptr;
    return white->getChildren().empty() ? nullptr : dynamic_cast<engine::Sprite*>(white->getChildren().front().get());
  }

  std::shared_ptr<kx::MyApp> app_;
};

TEST_F(StartViewTest, LogoFadesOnWhiteThenLoginOpensOnBlackAtTwoSeconds) {
  kx::MainScene* view = start(false);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(logo(view), nullptr);
  EXPECT_EQ(logo(view)->getImageName(), "res/zhujueda.png");

  advance(0.25);
  EXPECT_EQ(logo(view)->getOpacity(), 0);
  advance(0.2);  // 0.45 s: fading in
  EXPECT_GT(logo(view)->getOpacity(), 0);
  EXPECT_LT(logo(view)->getOpacity(), 255);
  advance(0.2);  // 0.65 s
  EXPECT_EQ(logo(view)->getOpacity(), 255);
  advance(0.9);  // 1.55 s
  EXPECT_EQ(logo(view)->getOpacity(), 255);
  advance(0.25);  // 1.8 s: fading out
  EXPECT_LT(logo(view)->getOpacity(), 255);
  EXPECT_GT(logo(view)->getOpacity(), 0);
  advance(0.12);  // 1.92 s
  EXPECT_EQ(findInScene<kx::LoginLayer>(), nullptr);

  advance(0.13);  // 2.05 s
  auto* login = findInScene<kx::LoginLayer>();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(logo(view), nullptr);
  // The white layer stays below; the login screen sits on a black layer above it.
  ASSERT_EQ(view->getChildrenCount(), 2u);
  auto* black = dynamic_cast<engine::LayerColor*>(view->getChildren().back().get());
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(login->getParent(), black);

  // The start button pops up 1.3 s into the login screen's intro.
  ASSERT_NE(login->button, nullptr);
  advance(1.2);  // 3.25 s
  EXPECT_EQ(login->button->getScale(), 0);
  advance(0.4);  // 3.65 s
  EXPECT_FLOAT_EQ(login->button->getScale(), 1);
}

TEST_F(StartViewTest, SkippedLogoOpensLoginOnBlackAfterAMoment) {
  kx::MainScene* view = start(true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getChildrenCount(), 0u);
  advance(0.1);
  ASSERT_NE(findInScene<kx::LoginLayer>(), nullptr);
  ASSERT_EQ(view->getChildrenCount(), 1u);
  EXPECT_EQ(view->getChildren().front()->getColor(), engine::Color3B(0, 0, 0));
}

}  // namespace
