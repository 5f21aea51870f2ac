// The guided battle's first power-up drop stops the battle until its guide step is done.
#include <gtest/gtest.h>

#include <string>

#include "app/combat/BulletLayer.h"
#include "app/combat/DropItem.h"
#include "app/combat/ItemAbout.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Role.h"
#include "app/newbieGuide/GVutil.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/tools/Common.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "game/combat/BattleFixture.h"

namespace {

// Each kill in these tests rolls the item with weight 100 against 0 for the others, so killAt()
// drops exactly the kind named in the drop table.
class FirstDropGuideTest : public kxtest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);  // the HUD's layout
    put("res/juqingmoshi/fixture.csb", emptyStage(200000));
    kx::DataManager.datas["drop"] = engine::Value::parse(R"([{"id":1,"itemId":2,"diamond":0,"badge":0,"item":100}])");
    engine::Director::instance().seed(7);
    startBattle();
    advance(3.1);
    // The guide is switched on only once the battle is running. Clearing isGuide marks step 2 as
    // not yet shown, and the first drop sets it again.
    kx::Config.Mode = true;
    kx::Config.isOpenGuide = true;
    kx::Config.guide.guideData[2].isGuide = false;
    hero().playQiangkouAni();  // the flash of the first burst
  }

  void TearDown() override {
    BattleFixture::TearDown();
    kx::GVutil::resetTouchLock();
  }

  // Skips the fight: the monster goes straight to createdaoju2(), which rolls its drop at the same
  // spot.
  void killAt(engine::Vec2 at) {
    kx::MapNodeRecord record = kx::findNodeData("t_1_1_0_0");
    kx::MonsterPtr monster = battle_->monsterLayer->createMonster2(&record, at, at);
    battle_->createdaoju2(monster.get(), at);
  }
};

TEST_F(FirstDropGuideTest, TheFirstItemFreezesTheBattleUntilItsStepIsDone) {
  const engine::Vec2 at(700, 300);
  killAt(at);
  ASSERT_EQ(battle_->Daoju.size(), 1u);
  EXPECT_TRUE(kx::Config.guide.guideData[2].isGuide);
  ASSERT_TRUE(kx::Config.guide.guideData[2].currentPos.has_value());
  EXPECT_EQ(*kx::Config.guide.guideData[2].currentPos, at);
  // The layer, its bullets and its monsters have separate update schedules, so each must be seen
  // to stop.
  EXPECT_FALSE(battle_->isUpdateScheduled());
  EXPECT_FALSE(battle_->bulletLayer->isUpdateScheduled());
  EXPECT_FALSE(battle_->monsterLayer->isUpdateScheduled());
  EXPECT_FALSE(hero().isbullet);
  EXPECT_FALSE(hero().armatureQiangkou->isVisible());
  // This position serves twice: it must not change during a frozen second, and it must fall after
  // the tap because the map scrolls left.
  const float mapAt = battle_->currentMap()->getPositionX();
  advance(1.0);
  EXPECT_EQ(battle_->currentMap()->getPositionX(), mapAt);

  engine::Node* overlay = scene_->getChildByName(kx::NewGuildeLayer::kOverlayName);
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(engine::tapWidget(overlay->getChildByName(kx::NewGuildeLayer::kTouchAreaName)));
  // The tap only ends the step, so the battle gets two frames to resume before it is checked.
  frames(2);
  EXPECT_TRUE(battle_->isUpdateScheduled());
  EXPECT_TRUE(battle_->bulletLayer->isUpdateScheduled());
  EXPECT_TRUE(battle_->monsterLayer->isUpdateScheduled());
  EXPECT_LT(battle_->currentMap()->getPositionX(), mapAt);
  EXPECT_EQ(hero().getState(), kx::RoleActionState::IdleAfterMove);
  EXPECT_TRUE(hero().isbullet) << "fire on at once";
  EXPECT_FALSE(hero().armatureQiangkou->isVisible());
  // The wait is just past the 0.7 s delay, so the flash must be back by now although it was still
  // hidden right after the tap.
  advance(0.75);
  EXPECT_TRUE(hero().armatureQiangkou->isVisible()) << "the flash 0.7 s later";

  // Later items do not stop the battle (another kind: one of each kind lies on the field).
  kx::DataManager.datas["drop"] = engine::Value::parse(R"([{"id":1,"itemId":3,"diamond":0,"badge":0,"item":100}])");
  // Step 2 is already marked done, so this item only joins the uncollected first one and the list
  // grows from 1 to 2.
  killAt({600, 200});
  EXPECT_EQ(battle_->Daoju.size(), 2u);
  EXPECT_TRUE(battle_->isUpdateScheduled());
  EXPECT_TRUE(hero().isbullet);
}

TEST_F(FirstDropGuideTest, TheItemTipsPopupComesFromItsLayoutAndItsButtonStartsTheRun) {
  // Freezes the field and the hero's fire by hand, so that the button has both to restore.
  battle_->freezeField();
  hero().isbullet = false;
  battle_->createItemAbout();
  // Holding the popup here keeps it alive after it leaves the battle, so its parent can still be
  // read below.
  std::shared_ptr<kx::ItemAbout> popup;
  for (const auto& child : battle_->getChildren()) {
    if (auto found = std::dynamic_pointer_cast<kx::ItemAbout>(child)) popup = found;
  }
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->PanelJiRong, nullptr);
  ASSERT_NE(popup->quedingBtn, nullptr);
  EXPECT_TRUE(popup->layerBg->isVisible());
  ASSERT_TRUE(engine::tapWidget(popup->quedingBtn));
  frames(1);
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_TRUE(hero().isbullet);
  EXPECT_TRUE(battle_->isUpdateScheduled());
}

}  // namespace
