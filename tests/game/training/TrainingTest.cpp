// The hero and pet upgrade screens over their own layouts, with the server's answers scripted.
#include <gtest/gtest.h>

#include <set>

#include "app/Prewar/training/CWTraining.h"
#include "app/Prewar/training/RoleTraining.h"
#include "app/datas/MyConfig.h"
#include "engine/base/Label.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "app/views/HubLinks.h"
#include "game/levelMap/LevelMapFixture.h"

namespace {

using engine::Value;

// a = 100, A = 10, h = 200, H = 20; cost 300 + n * 50; highest level 8.
constexpr const char* kRow = R"([{"id":1,"name":"试验机","hp_lv1":200,"atk_lv1":100,"atk_speed_lv1":190,
  "addatk":10,"addhp":20,"gold_base":300,"gold_param":50,"max_lv":8}])";

// Gives both screens the same design row and a record with one hero and one pet, so that
// differences in a result come from the screen class and not from the data.
class TrainingTest : public leveltest::LevelMapFixture {
 protected:
  void SetUp() override {
    LevelMapFixture::SetUp();
    // With the guide off, taps reach the buttons without guide steps in between; the guide test
    // turns it on again for itself.
    kx::Config.isOpenGuide = false;
    kx::Config.isPet = false;
    // The row is parsed once per table, so a test can change the hero's figures without touching
    // the pet's.
    kx::DataManager.datas["actor"] = Value::parse(kRow);
    kx::DataManager.datas["pet"] = Value::parse(kRow);
    // curPetId 0 means that no pet is deployed, in line with isPet being false. The gold covers
    // every upgrade up to the highest level, which lets a test lower it where a refusal is wanted.
    setRecord(Value{{"gold", 10000}, {"curActorID", 1}, {"curPetId", 0},
                    {"actorinfo", {{{"actorId", 1}, {"actorLevel", 1}}}},
                    {"petinfo", {{{"petId", 1}, {"petLevel", 1}}}}});
  }
  // Opens a hero or pet screen at the given level. The level goes into the record first because
  // create() already reads it; the frames then let the slide started by move() finish, so that
  // buttons are in place for taps.
  template <class T>
  std::shared_ptr<T> screen(int level) {
    record()[std::is_same_v<T, kx::RoleTraining> ? "actorinfo" : "petinfo"][0]
            [std::is_same_v<T, kx::RoleTraining> ? "actorLevel" : "petLevel"] = level;
    auto s = T::create();
    scene_->addChild(s);
    s->move();
    engine::Director::instance().stepFrames(15);
    return s;
  }
};

// Growth runs in groups of four level steps: two raise attack, then two raise HP. From level 1 the
// attack goes 100, 110, 120, then HP goes 200, 220, 240, and at level 5 attack takes its turn
// again.
TEST_F(TrainingTest, FiguresFollowTheGrowthRuleLevelByLevel) {
  // level: current attack and HP, next attack and HP.
  struct Case {
    // The last case is the highest level, 8. The next figures are still worked out there, as if a
    // level 9 followed: HP 260 becomes 280.
    int level;
    double atk, hp, nextAtk, nextHp;
  } cases[] = {{1, 100, 200, 110, 200}, {2, 110, 200, 120, 200}, {3, 120, 200, 120, 220}, {4, 120, 220, 120, 240},
               {5, 120, 240, 130, 240}, {6, 130, 240, 140, 240}, {7, 140, 240, 140, 260}, {8, 140, 260, 140, 280}};
  for (const auto& c : cases) {
    auto s = screen<kx::RoleTraining>(c.level);
    EXPECT_EQ(s->level, c.level);
    EXPECT_DOUBLE_EQ(s->preAttack, c.atk) << c.level;
    EXPECT_DOUBLE_EQ(s->preHp, c.hp) << c.level;
    EXPECT_DOUBLE_EQ(s->attack, c.nextAtk) << c.level;
    EXPECT_DOUBLE_EQ(s->hp, c.nextHp) << c.level;
    // The cost goes by the current level, not the one being bought: 350 at level 1 and 700 at
    // level 8.
    EXPECT_EQ(s->sub, 300 + 50 * c.level);
    EXPECT_EQ(s->costLabel->getString(), std::to_string(300 + 50 * c.level));
    EXPECT_EQ(s->levelLabel->getString(), std::to_string(c.level));
    EXPECT_EQ(s->attackText[0]->getString(), std::to_string(static_cast<int>(c.atk)));
    EXPECT_EQ(s->hpText[1]->getString(), std::to_string(static_cast<int>(c.nextHp)));
    // Bars: attack / (8 * 10), HP / (8 * 20).
    EXPECT_FLOAT_EQ(s->attackLoadingBar->getPercent(), std::min(100.0, c.atk / 80 * 100));
    EXPECT_FLOAT_EQ(s->hpLoadingBar->getPercent(), std::min(100.0, c.hp / 160 * 100));
    // Taken off the scene so that the next case's screen does not pile up on this one.
    s->removeFromParent();
  }
}

TEST_F(TrainingTest, PowerOfTheHeroAndThePet) {
  // An attack of 900 makes the speed term easy to follow: 90 * 900 / 900 adds exactly 90.
  kx::DataManager.datas["actor"][0]["atk_lv1"] = 900;
  auto hero = screen<kx::RoleTraining>(1);
  EXPECT_DOUBLE_EQ(hero->power, 990);  // (190 - 100) * 900 / 900 + 900
  EXPECT_EQ(hero->powerLabel->getString(), "990");
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.actorData, "power"), 990);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.actorData, "attack"), 900);
  // At speed 100 the speed term is zero, which leaves the attack alone as the power.
  kx::DataManager.datas["actor"][0]["atk_speed_lv1"] = 100;
  EXPECT_DOUBLE_EQ(screen<kx::RoleTraining>(1)->power, 900);

  auto pet = screen<kx::CWTraining>(6);
  EXPECT_DOUBLE_EQ(pet->preAttack, 130);  // a + 3A
  EXPECT_EQ(pet->powerLabel->getString(), "94");  // 130 * 0.725 = 94.25
  // The label cuts the fraction off, but the stored power keeps it: 94 is shown and 94.25 is kept.
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.petData, "power"), 130 * 0.725);
  // The pet screen has no speed text, so code shared by both screens must allow for a null here.
  EXPECT_FALSE(pet->speedText[0]);
}

// Both screens check gold and highest level before asking the server, but in opposite order. With
// both checks failing, the hero reports the level and the pet reports the gold.
TEST_F(TrainingTest, RefusedLocallyInEachScreensOrder) {
  record()["gold"] = 10;
  auto hero = screen<kx::RoleTraining>(8);
  ASSERT_TRUE(engine::tapWidget(hero->upgradeBtn));
  EXPECT_EQ(toast(*hero), "已到最大等级");
  auto pet = screen<kx::CWTraining>(8);
  ASSERT_TRUE(engine::tapWidget(pet->upgradeBtn));
  EXPECT_EQ(toast(*pet), "金币不足，请购买金币");
  // With enough gold the pet's first check passes and its level check shows.
  record()["gold"] = 10000;
  ASSERT_TRUE(engine::tapWidget(pet->upgradeBtn));
  EXPECT_EQ(toast(*pet), "已到最大等级");
  // One coin short of the 450 that level 3 costs, which pins the edge of the comparison.
  record()["gold"] = 300 + 50 * 3 - 1;
  auto poor = screen<kx::RoleTraining>(3);
  ASSERT_TRUE(engine::tapWidget(poor->upgradeBtn));
  EXPECT_EQ(toast(*poor), "金币不足，请购买金币");
  // The condition is never met, so the wait runs its full length and a request sent by mistake has
  // time to arrive.
  stepUntil([] { return false; }, 5);
  EXPECT_TRUE(server_->frames().empty());
}

// The local record changes after the server's answer: result 1 takes the cost of level 3, 450, and
// raises the level in the screen, the record and the hero's stored figures alike.
TEST_F(TrainingTest, AcceptedUpgradeChargesTheShownCostAndAdvances) {
  reply(1004, "upActorLevelRes", Value{{"result", 1}});
  auto hero = screen<kx::RoleTraining>(3);
  ASSERT_TRUE(engine::tapWidget(hero->upgradeBtn));
  hero->onUpgrade();  // a second tap while the request is out sends nothing
  ASSERT_TRUE(stepUntil(idle));
  ASSERT_EQ(received(1004, "upActorLevelReq").size(), 1u);
  EXPECT_EQ(engine::getInt(received(1004, "upActorLevelReq")[0], "actorId"), 1);
  EXPECT_EQ(toast(*hero), "升级成功");
  EXPECT_EQ(engine::getInt(record(), "gold"), 10000 - (300 + 3 * 50));
  EXPECT_EQ(hero->level, 4);
  EXPECT_EQ(hero->levelNow, 4);
  EXPECT_EQ(hero->levelLabel->getString(), "4");
  EXPECT_EQ(engine::getInt(record()["actorinfo"][0], "actorLevel"), 4);
  // Level 4 is the first with an HP step, so 220 shows that the stored figures were worked out
  // anew.
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.actorData, "hp"), 220);

  // The server's gold refusal changes nothing.
  reply(1004, "upActorLevelRes", Value{{"result", 2}});
  // The record still holds 9550 and level 4 costs 500, so the local check passes and the refusal
  // can come from the server alone.
  ASSERT_TRUE(engine::tapWidget(hero->upgradeBtn));
  ASSERT_TRUE(stepUntil(idle));
  EXPECT_EQ(toast(*hero), "金币不足，请购买金币");
  EXPECT_EQ(hero->level, 4);
  EXPECT_EQ(engine::getInt(record(), "gold"), 10000 - 450);
}

// No pet is deployed here, yet the upgrade must fill petData. Level 2 gives attack 110 and power
// 110 * 0.725 = 79.75.
TEST_F(TrainingTest, PetUpgradeWhileWithdrawnStillStoresItsFigures) {
  reply(1023, "upPetLevelRes", Value{{"result", 1}});
  auto pet = screen<kx::CWTraining>(1);
  ASSERT_TRUE(engine::tapWidget(pet->upgradeBtn));
  ASSERT_TRUE(stepUntil(idle));
  EXPECT_EQ(engine::getInt(record()["petinfo"][0], "petLevel"), 2);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.petData, "attack"), 110);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.petData, "power"), 110 * 0.725);
}

// The two buttons act in different touch phases. Deploying waits for the release, withdrawing
// happens as soon as the finger goes down, and each sends one request.
TEST_F(TrainingTest, DeployOnReleaseWithdrawOnTouchDownEachReported) {
  reply(1030, "updateActorPetRes", Value{{"result", 1}});
  auto pet = screen<kx::CWTraining>(2);
  EXPECT_TRUE(pet->deployBtn->isVisible());
  EXPECT_FALSE(pet->withdrawBtn->isVisible());
  auto& touches = engine::Director::instance().touchDispatcher();
  touches.dispatchTouch(engine::TouchPhase::Began, pet->deployBtn->getWorldPosition());
  EXPECT_FALSE(kx::Config.isPet);
  touches.dispatchTouch(engine::TouchPhase::Ended, pet->deployBtn->getWorldPosition());
  // Deploying takes effect at once, before the server's answer has been awaited.
  EXPECT_TRUE(kx::Config.isPet);
  EXPECT_EQ(engine::getInt(record(), "curPetId"), 1);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.petData, "power"), pet->power);
  // The deploy request must be finished before the withdraw button is looked at and pressed.
  ASSERT_TRUE(stepUntil(idle));
  ASSERT_TRUE(pet->withdrawBtn->isVisible());
  touches.dispatchTouch(engine::TouchPhase::Began, pet->withdrawBtn->getWorldPosition());
  EXPECT_FALSE(kx::Config.isPet);
  // Withdrawing clears the stored power, while the screen's own figures are not checked here.
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.petData, "power"), 0);
  // The release after a withdrawal must not send a further request; the count of two below covers
  // it.
  touches.dispatchTouch(engine::TouchPhase::Ended, pet->withdrawBtn->getWorldPosition());
  ASSERT_TRUE(stepUntil(idle));
  auto sent = received(1030, "updateActorPetReq");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(engine::getInt(sent[0], "petId"), 1);
  // A withdrawal goes out as petId 0, in the same message that deploys.
  EXPECT_EQ(engine::getInt(sent[1], "petId"), 0);
  EXPECT_EQ(engine::getInt(sent[1], "actorId"), 1);
}

// The demo and the preview volleys exclude each other: isJN is true while the demo runs, the skill
// button is hidden for that time, and the volleys start again by themselves afterwards.
TEST_F(TrainingTest, PreviewShotsStopDuringTheSkillDemo) {
  auto hero = screen<kx::RoleTraining>(1);
  engine::Director::instance().stepFrames(30);
  EXPECT_FALSE(hero->shots.empty());
  // Shots must leave the list before they reach the limit, or it would keep growing while the
  // screen is open.
  for (const auto& shot : hero->shots) EXPECT_LT(shot->getPositionX(), kx::RoleTraining::kShotLimit);
  hero->playSkillDemo();
  engine::Director::instance().stepFrames(7);  // the shade's fade, then the demo starts
  ASSERT_TRUE(hero->isJN);
  EXPECT_FALSE(hero->skillBtn->isVisible());
  // The shots in flight when the demo starts move off; no volley adds one while it runs.
  const std::set<engine::Node*> inFlight = [&] {
    std::set<engine::Node*> s;
    for (const auto& shot : hero->shots) s.insert(shot.get());
    return s;
  }();
  // Checked frame by frame, since a shot fired and removed between two distant checks would go
  // unnoticed.
  for (int frame = 0; frame < 120; ++frame) {
    engine::Director::instance().stepFrame();
    for (const auto& shot : hero->shots) ASSERT_TRUE(inFlight.count(shot.get())) << "a new shot at frame " << frame;
  }
  EXPECT_TRUE(hero->shots.empty());
  engine::Director::instance().stepFrames(50);
  EXPECT_FALSE(hero->isJN);
  EXPECT_TRUE(hero->skillBtn->isVisible());
  engine::Director::instance().stepFrames(30);
  EXPECT_FALSE(hero->shots.empty());  // the volleys again
}

TEST_F(TrainingTest, SlidesInToItsLayoutPlaceEveryTime) {
  auto pet = screen<kx::CWTraining>(1);
  const float in = pet->panelJiRong->getPositionX();
  pet->fadeout();
  engine::Director::instance().stepFrames(10);
  // The way out ends two slide widths to the right of the layout place, and move() must come back
  // to exactly that place, without drift.
  EXPECT_FLOAT_EQ(pet->panelJiRong->getPositionX(), in + 2 * kx::TrainingScreen::kSlide);
  pet->move();
  engine::Director::instance().stepFrames(15);
  EXPECT_FLOAT_EQ(pet->panelJiRong->getPositionX(), in);
}

TEST_F(TrainingTest, SlidOutThePanelLeavesNothingOnTheScreen) {
  auto s = screen<kx::RoleTraining>(1);
  // From this offset a check of the panel's position alone would not tell whether it can still be
  // seen, so visibility in the tree is tested.
  s->setPosition(engine::Vec2(kx::TrainingScreen::kSlide, 0));  // where the hub places it
  s->fadeout();
  engine::Director::instance().stepFrames(15);
  EXPECT_FALSE(s->panelJiRong->isVisibleInTree());
  s->move();
  engine::Director::instance().stepFrames(15);
  EXPECT_TRUE(s->panelJiRong->isVisibleInTree());
  // Coming back has to undo the fade as well; a visible panel with leftover transparency would
  // fail here.
  EXPECT_EQ(s->panelJiRong->getOpacity(), 255);
}

TEST_F(TrainingTest, EveryButtonSaysWhatItDoes) {
  auto hero = screen<kx::RoleTraining>(1);
  auto pet = screen<kx::CWTraining>(1);
  for (engine::Button* button : {hero->upgradeBtn, hero->skillBtn, pet->upgradeBtn, pet->deployBtn, pet->withdrawBtn}) {
    // Stops the test before a missing button is dereferenced in the next check.
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->getTitleText().empty()) << button->getName();
  }
}

TEST_F(TrainingTest, WithoutALevelEntryTheUnitShowsLevelOne) {
  // The screen is created by hand here because the screen() helper writes a level and would bring
  // the erased entry back.
  record().erase("actorinfo");
  auto hero = kx::RoleTraining::create();
  scene_->addChild(hero);
  EXPECT_EQ(hero->level, 1);
  EXPECT_DOUBLE_EQ(hero->preAttack, 100);
}

}  // namespace

namespace {

// The hub menu as the upgrade screens see it: a back button and the guide's continuation.
class FakeMenu : public engine::Node, public kx::HubMenuLinks {
 public:
  // The button is made here but joins the menu in the test, and it is given no handler of its own.
  FakeMenu() {
    back = engine::Button::create("res/jiaoxue/daoju_batton_fanhui.png");
    back->setPosition(60, 580);
  }
  // A null panel is a possible answer, so the pet screen has to get through the whole guide
  // without one.
  kx::HubStatusLinks* statusPanel() override { return nullptr; }
  void guideOrLogin() override { ++continued; }
  void changeNext() override {}
  void FriendScene() override {}
  void RoleShengji() override {}
  void CWshengji() override {}
  engine::Node* backBtnNode() override { return back.get(); }
  std::shared_ptr<engine::Button> back;
  // Counts calls of guideOrLogin, which is how the test sees that the guide has gone on past the
  // pet screen.
  int continued = 0;
};

// Walks the guide in its fixed order: deploy, upgrade, back. Each tap waits for the previous
// request and for the guide to move on, because the next step is not ready before that.
TEST_F(TrainingTest, PetGuideLeadsFromDeployToUpgradeToTheHubsBackButton) {
  kx::Config.isOpenGuide = true;
  reply(1030, "updateActorPetRes", Value{{"result", 1}});
  reply(1023, "upPetLevelRes", Value{{"result", 1}});
  auto menu = std::make_shared<FakeMenu>();
  scene_->addChild(menu);
  menu->addChild(menu->back);
  auto pet = kx::CWTraining::create();
  menu->addChild(pet);
  pet->setParent(menu);
  pet->move();
  advance(0.3);
  auto& steps = kx::Config.guide.guideData;
  EXPECT_FALSE(steps[10].isGuide);  // set only when the step is done
  engine::tapAt(pet->deployBtn->getWorldPosition());
  EXPECT_TRUE(kx::Config.isPet);
  // One tap on deploy completes two steps, 10 and 11; step 12 follows from the upgrade.
  EXPECT_TRUE(steps[10].isGuide);
  EXPECT_TRUE(steps[11].isGuide);
  ASSERT_TRUE(stepUntil(idle));
  advance(0.2);
  engine::tapAt(pet->upgradeBtn->getWorldPosition());
  ASSERT_TRUE(stepUntil(idle));
  EXPECT_EQ(received(1023, "upPetLevelReq").size(), 1u);
  advance(0.3);
  EXPECT_TRUE(steps[12].isGuide);
  // The fake button does nothing itself, so the count can rise only if the guide reacts to the tap
  // and calls the menu.
  engine::tapAt(menu->back->getWorldPosition());
  EXPECT_EQ(menu->continued, 1);
}

}  // namespace
