// The hub status panel and the stamina strip it shares with the top bar: countdown text, pips,
// the extra points, the head portrait, combat power and the mail refresh.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Prewar/HubStamina.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/xkq_MainScene.h"
#include "app/datas/managers/timerManager.h"
#include "app/tools/Common.h"
#include "engine/base/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/hub/HubFixture.h"

namespace hubtest {
namespace {

// Seconds are not padded, so 545 is 9 * 60 + 5 and reads "9:5". Zero seconds are written as "00",
// as in "10:00", and negative input is shown as zero.
TEST(StaminaClockTest, MinutesAndSecondsWithoutALeadingZero) {
  const std::pair<long long, const char*> cases[] = {
      {600, "10:00"}, {545, "9:5"}, {61, "1:1"}, {59, "0:59"}, {0, "0:00"}, {-4, "0:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(kx::staminaClock(seconds), text) << seconds;
}

class StatusPanelTest : public HubFixture {
 protected:
  // Puts the panel straight into the scene without a menu around it. Record fields a test needs at
  // creation must be set before this call.
  std::shared_ptr<kx::PrewarScene> open() {
    auto panel = kx::UIBase::create<kx::PrewarScene>();
    scene_->addChild(panel);
    return panel;
  }
  // A missing pip counts as unlit, so a null entry lowers the count instead of crashing the test.
  static int litPips(const kx::PrewarScene& panel) {
    int lit = 0;
    for (engine::Node* pip : panel.roleEnergy) lit += pip && pip->isVisible() ? 1 : 0;
    return lit;
  }
};

TEST_F(StatusPanelTest, ShowsThePlayerRecord) {
  auto panel = open();
  EXPECT_EQ(panel->labelMingZi->getString(), "测试员");
  EXPECT_EQ(panel->level->getString(), "3");
  EXPECT_EQ(panel->labelShuYi->getString(), "1000");
  EXPECT_EQ(panel->labelShuEr->getString(), "60");
  EXPECT_EQ(panel->jifen->getString(), "7");
  EXPECT_EQ(panel->RoleExp->getString(), "50");
  // The needed experience is taken from the table row whose id is the player's level, 3, so the
  // test follows the table and not a fixed number.
  for (const auto& row : kx::DataManager.EXPTab) {
    if (engine::getInt(row, "id") == 3) EXPECT_EQ(panel->NeedExp->getString(), std::to_string(engine::getInt(row, "exp")));
  }
  EXPECT_FLOAT_EQ(panel->infopanel->getScaleY(), 0);
}

// Five pips are the limit: 6 points light five and show "+1", 15 show "+10". At exactly 5 there is
// nothing extra, so the countdown is shown.
TEST_F(StatusPanelTest, PipsAndExtraPointsFollowTheStamina) {
  struct Case {
    long long strength;
    int lit;
    const char* label;  // null: the countdown
  };
  for (const Case& c : {Case{0, 0, nullptr}, Case{5, 5, nullptr}, Case{6, 5, "+1"}, Case{15, 5, "+10"}}) {
    record()["strength"] = c.strength;
    record()["restTime"] = 600;
    // The rest time counts from curTime, so both are set together. After 100 seconds, 600 - 100 =
    // 500 seconds are left, which reads "8:20", and no point is due yet.
    kx::strengthManager.curTime = clock_;
    auto panel = open();
    clock_ += 100;
    panel->tick();
    EXPECT_EQ(litPips(*panel), c.lit) << c.strength;
    EXPECT_EQ(panel->labelTime->getString(), c.label ? c.label : "8:20") << c.strength;
    EXPECT_EQ(engine::getInt(record(), "strength"), c.strength);
    panel->removeFromParent();
  }
}

TEST_F(StatusPanelTest, PipsFollowStaminaBoughtAndSpentWhileThePanelIsShown) {
  record()["strength"] = 1;
  record()["restTime"] = 600;
  kx::strengthManager.curTime = clock_;
  auto panel = open();
  ASSERT_EQ(litPips(*panel), 1);
  // The jumps skip several points at once and go both ways, from 32 down to 3 for instance. Pips
  // must be set from the current value at each tick, not stepped by one.
  const std::pair<long long, int> steps[] = {{11, 5}, {32, 5}, {3, 3}, {7, 5}};
  for (const auto& [strength, lit] : steps) {
    record()["strength"] = strength;
    panel->tick();
    EXPECT_EQ(litPips(*panel), lit) << strength;
    if (strength > 5) EXPECT_EQ(panel->labelTime->getString(), "+" + std::to_string(strength - 5));
  }
}

TEST_F(StatusPanelTest, FiguresChangedByAnotherScreenShowAtTheNextTick) {
  auto panel = open();
  // A mail claimed through a top bar that does not refresh the panel, and a task claim that
  // raises the level.
  record()["gold"] = 1500;
  record()["diamond"] = 75;
  record()["credit"] = 9;
  record()["level"] = 4;
  record()["exp"] = 5;
  // The tick is the only call made after the record changed, so it alone must carry the new
  // figures to the labels.
  panel->tick();
  EXPECT_EQ(panel->labelShuYi->getString(), "1500");
  EXPECT_EQ(panel->labelShuEr->getString(), "75");
  EXPECT_EQ(panel->jifen->getString(), "9");
  EXPECT_EQ(panel->level->getString(), "4");
  EXPECT_EQ(panel->RoleExp->getString(), "5");
}

// The countdown shows "0:00" for a full second. At 30 seconds nothing is credited yet; at 31 the
// point arrives and the count starts again from 600.
TEST_F(StatusPanelTest, CountdownReachesZeroThenCreditsAPointAndStartsAgain) {
  auto panel = open();  // 3 points, 30 s to the next
  clock_ += 30;
  panel->tick();
  EXPECT_EQ(panel->labelTime->getString(), "0:00");
  EXPECT_EQ(engine::getInt(record(), "strength"), 3);
  clock_ += 1;
  panel->tick();
  EXPECT_EQ(engine::getInt(record(), "strength"), 4);
  EXPECT_EQ(panel->labelTime->getString(), "10:00");
  EXPECT_EQ(litPips(*panel), 4);
}

TEST_F(StatusPanelTest, HeadPortraitOnlyForHeadsOneToFour) {
  // 1 and 4 are the ends of the valid range; 0, 5 and -1 lie outside it and must leave head null.
  for (long long head : {1, 4, 0, 5, -1}) {
    record()["headId"] = head;
    auto panel = open();
    EXPECT_EQ(panel->head != nullptr, head >= 1 && head <= 4) << head;
    panel->removeFromParent();
  }
}

// Values of the wrong type count as missing and are not converted: headId "2" gives no portrait
// and strength "3" lights no pip, though both would be valid as numbers.
TEST_F(StatusPanelTest, MistypedRecordShowsDefaults) {
  setRecord(Value::parse(R"({"userName":5,"headId":"2","level":"x","gold":"many","diamond":null,"strength":"3",
    "actorinfo":7,"petinfo":"none","itemList":{}})"));
  auto panel = open();
  panel->tick();
  EXPECT_EQ(panel->labelShuYi->getString(), "0");
  EXPECT_EQ(panel->labelShuEr->getString(), "0");
  EXPECT_EQ(panel->head, nullptr);
  EXPECT_EQ(litPips(*panel), 0);
}

TEST_F(StatusPanelTest, CombatPowerAddsThePetOnlyWhenDeployed) {
  auto panel = open();
  const double hero = engine::getNumber(kx::DataManager.actorData, "power");
  ASSERT_GT(hero, 0);
  // The label shows the power rounded down, while the "fighting" value checked at the end keeps
  // its fraction.
  EXPECT_EQ(panel->zhandouli_txt->getString(), std::to_string(static_cast<long long>(std::floor(hero))));
  // The flag is what brings the pet into the sum. Both it and the power figures must be in place
  // before the panel computes its total.
  kx::Config.isPet = true;
  kx::zhandouli(1, 1, 2);
  panel->zhandouli();
  const double both = hero + engine::getNumber(kx::DataManager.petData, "power");
  EXPECT_GT(both, hero);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.userData, "fighting"), both);
}

// Panel and top bar share one mail timer, so whichever ticks first after the period sends the
// request and the other must not send a second.
TEST_F(StatusPanelTest, MailIsFetchedOncePerPeriodAcrossPanelAndBarAndTheBounceFollowsTheList) {
  kx::timerManager.mails = Value::parse(R"([{"uid":1}])");
  auto panel = open();
  auto bar = kx::UIBase::create<kx::xkq_MainScene>();
  scene_->addChild(bar);
  // Taken before any frame runs, while the button is still at rest; the last check compares
  // against it.
  const float rest = panel->buttonMailbox->getPositionY();
  play(1);
  EXPECT_NE(panel->buttonMailbox->getPositionY(), rest);  // bouncing

  reply(1027, Value{{"mails", Value::array()}});
  clock_ += kx::TimerManagerTable::FRESHTIME;
  panel->tick();
  ASSERT_TRUE(idle());
  // Gives the bar a tick of its own, which could send a second request, and lets the bounce settle
  // once the list is empty.
  play(1.2);
  EXPECT_EQ(received(1027).size(), 1u);
  EXPECT_TRUE(kx::timerManager.mails.empty());
  EXPECT_FLOAT_EQ(panel->buttonMailbox->getPositionY(), rest);
}

}  // namespace
}  // namespace hubtest
