// The item cell over the game's own layout, sheet and pictures.
#include <gtest/gtest.h>

#include "app/levelMap/ItemCell.h"
#include "engine/base/Sprite.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "game/login/LoginFixture.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/kxInit.h"

namespace {

class ItemCellTest : public logintest::LoginFixture {
 protected:
  // The frame cache is shared by the whole process, so a sheet loaded by one test would still be
  // there for the next.
  void TearDown() override {
    engine::SpriteFrameCache::instance().removeAll();
    LoginFixture::TearDown();
  }
  std::shared_ptr<kx::ItemCell> cell() {
    auto made = kx::ItemCell::create();
    scene_->addChild(made);
    return made;
  }
};

// iconSprite and qualitySprite stay hidden as markers of place; setData() makes the visible icon
// and frame as separate nodes.
TEST_F(ItemCellTest, StartsEmptyWithItsLayoutPlacesHidden) {
  auto c = cell();
  ASSERT_TRUE(c->panelJiRong && c->equipCount && c->iconSprite && c->qualitySprite);
  EXPECT_FALSE(c->iconSprite->isVisible());
  EXPECT_FALSE(c->qualitySprite->isVisible());
  EXPECT_EQ(c->equipCount->getString(), "");
  EXPECT_FALSE(c->layerBg->isVisible());
  EXPECT_EQ(c->getClickType(), kx::UIClickTypeThroughable);
  // A null row leaves the cell empty, and the count of 5 is not shown either.
  c->setData(nullptr, 1, 5);
  EXPECT_FALSE(c->frame);
  EXPECT_EQ(c->equipCount->getString(), "");
}

TEST_F(ItemCellTest, EquipmentShowsItsQualityFrameAndIconFromTheSheet) {
  // The equipment pictures are named by their frames in this sheet, so it is loaded before
  // setData() asks for them.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kx::ItemCell::kEquipSheet);
  auto c = cell();
  auto row = engine::Value::parse(R"({"id":18,"quality":3,"icon":"zhuangbei_3_3_2.png"})");
  c->setData(row, kx::ItemCell::kEquipment);
  ASSERT_TRUE(c->frame && c->icon);
  // The number in the frame picture is not the quality itself: quality 3 gives the picture ending
  // in 2.
  EXPECT_EQ(c->frame->getImageName(), "zhuangbei_image_wupinkuang2.png");
  EXPECT_EQ(c->icon->getImageName(), "zhuangbei_3_3_2.png");
  EXPECT_FALSE(c->frame->isMissingImage());
  EXPECT_FALSE(c->icon->isMissingImage());
  EXPECT_EQ(c->frame->getPosition(), c->qualitySprite->getPosition());
  // The icon is ordered below the label, so it cannot cover a count.
  EXPECT_LT(c->icon->getLocalZOrder(), c->equipCount->getLocalZOrder());
  EXPECT_EQ(c->equipCount->getString(), "");
}

// Rows 1 to 3 carry no picture name and get theirs by id; row 4 takes it from icon_name. The label
// appears only above one: 3 gives "X3", while 1 and 0 give an empty text.
TEST_F(ItemCellTest, MaterialPicturesAndCounts) {
  struct Case {
    const char* row;
    long long count;
    const char* picture;
    const char* label;
  } cases[] = {
      {R"({"id":1})", 3, "res/ziyuan/jingyanbao/jingyanxiao.png", "X3"},
      {R"({"id":2})", 1, "res/ziyuan/jingyanbao/jingyanzhong.png", ""},
      {R"({"id":3})", 0, "res/ziyuan/jingyanbao/jingyanda.png", ""},
      {R"({"id":4,"icon_name":"nengliangjinghe.png"})", 12, "res/ziyuan/jingyanbao/nengliangjinghe.png", "X12"},
  };
  for (const auto& k : cases) {
    auto c = cell();
    c->setData(engine::Value::parse(k.row), kx::ItemCell::kMaterial, k.count);
    ASSERT_TRUE(c->frame && c->icon) << k.row;
    EXPECT_EQ(c->icon->getImageName(), k.picture);
    EXPECT_FALSE(c->icon->isMissingImage()) << k.picture;
    EXPECT_FALSE(c->frame->isMissingImage());
    EXPECT_EQ(c->equipCount->getString(), k.label);
  }
  // A picture name that would leave the folder shows no picture.
  auto c = cell();
  // Only the icon is left out; the frame is still made, so the cell keeps its place.
  c->setData(engine::Value::parse(R"({"id":9,"icon_name":"../../x.png"})"), kx::ItemCell::kMaterial);
  EXPECT_TRUE(c->frame);
  EXPECT_FALSE(c->icon);
}

TEST_F(ItemCellTest, RegisteredByName) {
  kx::kxInit();
  auto made = kx::classRegistry.create("ItemCell");
  // The cast is the real check: an object of another class under this name would be non-null but
  // fail here.
  EXPECT_TRUE(dynamic_cast<kx::ItemCell*>(made.get()));
}

}  // namespace
