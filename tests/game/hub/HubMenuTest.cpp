// The hub's main menu: the endless button's gate, the entry requests and their marks, the
// sign-in popup, the hub's guide steps and the upgrade panels opened in place.
#include <gtest/gtest.h>

#include "app/Prewar/PrewarBuyPanel.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/beginScene.h"
#include "app/Prewar/xkq_MainScene.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "engine/anim/Armature.h"
#include "engine/base/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "game/hub/HubFixture.h"

namespace hubtest {
namespace {

// Counts the popups built; tests set it back to 0 themselves, as it outlives each of them.
int signInPopups = 0;

// Counts its own construction. A test registers it under the class name xkq_qiandao, so that the
// menu builds it when it creates the sign-in popup by name.
class SignInPopup : public kx::UIBase {
 public:
  SignInPopup() : UIBase("xkq_qiandao") { ++signInPopups; }

 protected:
  void onCreate() override { setClickType(kx::UIClickTypeThroughable); }
};

class HubMenuTest : public HubFixture {
 protected:
  // Replaces menu_ but does not take an earlier menu off the scene, so a test that opens twice
  // removes the first one itself.
  std::shared_ptr<kx::beginScene> open() {
    menu_ = kx::UIBase::create<kx::beginScene>();
    scene_->addChild(menu_);
    return menu_;
  }
  // Guide overlays hang directly on the scene and not on the menu, so they outlive a menu that is
  // removed.
  int overlays() const {
    int n = 0;
    for (const auto& child : scene_->getChildren()) n += child->getName() == kx::NewGuildeLayer::kOverlayName ? 1 : 0;
    return n;
  }
  std::string toast() const {
    // No box and an empty box both read as no toast.
    if (!menu_->heiKuang || menu_->heiKuang->getChildren().empty()) return "";
    auto* label = dynamic_cast<engine::Label*>(menu_->heiKuang->getChildren().front().get());
    return label ? label->getString() : "";
  }

  std::shared_ptr<kx::beginScene> menu_;
};

TEST_F(HubMenuTest, EndlessOpensOnceTheFourthLevelIsWonOrGuideTwoIsOver) {
  kx::Config.guide.guideData[32].isGuide = true;  // the item panel's own step
  struct Case {
    bool guideTwo;
    int openLevel;
    bool opens;
  };
  // While guide two is on, openLevel 5 means the fourth level is won: 4 is refused and 5 opens.
  // With guide two over, even level 1 opens.
  for (const Case& c : {Case{true, 4, false}, Case{true, 5, true}, Case{false, 1, true}}) {
    kx::Config.isOpenGuideTwo = c.guideTwo;
    kx::Config.openLevel = c.openLevel;
    // A successful tap leaves Mode true, so it is cleared before each case.
    kx::Config.Mode = false;
    open();
    ASSERT_TRUE(engine::tapWidget(menu_->wujinBtn));
    kx::PrewarBuyPanel* panel = find<kx::PrewarBuyPanel>(menu_.get());
    EXPECT_EQ(panel != nullptr, c.opens) << c.openLevel;
    EXPECT_EQ(kx::Config.Mode, c.opens);
    EXPECT_EQ(toast(), c.opens ? "" : kx::beginScene::kEndlessLockedText);
    if (!c.opens) {  // the long refusal stands inside its box
      // Both boxes are taken in world space, because the text's own position is relative to its
      // box.
      const engine::Rect box = menu_->heiKuang->getWorldBoundingBox();
      const engine::Rect text = menu_->heiKuang->getChildren().front()->getWorldBoundingBox();
      EXPECT_GE(text.getMinX(), box.getMinX());
      EXPECT_LE(text.getMaxX(), box.getMaxX());
    }
    EXPECT_EQ(menu_->panelJiRong->isVisible(), !c.opens);
    // White is the untinted colour, so the picture must be back to normal whether the tap opened
    // the panel or was refused.
    EXPECT_EQ(menu_->wujinArmature->getColor(), engine::Color3B(255, 255, 255));
    menu_->removeFromParent();
  }
}

TEST_F(HubMenuTest, EntryRequestsSetTheTaskAndFriendMarks) {
  // The menu sends both requests by itself after a delay, so the replies have to be in place
  // before it opens.
  reply(1031, Value{{"taskId", Value::parse("[16]")}});
  reply(1016, Value{{"friends", Value::parse(R"([{"friendId":7},{"friendId":8}])")},
                    {"invited", Value::parse(R"([{"friendId":9}])")}});
  open();
  play(0.2);
  EXPECT_TRUE(received(1031).empty());  // 0.3 s after the build
  // The two calls make 0.4 s together and so pass the 0.3 s delay; idle() then waits for the
  // answers.
  play(0.2);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(1031).size(), 1u);
  EXPECT_EQ(received(1016).size(), 1u);
  EXPECT_TRUE(menu_->renwuTishi->isVisible());
  EXPECT_TRUE(menu_->HaoyouTianHaoSp->isVisible());
  // The count takes the two entries of friends and leaves out the one under invited.
  EXPECT_EQ(kx::Config.FriendCount, 2);
  EXPECT_EQ(kx::DataManager.NetwanchengID, Value::parse("[16]"));

  // No finished task on the server, but one done here: the mark shows all the same.
  reply(1031, Value{{"taskId", Value::array()}});
  reply(1016, Value::object());
  // The task mark needs either source: a finished id from the server or a finished task in the
  // local progress.
  kx::DataManager.curMissonID[3]["state"] = true;
  menu_->removeFromParent();
  open();
  play(0.4);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(menu_->renwuTishi->isVisible());
  EXPECT_FALSE(menu_->HaoyouTianHaoSp->isVisible());
  EXPECT_EQ(kx::Config.FriendCount, 0);
}

TEST_F(HubMenuTest, SignInPopupsNeverStack) {
  signInPopups = 0;
  kx::classRegistry.add("xkq_qiandao", [] { return kx::UIBase::create<SignInPopup>(); });
  // There is a sign-in award to collect; with the fixture's 0 the menu would have no reason to
  // show the popup.
  record()["landAwardCount"] = 2;
  open();
  // These calls fall inside the delay of the popup that opening the menu asked for, and all of
  // them together may build only one.
  menu_->guideOrLogin();
  menu_->guideOrLogin();
  play(0.3);
  EXPECT_EQ(signInPopups, 1);
  menu_->guideOrLogin();  // the equipment bar's close, an upgrade step
  play(0.4);
  EXPECT_EQ(signInPopups, 1);
  // The popup on screen is what blocks the next one. Once it is removed, the same call builds a
  // second.
  menu_->qiandao->removeFromParent();
  menu_->guideOrLogin();
  play(0.4);
  EXPECT_EQ(signInPopups, 2);

  // Not while the first login still holds guide one.
  signInPopups = 0;
  menu_->removeFromParent();
  // The award count is still 2, so the flag alone holds the popup back.
  kx::Config.isGuideOneLogin = true;
  open();
  play(0.4);
  EXPECT_EQ(signInPopups, 0);
}

TEST_F(HubMenuTest, FirstHubStepTakesATouchAnywhereThenPointsAtTheHero) {
  kx::Config.isOpenGuide = true;
  open();
  play(0.2);
  ASSERT_EQ(overlays(), 1);
  // A step is marked as done when it is shown, not when it is touched.
  EXPECT_TRUE(kx::Config.guide.guideData[5].isGuide);
  // The point lies on no particular widget: this step accepts a touch anywhere, and the touch
  // marks step 6 at once.
  engine::tapAt(engine::Vec2(700, 500));
  EXPECT_TRUE(kx::Config.guide.guideData[6].isGuide);
  play(0.2);
  ASSERT_TRUE(idle());  // the step's report is answered
  ASSERT_EQ(overlays(), 1);
  // One tap has to do two things: end the step, so no overlay is left, and reach the button
  // beneath it.
  ASSERT_TRUE(engine::tapWidget(menu_->roleBtn));  // the step's touch opens the hero panel at once
  EXPECT_EQ(overlays(), 0);
  EXPECT_NE(menu_->person, nullptr);
}

TEST_F(HubMenuTest, GuideShowsEachHubStepOnce) {
  kx::Config.isOpenGuide = true;
  // With the first eight steps done, step 9 is the next; one overlay shows that the second row for
  // it did not fire as well.
  for (int step = 1; step <= 8; ++step) kx::Config.guide.guideData[step].isGuide = true;
  open();  // step 8 done: step 9 on the pet button, and not again by the row that repeats it
  play(0.2);
  EXPECT_TRUE(kx::Config.guide.guideData[9].isGuide);
  EXPECT_EQ(overlays(), 1);

  // Step 31 needs exactly five open levels and guide one over.
  menu_->removeFromParent();
  // Marks steps 1 to 30 and clears all later ones, including what the first half of the test set.
  for (auto& [step, row] : kx::Config.guide.guideData) row.isGuide = step <= 30;
  kx::Config.isOpenGuide = false;
  kx::Config.isOpenGuideTwo = true;
  // Six open levels are past the condition, so the step must stay unmarked even after its delay.
  // With 5 the same menu shows it on the next guideOrLogin(), without being rebuilt.
  kx::Config.openLevel = 6;
  open();
  play(0.6);
  EXPECT_FALSE(kx::Config.guide.guideData[31].isGuide);
  kx::Config.openLevel = 5;
  menu_->guideOrLogin();
  play(0.6);
  EXPECT_TRUE(kx::Config.guide.guideData[31].isGuide);
}

TEST_F(HubMenuTest, GuideOnePointsAtTheEquipmentAndTaskButtonsByTheStepsDone) {
  kx::Config.isOpenGuide = true;
  // steps 1 to `doneTo` done: the step shown, on which button, after how long; 0 none.
  struct Case {
    int doneTo;
    int shown;
    bool onTasks;
    double delay;
  } cases[] = {{12, 13, false, 0}, {17, 13, false, 0}, {19, 13, false, 0},
               {21, 0, false, 0},  {22, 23, true, 0.5}, {26, 27, true, 0.5}};
  // Step 13 comes up after step 12 and again with 17 or 19 steps done, when its flag is already
  // set. With 21 done nothing shows. After 22 and 26 the next step points at the task button, half
  // a second later.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doneTo);
    for (auto& [step, row] : kx::Config.guide.guideData) row.isGuide = step <= c.doneTo;
    open();
    if (c.delay > 0) {
      // For a delay of 0.5 this stops at 0.4 s, where nothing may show yet; the 0.2 s that follow
      // carry it to 0.6 s.
      play(c.delay - 0.1);
      EXPECT_EQ(overlays(), 0);
    }
    play(0.2);
    ASSERT_EQ(overlays(), c.shown ? 1 : 0);
    // Only the step shown is marked; the steps shown again touch no flag.
    for (const auto& [step, row] : kx::Config.guide.guideData) {
      EXPECT_EQ(row.isGuide, step <= c.doneTo || step == c.shown) << step;
    }
    if (c.shown) {
      engine::Node* area = engine::findByName(scene_.get(), kx::NewGuildeLayer::kTouchAreaName);
      ASSERT_TRUE(area);
      engine::Button* target = c.onTasks ? menu_->renwuBtn : menu_->zhuangbeiBtn;
      // Positions are relative to the parent, and button and touch area have different parents, so
      // both are converted to world space before they are compared.
      const engine::Vec2 at = target->getParent()->convertToWorldSpace(target->getPosition());
      const engine::Vec2 areaAt = area->getParent()->convertToWorldSpace(area->getPosition());
      EXPECT_NEAR(areaAt.x, at.x, 0.5);
      EXPECT_NEAR(areaAt.y, at.y, 0.5);
    }
    // Searches again after each removal, since the removed node must not be used any more. An
    // overlay left behind would be counted in the next case.
    for (auto* node = engine::findByName(scene_.get(), kx::NewGuildeLayer::kOverlayName); node;
         node = engine::findByName(scene_.get(), kx::NewGuildeLayer::kOverlayName)) {
      node->removeFromParent();
    }
    menu_->removeFromParent();
    // Waits for open requests, so that no answer from this case arrives during the next.
    ASSERT_TRUE(idle());
  }
}

TEST_F(HubMenuTest, UpgradePanelOpensInPlaceAndBackRestoresTheMenu) {
  open();
  // Taken before a panel opens, because opening one moves the picture 430 to the right and closing
  // it must bring it back here.
  const engine::Vec2 home = menu_->wujinArmature->getPosition();
  ASSERT_TRUE(engine::tapWidget(menu_->roleBtn));
  play(0.2);
  ASSERT_NE(menu_->person, nullptr);
  EXPECT_TRUE(menu_->person->isVisible());
  EXPECT_TRUE(menu_->backBtn->isVisible());
  EXPECT_FALSE(menu_->paihangBtn->isVisible());
  EXPECT_FALSE(menu_->wujinBtn->isTouchEnabled());
  EXPECT_FLOAT_EQ(menu_->wujinArmature->getPositionX(), home.x + 430);
  EXPECT_FALSE(menu_->smallPet->isVisible());

  ASSERT_TRUE(engine::tapWidget(menu_->petBtn));  // the other kind replaces it
  // The hero panel is hidden and not destroyed, so person stays set while the pet panel takes its
  // place.
  EXPECT_FALSE(menu_->person->isVisible());
  ASSERT_NE(menu_->chongwu, nullptr);
  EXPECT_TRUE(menu_->chongwustate);

  ASSERT_TRUE(engine::tapWidget(menu_->backBtn));
  // Runs some frames before the positions are read, so the menu has time to move back.
  play(0.3);
  EXPECT_FALSE(menu_->backBtn->isVisible());
  EXPECT_TRUE(menu_->paihangBtn->isVisible());
  EXPECT_TRUE(menu_->wujinBtn->isTouchEnabled());
  EXPECT_FLOAT_EQ(menu_->wujinArmature->getPositionX(), home.x);
  EXPECT_FLOAT_EQ(menu_->maoxianArmature->getPositionX(), menu_->maoxianBtn->getPositionX() - 10);
  EXPECT_FALSE(menu_->smallPet->isVisible());  // no pet deployed
  EXPECT_TRUE(menu_->juesestate);
}

// The pet panel is created after the hero panel, so the button has to stay in front of a panel
// added later as well.
TEST_F(HubMenuTest, BackButtonIsDrawnAboveBothUpgradePanels) {
  open();
  ASSERT_TRUE(engine::tapWidget(menu_->roleBtn));
  ASSERT_TRUE(engine::tapWidget(menu_->petBtn));
  engine::Node* holder = menu_->backBtn->getParent();
  // The position in the parent's child list stands for the draw order, later being on top. It can
  // be compared only among children of one parent, hence the parent check below; −1 means not
  // found.
  auto drawIndex = [holder](const engine::Node* node) {
    const auto& children = holder->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
      if (children[i].get() == node) return static_cast<long>(i);
    }
    return -1L;
  };
  for (const auto& panel : {menu_->person, menu_->chongwu}) {
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getParent(), holder);
    EXPECT_GT(drawIndex(menu_->backBtn), drawIndex(panel.get()));
  }
}

TEST_F(HubMenuTest, EquipmentOpensItsBarAndClosesAnOpenPanel) {
  // With this flag the small pet has to return when the panel closes; without it the pet stays
  // hidden.
  kx::Config.isPet = true;
  open();
  ASSERT_TRUE(engine::tapWidget(menu_->roleBtn));
  // Tapped while the hero panel is still open, so one tap must both open the bar and put the menu
  // back, which the hidden back button shows.
  ASSERT_TRUE(engine::tapWidget(menu_->zhuangbeiBtn));
  ASSERT_NE(menu_->xkq_MainScene, nullptr);
  EXPECT_EQ(menu_->xkq_MainScene->type, kx::SubScreenCode::Equipment);
  EXPECT_FALSE(menu_->backBtn->isVisible());
  EXPECT_TRUE(menu_->smallPet->isVisible());
}

}  // namespace
}  // namespace hubtest
