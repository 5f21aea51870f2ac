/*
 * Checks that resetting the global configuration restores its defaults and rebuilds the guide
 * table in full. Both tests call resetConfig() before they read, because the configuration is
 * shared and keeps whatever was last written to it.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/datas/MyConfig.h"

namespace {

// Changes fields of several kinds first: flags, counters, lists and a row inside the guide table.
// Without these writes, a reset that skipped a field could pass simply because the field still
// held its default.
TEST(MyConfigTest, ResetGivesTheDefaultsWhateverAnEarlierRunChanged) {
  kx::Config.Mode = false;
  kx::Config.currentLevel = 7;
  kx::Config.openLevel = 12;
  kx::Config.isPet = true;
  kx::Config.allMonsterSpeed = 6;
  kx::Config.start1 = 300;
  kx::Config.Dijinum = 40;
  kx::Config.ShuijingTab.push_back(1);
  kx::Config.GetStartNum = 9;
  kx::Config.guide.guideData[7].isGuide = true;
  kx::Config.guide.propAbout = false;
  kx::Config.MusicType.ImageNames.push_back("res/ziyuan/x.ExportJson");

  kx::resetConfig();

  const auto& c = kx::Config;
  EXPECT_TRUE(c.Mode);
  EXPECT_EQ(c.currentLevel, 1);
  EXPECT_EQ(c.openLevel, 1);
  EXPECT_FALSE(c.isPet);
  EXPECT_EQ(c.allMonsterSpeed, 1);
  EXPECT_FALSE(c.start1 || c.start2 || c.start3);
  EXPECT_EQ(c.FriendCount + c.wujinCishu + c.DaojuTabnum + c.FeiXIngMeter + c.DanJuFeiXIngMeter +
                c.TongguanNum + c.Dijinum + c.jinengNum + c.ReviveNum + c.GetStartNum,
            0);
  EXPECT_FALSE(c.TongguanState);
  EXPECT_TRUE(c.ShuijingTab.empty());
  EXPECT_TRUE(c.isOpenGuide && c.isOpenGuideTwo && c.isGuideOneLogin && c.isOneGuide);
  EXPECT_EQ(c.guideCurrentCount, 1);
  EXPECT_TRUE(c.guide.propAbout);
  // at() throws if row 7 is missing, whereas operator[] would add a default row and hide the loss.
  EXPECT_FALSE(c.guide.guideData.at(7).isGuide);
  EXPECT_TRUE(c.MusicType.ImageNames.empty());
  EXPECT_EQ(c.currentCombatMapCount, 1);
  EXPECT_EQ(c.currentRewardsMapCount, 1);
}

// With 33 distinct integer keys, the lowest 1 and the highest 33, the steps run from 1 to 33
// without a gap.
TEST(MyConfigTest, GuideTableHoldsBothChaptersWithTheirSpecialRows) {
  kx::resetConfig();
  const auto& rows = kx::Config.guide.guideData;
  ASSERT_EQ(rows.size(), 33u);
  EXPECT_EQ(rows.begin()->first, 1);
  EXPECT_EQ(rows.rbegin()->first, 33);

  // Collects the steps that differ from the common row, so that both a missing and an unexpected
  // exception show up when the sets are compared.
  std::set<int> noDialog, noImage, mirrored, presetPos;
  std::set<std::string> texts;
  for (const auto& [step, row] : rows) {
    EXPECT_EQ(row.type, 1) << step;
    EXPECT_FALSE(row.isGuide) << step;
    if (!row.content) noDialog.insert(step); else texts.insert(*row.content);
    if (!row.imageName) noImage.insert(step);
    if (row.pos.x != 0) mirrored.insert(step);
    if (row.currentPos) {
      presetPos.insert(step);
      EXPECT_EQ(*row.currentPos, engine::Vec2(0, 0));
    }
  }
  EXPECT_EQ(noDialog, (std::set<int>{18, 20}));
  EXPECT_EQ(noImage, (std::set<int>{1, 2, 5}));
  EXPECT_EQ(mirrored, (std::set<int>{10, 22, 30, 32}));
  EXPECT_EQ(presetPos, (std::set<int>{2, 5}));
  // Rows 4 and 26 share a text, and so do 15 and 17: 31 dialogs, 29 different texts.
  EXPECT_EQ(rows.at(4).content, rows.at(26).content);
  EXPECT_EQ(rows.at(15).content, rows.at(17).content);
  // A set drops repeats: 33 rows less 2 without dialog leave 31, and the two shared pairs bring
  // that to 29.
  EXPECT_EQ(texts.size(), 29u);
  EXPECT_EQ(rows.at(31).imageName, "zhujiemian_batton_wujinmoshi");
  EXPECT_EQ(rows.at(1).pos.y, 0);
  EXPECT_EQ(rows.at(4).pos.y, 100);
}

}  // namespace
