// The upgrade panel: its preview and prices, the local checks, the server's four answers and
// the decomposition of its one piece; the material detail and its stack.
#include <gtest/gtest.h>

#include "app/datas/managers/EquipmentManager.h"
#include "app/equipment/MaterialEquip.h"
#include "app/equipment/MaterialUp.h"
#include "app/equipment/xkq_fenjie.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "app/equipment/xkq_zhuangbeiCell.h"
#include "app/equipment/xkq_zhuangbeiUp.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentFixture.h"

namespace {

using engine::Value;
using kx::xkq_zhuangbeiUp;

// Looks at direct children only, in their order, and returns the first that is a T, or null. The
// parent keeps ownership, so the pointer is good only while the child stays attached.
template <class T>
T* childOf(engine::Node* node) {
  for (const auto& child : node->getChildren()) {
    if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
  }
  return nullptr;
}

// Works on the equipment screen with its host bar. The starting list has five rows, three pieces
// followed by two material stacks, with 1000 gold and 500 energy in the record; the row indexes
// and sums in the tests depend on that.
class UpgradePanelTest : public equiptest::EquipmentFixture {
 protected:
  void SetUp() override {
    EquipmentFixture::SetUp();
    screen_ = hosted<kx::xkq_zhuangbei>();
  }
  // Opens the panel of the piece with that uid from its row.
  xkq_zhuangbeiUp& openPanel(long long uid) {
    for (const auto& row : screen_->cellList) {
      // cellList mixes pieces and materials, so the cast gives null for a material row and skips
      // it.
      auto* cell = dynamic_cast<kx::xkq_zhuangbeiCell*>(row.get());
      if (cell && cell->uid == uid) {
        // A plain pointer to a cell that cellList owns; it must not be used once that row is gone.
        row_ = cell;
        engine::tapWidget(cell->shengji);
      }
    }
    xkq_zhuangbeiUp* panel = childOf<xkq_zhuangbeiUp>(screen_.get());
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  static std::string text(engine::Node* in, const std::string& name) {
    auto* t = widget<engine::Text>(in, name);
    // A missing widget gives a marker text, which keeps it apart from a label that is there but
    // empty.
    return t ? t->getString() : "<none>";
  }
  // Read as a double because decomposition can yield fractions of energy, such as 4.2.
  double number(const char* field) { return engine::getNumber(record(), field); }

  std::shared_ptr<kx::xkq_zhuangbei> screen_;
  kx::xkq_zhuangbeiCell* row_ = nullptr;
};

TEST_F(UpgradePanelTest, UpgradeChargesThePriceShownAfterSuccess) {
  auto& panel = openPanel(21);  // level 2
  EXPECT_EQ(text(&panel, "Text_gold"), "160");
  EXPECT_EQ(text(&panel, "Text_energyprice"), "65");
  EXPECT_EQ(text(&panel, "Text_yield"), "15");
  EXPECT_EQ(text(&panel, "Text_level"), "2/10");
  EXPECT_EQ(text(&panel, "Text_energy"), "500");

  ASSERT_TRUE(engine::tapWidget(panel.upgradeBtn));
  // Calls the handler itself, so the second attempt does not depend on the button still taking
  // touches.
  panel.shengjiBtn();  // a second tap while the first is out sends nothing
  EXPECT_DOUBLE_EQ(number("gold"), 1000);  // nothing charged before the reply
  ASSERT_TRUE(settle());
  const auto sent = received(1013);
  ASSERT_EQ(sent.size(), 1u);
  // The field is named equipId but carries the uid of the piece, not the id of its design row.
  EXPECT_EQ(engine::getInt(sent[0], "equipId"), 21);

  // The charge is the price shown before the upgrade: 1000 − 160 = 840 gold and 500 − 65 = 435
  // energy. The labels checked next already hold the prices of level 3.
  EXPECT_DOUBLE_EQ(number("gold"), 840);
  EXPECT_DOUBLE_EQ(number("energy"), 435);
  EXPECT_EQ(engine::getInt(*kx::EquipmentManager.getEquipmentData(21), "level"), 3);
  EXPECT_EQ(text(&panel, "Text_gold"), "200");
  EXPECT_EQ(text(&panel, "Text_energyprice"), "105");
  // The yield rises with the level: 39 is six tenths of the 65 energy just paid.
  EXPECT_EQ(text(&panel, "Text_yield"), "39");
  EXPECT_EQ(text(&panel, "Text_level"), "3/10");
  EXPECT_EQ(text(&panel, "Text_energy"), "435");
  EXPECT_EQ(toastOn(panel.mainPanel), xkq_zhuangbeiUp::kUpgradedText);
  // Comparing the whole list also proves that the bar was told once, with the balance after the
  // charge.
  EXPECT_EQ(bar_->golds, std::vector<double>{840});  // the bar and the hub show the new gold
  EXPECT_EQ(bar_->coinRefreshes, 1);
  // The row under the panel shows the new level once the panel is closed.
  EXPECT_EQ(text(row_, "Text_level"), "2/10");
  ASSERT_TRUE(engine::tapWidget(panel.returnBtn));
  EXPECT_EQ(text(row_, "Text_level"), "3/10");
  EXPECT_EQ(childOf<xkq_zhuangbeiUp>(screen_.get()), nullptr);
}

TEST_F(UpgradePanelTest, ExactFundsUpgradeToNothingLeft) {
  // Both balances equal the prices of level 2, so the checks must refuse only what is below the
  // price.
  record()["gold"] = 160;
  record()["energy"] = 65;
  auto& panel = openPanel(21);
  panel.shengjiBtn();
  ASSERT_TRUE(settle());
  EXPECT_EQ(received(1013).size(), 1u);
  EXPECT_DOUBLE_EQ(number("gold"), 0);
  EXPECT_DOUBLE_EQ(number("energy"), 0);
}

TEST_F(UpgradePanelTest, LocalChecksSendNothingAndTheLastFailureSpeaks) {
  record()["equipments"].push_back({{"uid", 31}, {"equipId", 13}, {"level", 3}, {"star", 0}});
  // Selecting the tab again builds a row for the new piece; openPanel() can reach a piece only
  // through its row.
  screen_->selectTab(0);
  struct Case {
    long long uid, gold, energy;
    const char* toast;
  };
  // Uid 31 is already at its highest level. In the second case level and both funds fail together
  // and the energy text wins, so energy has the last word. The other two are one short of a price:
  // 159 against 160 gold, 64 against 65 energy.
  const Case cases[] = {
      {31, 1000, 500, xkq_zhuangbeiUp::kMaxLevelText},
      {31, 0, 0, xkq_zhuangbeiUp::kNoEnergyText},
      {21, 159, 500, xkq_zhuangbeiUp::kNoGoldText},
      {21, 1000, 64, xkq_zhuangbeiUp::kNoEnergyText},
  };
  for (const auto& c : cases) {
    record()["gold"] = c.gold;
    record()["energy"] = c.energy;
    auto& panel = openPanel(c.uid);
    panel.shengjiBtn();
    EXPECT_EQ(toastOn(panel.mainPanel), c.toast) << c.uid << " " << c.gold;
    // The panel has to be closed before the next case, since childOf() returns the first panel it
    // finds and would hand back this one.
    panel.Callback();
  }
  // Frames are run before the count, so a request sent by mistake would have had time to arrive.
  ASSERT_TRUE(settle());
  EXPECT_TRUE(received(1013).empty());
}

TEST_F(UpgradePanelTest, RefusalsChangeNothing) {
  struct Case {
    int result;
    const char* toast;
  };
  // Result 7 stands for a code without a text of its own. It must leave gold, energy and level
  // alone just like the known refusals.
  const Case cases[] = {{2, xkq_zhuangbeiUp::kNotFoundText},
                        {3, xkq_zhuangbeiUp::kNoEnergyText},
                        {4, xkq_zhuangbeiUp::kHighestText},
                        {5, xkq_zhuangbeiUp::kNoGoldText},
                        {7, ""}};
  auto& panel = openPanel(21);
  for (const auto& c : cases) {
    reply(1013, c.result);
    panel.shengjiBtn();
    ASSERT_TRUE(settle());
    // The toast is not compared for an empty text, because the one from the case before may still
    // be on the panel.
    if (*c.toast) EXPECT_EQ(toastOn(panel.mainPanel), c.toast);
    EXPECT_DOUBLE_EQ(number("gold"), 1000) << c.result;
    EXPECT_DOUBLE_EQ(number("energy"), 500);
    EXPECT_EQ(engine::getInt(*kx::EquipmentManager.getEquipmentData(21), "level"), 2);
  }
  // One request per case: a refusal must free the panel to send again, or the later cases would
  // never reach the server.
  EXPECT_EQ(received(1013).size(), 5u);
}

TEST_F(UpgradePanelTest, PreviewAgainstTheReferenceFourLevelsAboveTheTop) {
  // uid 21: armour of quality 3 and star 6, values 2|1|1 for HP, gold and attack.
  auto& panel = openPanel(21);
  EXPECT_EQ(text(&panel, "Text_prolabel1"), "生命提升");
  EXPECT_EQ(text(&panel, "Text_prolabel2"), "金币加成");
  EXPECT_EQ(text(&panel, "Text_prolabel3"), "攻击加成");
  EXPECT_EQ(text(&panel, "Text_now1"), "56");   // (2−1)×2 + 9×2 + 6²
  EXPECT_EQ(text(&panel, "Text_next1"), "58");
  // Four levels above the top level of 10: 26 + 18 + 36 = 80. The bars therefore stand at 56 / 80
  // = 70 percent now and 58 / 80 = 72.5 percent for the next level.
  const double reference = 13 * 2 + 9 * 2 + 36;  // level 14
  EXPECT_FLOAT_EQ(panel.nowBars[0]->getPercent(), static_cast<float>(56 / reference * 100));
  EXPECT_FLOAT_EQ(panel.nextBars[0]->getPercent(), static_cast<float>(58 / reference * 100));

  // At the top the next values are those of the level above it.
  kx::EquipmentManager.getEquipmentData(21)->operator[]("level") = 10;
  panel.setProperty();
  EXPECT_EQ(text(&panel, "Text_next1"), "74");
}

TEST_F(UpgradePanelTest, DecomposingThePieceRemovesItEverywhere) {
  kx::DataManager.datas["wz_equipment"][1]["span"] = "1|1";
  kx::DataManager.datas["wz_equipment"][1]["spanPra"] = "2|2";  // uid 12 at level 1: energy price 7
  // The piece is put on before the tab is selected again, so that its slot has an image that the
  // decomposition must clear.
  record()["emitterId"] = 12;
  screen_->selectTab(0);
  ASSERT_TRUE(screen_->slotImages[0]);
  auto& panel = openPanel(12);
  ASSERT_TRUE(engine::tapWidget(panel.decomposeBtn));
  auto* dialog = childOf<kx::xkq_fenjie>(&panel);
  ASSERT_NE(dialog, nullptr);
  // Six tenths of the energy price: 7 × 0.6 = 4.2, shown as text without rounding to a whole
  // number.
  EXPECT_EQ(dialog->energy, "4.2");
  ASSERT_TRUE(engine::tapWidget(dialog->confirmBtn));
  ASSERT_TRUE(settle());

  const auto sent = received(1014);
  ASSERT_EQ(sent.size(), 1u);
  // The request takes a list of uids, even for a single piece, and leaves the material list empty.
  EXPECT_EQ(sent[0]["equipId"], Value::parse("[12]"));
  EXPECT_TRUE(engine::getField(sent[0], "materialId").empty());
  EXPECT_DOUBLE_EQ(number("energy"), 504.2);
  EXPECT_EQ(kx::EquipmentManager.getEquipmentData(12), nullptr);
  EXPECT_EQ(engine::getInt(record(), "emitterId"), 0);
  EXPECT_FALSE(screen_->slotImages[0]);
  EXPECT_EQ(childOf<xkq_zhuangbeiUp>(screen_.get()), nullptr);
  // Five rows less the piece. The total of 11 counts units, not rows: two pieces left plus stacks
  // of 4 and 5.
  EXPECT_EQ(screen_->cellList.size(), 4u);
  EXPECT_EQ(widget<engine::Text>(screen_.get(), "Text_count")->getString(), "11");
}

TEST_F(UpgradePanelTest, MaterialDetailDecomposesTheWholeStack) {
  // Index 3 is the first row after the three pieces. The reference cast throws if the order of the
  // list changes.
  auto& row = dynamic_cast<kx::MaterialEquip&>(*screen_->cellList.at(3));  // 4 units of value 5
  EXPECT_EQ(text(&row, "Text_count"), "4");
  EXPECT_TRUE(widget<engine::Node>(&row, "Sprite_star1")->isVisible());
  EXPECT_FALSE(widget<engine::Node>(&row, "Sprite_star2")->isVisible());
  ASSERT_TRUE(engine::tapWidget(row.detailBtn));
  auto* detail = childOf<kx::MaterialUp>(screen_.get());
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(widget<engine::Text>(detail, "Text_count")->isVisible());
  ASSERT_TRUE(engine::tapWidget(detail->decomposeBtn));
  auto* dialog = childOf<kx::xkq_fenjie>(detail);
  ASSERT_NE(dialog, nullptr);
  // Four units of value 5 give 20, so the dialog counts the whole stack and not one unit.
  EXPECT_EQ(dialog->energy, "20");
  ASSERT_TRUE(engine::tapWidget(dialog->confirmBtn));
  ASSERT_TRUE(settle());

  const auto sent = received(1014);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(engine::getField(sent[0], "equipId").empty());
  // The id is sent once for the stack and no count goes with it; the four units leave the record
  // together.
  EXPECT_EQ(sent[0]["materialId"], Value::parse("[1]"));
  EXPECT_DOUBLE_EQ(number("energy"), 520);
  EXPECT_EQ(record()["materials"], Value::parse(R"([{"materialId":2,"count":5}])"));
  EXPECT_EQ(childOf<kx::MaterialUp>(screen_.get()), nullptr);
  EXPECT_EQ(screen_->cellList.size(), 4u);
}

TEST_F(UpgradePanelTest, MaterialStarsAndASingleUnit) {
  // Material 2 has two stars and material 6 has four. The tab is selected again because the rows
  // must be built from the new stacks.
  record()["materials"] = Value::parse(R"([{"materialId":2,"count":1},{"materialId":6,"count":3}])");
  screen_->selectTab(0);
  auto& two = dynamic_cast<kx::MaterialEquip&>(*screen_->cellList.at(3));
  auto& six = dynamic_cast<kx::MaterialEquip&>(*screen_->cellList.at(4));
  EXPECT_TRUE(widget<engine::Node>(&two, "Sprite_star2")->isVisible());
  EXPECT_FALSE(widget<engine::Node>(&two, "Sprite_star3")->isVisible());
  EXPECT_TRUE(widget<engine::Node>(&six, "Sprite_star4")->isVisible());
  EXPECT_EQ(text(&two, "Text_count"), "1");
  two.openDetail();
  auto* detail = childOf<kx::MaterialUp>(screen_.get());
  ASSERT_NE(detail, nullptr);
  // The detail hides its count for one unit, although the row in the list still shows 1.
  EXPECT_FALSE(widget<engine::Text>(detail, "Text_count")->isVisible());
  EXPECT_EQ(text(detail, "Text_name"), "中型能量包");
  ASSERT_TRUE(engine::tapWidget(detail->returnBtn));
  EXPECT_EQ(childOf<kx::MaterialUp>(screen_.get()), nullptr);
}

TEST_F(UpgradePanelTest, WhileTheGuideRunsTheFirstTouchTicksAStackForGood) {
  kx::Config.isOpenGuide = true;
  // With steps 1 to 29 done, the guide is past all earlier steps when the tab is built.
  for (int step = 1; step <= 29; ++step) kx::Config.guide.guideData[step].isGuide = true;
  screen_->selectTab(0);
  screen_->fenjie1();
  auto& piece = dynamic_cast<kx::xkq_zhuangbeiCell&>(*screen_->cellList.at(0));
  auto& stack = dynamic_cast<kx::MaterialEquip&>(*screen_->cellList.at(3));
  // The result of the tap is not checked; what counts is that the selection stays empty.
  engine::tapWidget(piece.checkbox);
  EXPECT_TRUE(screen_->fenjieTable.empty());  // pieces select nothing while the guide runs
  ASSERT_TRUE(engine::tapWidget(stack.checkbox));
  EXPECT_TRUE(stack.checkbox->isSelected());
  // yixuanNum counts units, so one tick on this stack adds 4, while fenjieCailiao holds one entry
  // for it.
  EXPECT_EQ(screen_->fenjie.yixuanNum, 4);
  // A second tap would normally clear the box. Here the tick and the selection must both survive
  // it.
  engine::tapWidget(stack.checkbox);
  EXPECT_TRUE(stack.checkbox->isSelected());
  EXPECT_EQ(screen_->fenjieCailiao.size(), 1u);
}

}  // namespace
