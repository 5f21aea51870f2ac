// Stage map layers: layout choice by stage count, placeholder decoding and hiding, isBoss.
#include <gtest/gtest.h>

#include <string>

#include "app/combat/DramaLevelMap1.h"
#include "app/combat/MapLayer1.h"
#include "app/combat/StageMapLayer.h"
#include "app/combat/Successed.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "game/kxcore/SceneFixture.h"

namespace {

// Wraps the children in a one-panel layout, the panel being 3000 by 640. Both arguments are pasted
// in as raw JSON, so the tag must be number text and several children need commas between them.
std::string stage(const std::string& tag, const std::string& children) {
  return R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[)"
         R"({"kind":"Panel","name":"Panel_1","tag":)" + tag + R"(,"size":[3000,640],"children":[)" + children +
         "]}]}}";
}

// The underscore-separated fields of the name are what the layer decodes: "c1_3_2_0_0" ends up
// with typeCoin "2", the third field.
std::string placeholder(const std::string& name, int x) {
  return R"({"kind":"Node","name":")" + name + R"(","position":[)" + std::to_string(x) +
         R"(,320],"size":[100,100],"anchor":[0.5,0.5]})";
}

class StageMapLayerTest : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    kx::DataManager.datas["monster"] = engine::Value::parse(R"([{"id":1,"hp":100,"point":20}])");
    kx::DataManager.datas["gold"] = engine::Value::parse(R"([{"id":1},{"id":2},{"id":3},{"id":4},{"id":5}])");
    // The hp of 900 is how the adventure test recognises that its boss entry was joined to this
    // row.
    kx::DataManager.datas["boss_big"] = engine::Value::parse(R"([{"id":1,"hp":900}])");
  }
};

TEST_F(StageMapLayerTest, StageCountsPickTheirLayouts) {
  struct Case {
    // Combat layouts repeat after six, so 7 gives 1, 12 gives 6 and 13 gives 1. Reward layouts
    // stop at 4 instead.
    int count, combat, reward;
  } cases[] = {{1, 1, 1}, {3, 3, 3}, {4, 4, 4}, {5, 5, 4}, {6, 6, 4}, {7, 1, 4}, {12, 6, 4}, {13, 1, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(kx::StageMapLayer::combatLayoutNumber(c.count), c.combat) << c.count;
    EXPECT_EQ(kx::StageMapLayer::rewardLayoutNumber(c.count), c.reward) << c.count;
  }
  // The layer reads the count when it is made: count 7 plays combat layout 1.
  put("res/wujinmoshi/awujin1.csb", stage("0", placeholder("a_1_1_1_1", 900)));
  kx::Config.currentCombatMapCount = 7;
  auto map = kx::MapLayer1::create();
  ASSERT_NE(map->PanelJiRong, nullptr);
  EXPECT_EQ(map->renTab.size(), 1u);
  // One ordinary placeholder is enough here, unlike in the adventure layer, where the same
  // placeholder leaves isBoss false.
  EXPECT_TRUE(map->isBoss);
  EXPECT_TRUE(map->isCombatMap);
}

TEST_F(StageMapLayerTest, PlaceholdersAreDecodedHiddenAndListedInChildOrder) {
  put("res/jiangliguanqia/1jiangli4.csb",
      stage("684", placeholder("c1_3_2_0_0", 700) + "," + placeholder("c2_3_5_0_0", 500)));
  // Count 5 is held at reward layout 4, which is why the file above is 1jiangli4. Its children
  // stand at x 700 and then 500, so a list sorted by position would fail the checks below.
  kx::Config.currentRewardsMapCount = 5;
  auto reward = kx::Successed::create();
  ASSERT_EQ(reward->renTab.size(), 2u);
  EXPECT_FALSE(reward->isCombatMap);
  EXPECT_FALSE(reward->isBoss);
  EXPECT_EQ(reward->renTab[0].typeCoin, "2");
  EXPECT_EQ(reward->renTab[1].typeCoin, "5");
  EXPECT_EQ(reward->renTab[1].kind(), kx::kMapNodeGold);
  for (const auto& entry : reward->renTab) EXPECT_FALSE(entry.node->isVisible());
  EXPECT_FALSE(reward->layerBg->isVisible());
  EXPECT_EQ(reward->getClickType(), kx::UIClickTypeThroughable);
}

TEST_F(StageMapLayerTest, AdventureLayerIsABossMapOnlyWithABigBoss) {
  // The two layouts differ in the second name field of their last child: 4 leaves isBoss false, 5
  // makes it true and takes its data from boss_big.
  put("res/juqingmoshi/plain.csb", stage("0", placeholder("a_1_1_1_1", 900) + "," + placeholder("b_4_1_1_1", 1200)));
  put("res/juqingmoshi/boss.csb", stage("0", placeholder("a_1_1_1_1", 900) + "," + placeholder("z_5_1_1_1", 2000)));
  kx::Config.currentName = "plain";
  auto plain = kx::DramaLevelMap1::create();
  EXPECT_EQ(plain->renTab.size(), 2u);
  EXPECT_FALSE(plain->isBoss);
  kx::Config.currentName = "boss";
  auto boss = kx::DramaLevelMap1::create();
  EXPECT_TRUE(boss->isBoss);
  ASSERT_TRUE(boss->renTab[1].data.data.has_value());
  EXPECT_EQ(engine::getInt(*boss->renTab[1].data.data, "hp"), 900);

  // Without a level name the layer is still created, with a null panel and an empty list, so users
  // of PanelJiRong must allow for null.
  kx::Config.currentName.clear();
  auto empty = kx::DramaLevelMap1::create();
  EXPECT_EQ(empty->PanelJiRong, nullptr);
  EXPECT_TRUE(empty->renTab.empty());
  EXPECT_FALSE(empty->isBoss);
}

}  // namespace
