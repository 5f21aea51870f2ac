// The equipment screen: its list by tab, the bonus totals of the carried pieces, carrying and
// taking off, and decomposition mode with the dialog.
#include <gtest/gtest.h>

#include "app/datas/managers/EquipmentManager.h"
#include "app/equipment/EquipmentRules.h"
#include "app/equipment/MaterialEquip.h"
#include "app/equipment/xkq_fenjie.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "app/equipment/xkq_zhuangbeiCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentFixture.h"

namespace {

using engine::Value;
using kx::xkq_zhuangbei;
using kx::xkq_zhuangbeiCell;

// Each test shapes the player record, opens the screen over it and then acts through touches or
// direct calls. Replies come from the loopback server, so settle() has to run before anything that
// depends on an answer is checked. With the fixture's record the full list holds pieces 11, 12 and
// 21 at rows 0 to 2 and the two material stacks at rows 3 and 4; the tests address rows by these
// positions.
class EquipmentScreenTest : public equiptest::EquipmentFixture {
 protected:
  xkq_zhuangbei& open() {
    screen_ = kx::UIBase::create<xkq_zhuangbei>();
    scene_->addChild(screen_);
    return *screen_;
  }
  // Throws if the row is missing or of the other kind, which ends the test instead of reading a
  // wrong row. Look rows up again after the list changes, since positions shift when rows go.
  xkq_zhuangbeiCell& pieceRow(size_t i) { return dynamic_cast<xkq_zhuangbeiCell&>(*screen_->cellList.at(i)); }
  kx::MaterialEquip& materialRow(size_t i) { return dynamic_cast<kx::MaterialEquip&>(*screen_->cellList.at(i)); }
  std::string text(const std::string& name) { return widget<engine::Text>(screen_.get(), name)->getString(); }
  bool tap(const std::string& name) { return engine::tapWidget(engine::findByName(screen_.get(), name)); }
  // Returns the first open dialog, or null when there is none; closing is tested by this null.
  kx::xkq_fenjie* findDialog() {
    for (const auto& child : screen_->getChildren()) {
      if (auto* d = dynamic_cast<kx::xkq_fenjie*>(child.get())) return d;
    }
    return nullptr;
  }
  // A slot holds the uid of the carried piece, not its design id, and 0 when nothing is carried.
  long long slot(const char* name) { return engine::getInt(record(), name); }

  std::shared_ptr<xkq_zhuangbei> screen_;
};

TEST_F(EquipmentScreenTest, RowsAndCountsByTab) {
  record()["materials"] = Value::parse(R"([{"materialId":1,"count":2},{"materialId":2,"count":5}])");
  auto& screen = open();
  ASSERT_EQ(screen.cellList.size(), 5u);
  // The figure counts units while the list shows stacks: 3 pieces + 2 + 5 units make 10, over 5
  // rows.
  EXPECT_EQ(text("Text_count"), "10");
  EXPECT_FALSE(screen.emptyText->isVisible());
  EXPECT_EQ(screen.cellList[3]->isZhuangbeiOrCailiao, kx::EquipmentListRow::kMaterialRow);
  // The first row stands at the top of the list, the others 96 below each other.
  const float top = screen.listView->getInnerContainerSize().height;
  EXPECT_FLOAT_EQ(screen.cellList[0]->getPosition().y, top - 96);
  EXPECT_FLOAT_EQ(screen.cellList[4]->getPosition().y, top - 5 * 96);
  EXPECT_FALSE(widget<engine::Node>(screen.cellList[0].get(), "Sprite_star1")->isVisible());  // star 0
  EXPECT_TRUE(widget<engine::Node>(screen.cellList[1].get(), "Sprite_star2")->isVisible());
  EXPECT_FALSE(widget<engine::Node>(screen.cellList[1].get(), "Sprite_star3")->isVisible());
  // Level 3 of at most 10 fills 30 percent.
  EXPECT_FLOAT_EQ(pieceRow(0).levelBar->getPercent(), 30);

  // This tab lists pieces of type 1 only, so both material stacks drop out of the rows and the
  // count.
  ASSERT_TRUE(tap("Button_tab1"));
  EXPECT_EQ(screen.zhuangbeiType, 1);
  ASSERT_EQ(screen.cellList.size(), 2u);
  EXPECT_EQ(text("Text_count"), "2");
  // The chosen tab's button gives way and its slot button is disabled, while the tab left behind
  // gets its button back.
  EXPECT_FALSE(screen.tabButtons[1]->isVisible());
  EXPECT_FALSE(screen.slotButtons[0]->isEnabled());
  EXPECT_TRUE(screen.tabButtons[0]->isVisible());

  ASSERT_TRUE(tap("Button_jijia"));  // the armour slot selects the armour tab
  ASSERT_EQ(screen.cellList.size(), 1u);
  EXPECT_EQ(pieceRow(0).uid, 21);
  EXPECT_EQ(widget<engine::Text>(screen.cellList[0].get(), "Text_level")->getString(), "2/10");
  EXPECT_TRUE(widget<engine::Node>(screen.cellList[0].get(), "Sprite_star4")->isVisible());  // star 6 shows four

  ASSERT_TRUE(tap("Button_xuanfuxie"));
  EXPECT_TRUE(screen.cellList.empty());
  EXPECT_TRUE(screen.emptyText->isVisible());
  EXPECT_EQ(text("Text_count"), "0");
}

TEST_F(EquipmentScreenTest, EmptyListAndEmptySelectionSendNothing) {
  record()["equipments"] = Value::array();
  record()["materials"] = Value::array();
  auto& screen = open();
  EXPECT_TRUE(screen.cellList.empty());
  EXPECT_TRUE(screen.emptyText->isVisible());
  // Called directly, so the checks do not depend on whether the buttons accept touches with an
  // empty list.
  screen.fenjie1();
  screen.fenjieBtnFun();
  EXPECT_EQ(toastOn(&screen), xkq_zhuangbei::kNothingToDecompose);

  // The record changes under an open screen, and selectTab(0) rebuilds the rows from it. Now there
  // is something to decompose but nothing is ticked, hence the other toast.
  record()["materials"] = Value::parse(R"([{"materialId":1,"count":3}])");
  screen.selectTab(0);
  screen.fenjieBtnFun();
  EXPECT_EQ(toastOn(&screen), xkq_zhuangbei::kChooseSomething);
  EXPECT_EQ(findDialog(), nullptr);
  // Waiting first gives a request sent by mistake the time to reach the server, so the empty list
  // means something.
  ASSERT_TRUE(settle());
  EXPECT_TRUE(received(1014).empty());
}

TEST_F(EquipmentScreenTest, RecordsWithoutDesignRowsOrBeyondTheirLevelAreLeftOut) {
  // Four bad records, one per cause: a design id not in the table, level 11 where the maximum is
  // 10, a piece without a design id, and a material not in the table. The fixture's five rows must
  // stay.
  record()["equipments"].push_back({{"uid", 90}, {"equipId", 99}, {"level", 1}, {"star", 0}});
  record()["equipments"].push_back({{"uid", 91}, {"equipId", 1}, {"level", 11}, {"star", 0}});
  record()["equipments"].push_back({{"uid", 92}, {"level", "x"}});
  record()["materials"].push_back({{"materialId", 9}, {"count", 3}});
  auto& screen = open();
  EXPECT_EQ(screen.cellList.size(), 5u);
  // Builds the list a second time, so a report made on each build would give eight lines instead
  // of four.
  screen.selectTab(0);
  int lines = 0;
  for (const auto& line : log_->errors()) lines += line.find("xkq_zhuangbei") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 4);  // once each, though the list was built twice
}

TEST_F(EquipmentScreenTest, BonusTotalsComeFromTheCarriedPiecesOnly) {
  // The totals are worked out when the screen opens, so the record must name the carried pieces
  // before open().
  EXPECT_EQ(kx::DataManager.propertyData, kx::emptyPropertyData());  // the screen was never opened
  record()["emitterId"] = 11;
  record()["armorId"] = 21;
  auto& screen = open();
  // Emitter at level 3, quality 1, star 0: attack 2×1.1+1.1, score 2+1, gold 2+1.
  // Armour at level 2, quality 3, star 6: HP 2+18+36, gold 1+9+6, attack 1+9+6.
  const Value& totals = kx::DataManager.propertyData;
  // Each piece's property and value lists are matched by position: the emitter's 4|1|2 with
  // 1.1|1|1 puts 1.1 on attack. The armour adds 1 + 9 + 6 = 16 to the 3.3.
  EXPECT_DOUBLE_EQ(engine::getNumber(totals, "attackadd"), 3.3 + 16);
  EXPECT_DOUBLE_EQ(engine::getNumber(totals, "scoreadd"), 3);
  EXPECT_DOUBLE_EQ(engine::getNumber(totals, "coinadd"), 3 + 16);
  EXPECT_DOUBLE_EQ(engine::getNumber(totals, "hp"), 56);
  // Neither carried piece lists property 3, so this total stays at zero.
  EXPECT_DOUBLE_EQ(engine::getNumber(totals, "jinengadd"), 0);
  EXPECT_EQ(text("Text_pro4"), "19.3");
  // Labels are numbered by property id, while this array starts at 0: index 4 is property 5, the
  // HP total of 56.
  EXPECT_FLOAT_EQ(screen.propertyBars[4]->getPercent(), 56);
  EXPECT_EQ(text("Text_energy"), "500");
  EXPECT_TRUE(screen.slotImages[0] && screen.slotImages[1]);
  EXPECT_FALSE(screen.slotImages[2]);
  EXPECT_FALSE(screen.petFigure->isVisible());
}

TEST_F(EquipmentScreenTest, CarryingReplacesThePieceOfItsSlotAndReportsAllThree) {
  record()["armorId"] = 21;
  auto& screen = open();
  ASSERT_TRUE(engine::tapWidget(pieceRow(0).Zhuangbei));
  ASSERT_TRUE(settle());  // the busy overlay takes the touches until the reply
  EXPECT_EQ(slot("emitterId"), 11);
  // Kept so that the test can tell a new picture from the old one, and see that the old one has
  // left the screen.
  const auto firstImage = screen.slotImages[0];
  ASSERT_TRUE(firstImage);
  EXPECT_TRUE(pieceRow(0).Xiexia->isVisible());
  EXPECT_TRUE(pieceRow(0).Yipeidai->isVisible());

  ASSERT_TRUE(engine::tapWidget(pieceRow(1).Zhuangbei));  // a second emitter
  ASSERT_TRUE(settle());
  EXPECT_EQ(slot("emitterId"), 12);
  EXPECT_NE(screen.slotImages[0], firstImage);
  EXPECT_EQ(firstImage->getParent(), nullptr);
  EXPECT_TRUE(pieceRow(0).Zhuangbei->isVisible());
  EXPECT_FALSE(pieceRow(0).Yipeidai->isVisible());
  EXPECT_TRUE(pieceRow(1).Xiexia->isVisible());

  ASSERT_TRUE(engine::tapWidget(pieceRow(1).Xiexia));
  // Checked before settle(): taking off empties the slot and its picture at once, without waiting
  // for the reply.
  EXPECT_EQ(slot("emitterId"), 0);
  EXPECT_FALSE(screen.slotImages[0]);
  ASSERT_TRUE(settle());
  const auto sent = received(1012);
  ASSERT_EQ(sent.size(), 3u);
  // Carry, replace and take off each send one message holding all three slots. The armour must
  // therefore be repeated as 21 each time, or the report would clear it.
  const long long emitters[] = {11, 12, 0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(engine::getInt(sent[i], "emitterId"), emitters[i]);
    EXPECT_EQ(engine::getInt(sent[i], "armorId"), 21);
    EXPECT_EQ(engine::getInt(sent[i], "shoeId"), 0);
  }
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.propertyData, "hp"), 56);  // the armour alone
}

TEST_F(EquipmentScreenTest, ARefusedCarryIsUndone) {
  record()["emitterId"] = 12;
  auto& screen = open();
  // Result 2 is a refusal. The screen has already applied the change by then, so it must restore
  // the former slot, buttons, picture and totals.
  reply(1012, 2);
  ASSERT_TRUE(engine::tapWidget(pieceRow(0).Zhuangbei));
  EXPECT_EQ(slot("emitterId"), 11);  // at once, before the reply
  ASSERT_TRUE(settle());
  EXPECT_EQ(received(1012).size(), 1u);
  EXPECT_EQ(slot("emitterId"), 12);
  EXPECT_TRUE(pieceRow(0).Zhuangbei->isVisible());
  EXPECT_TRUE(pieceRow(1).Xiexia->isVisible());
  ASSERT_TRUE(screen.slotImages[0]);
  // Piece 12 is at level 1, which adds no level step: quality 2 gives 4 and star 2 gives 2, so
  // attack is 6 again.
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.propertyData, "attackadd"), 6);  // uid 12 again: 2² + 2

  // An empty body decodes to a message with no result, and the piece taken off must come back just
  // as after a refusal.
  replyRaw(1012, "");  // a reply without fields is no acceptance either
  ASSERT_TRUE(engine::tapWidget(pieceRow(1).Xiexia));
  ASSERT_TRUE(settle());
  EXPECT_EQ(slot("emitterId"), 12);
  EXPECT_TRUE(screen.slotImages[0]);
}

TEST_F(EquipmentScreenTest, DecomposingASelectionCreditsItsYieldAndRemovesItsRows) {
  auto& screen = open();
  ASSERT_TRUE(tap("Button_fenjie1"));
  EXPECT_EQ(screen.fenjieOrNot, xkq_zhuangbei::kDecomposeMode);
  EXPECT_TRUE(screen.fenjiePanel->isVisible());
  EXPECT_FALSE(pieceRow(0).Zhuangbei->isVisible());
  EXPECT_FALSE(materialRow(3).detailBtn->isVisible());

  // The piece yields 0.6 × 65 = 39 and the stack 4 × 5 = 20, together 59.
  ASSERT_TRUE(engine::tapWidget(pieceRow(0).checkbox));    // level 3: energy price 65
  ASSERT_TRUE(engine::tapWidget(materialRow(3).checkbox));  // 4 units of value 5
  EXPECT_DOUBLE_EQ(screen.fenjie.huodeExp, 59);
  // Selected units are 1 piece + 4 in the stack = 5, out of 3 pieces + 4 + 5 units = 12.
  EXPECT_EQ(text("Text_yixuan"), "5");
  EXPECT_EQ(text("Text_huode"), "59");
  EXPECT_EQ(text("Text_zongshu"), "12");

  ASSERT_TRUE(tap("Button_fenjie2"));
  kx::xkq_fenjie* confirm = findDialog();
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(tap("Button_fenjie2"));  // the dialog lets the touch through: still one dialog
  size_t dialogs = 0;
  for (const auto& child : screen.getChildren()) dialogs += dynamic_cast<kx::xkq_fenjie*>(child.get()) != nullptr;
  EXPECT_EQ(dialogs, 1u);
  EXPECT_EQ(widget<engine::Text>(confirm, "Text_energy")->getString(), "59");
  ASSERT_TRUE(engine::tapWidget(confirm->confirmBtn));
  // Called directly, as a touch might not get through while the request is out. The single request
  // checked below shows that one decomposition is neither sent nor credited twice.
  confirm->fenjieMes();  // a second confirmation while the first is out sends nothing
  ASSERT_TRUE(settle());

  const auto sent = received(1014);
  ASSERT_EQ(sent.size(), 1u);
  // Despite its name, equipId carries the uid 11, not the design id 1. A stack is sent by its
  // material id alone and goes as a whole.
  EXPECT_EQ(sent[0]["equipId"], Value::parse("[11]"));
  EXPECT_EQ(sent[0]["materialId"], Value::parse("[1]"));
  // The 500 in the record plus the yield of 59, credited once.
  EXPECT_DOUBLE_EQ(engine::getNumber(record(), "energy"), 559);
  EXPECT_EQ(kx::EquipmentManager.getEquipmentData(11), nullptr);
  EXPECT_EQ(record()["materials"], Value::parse(R"([{"materialId":2,"count":5}])"));
  EXPECT_EQ(findDialog(), nullptr);
  ASSERT_EQ(screen.cellList.size(), 3u);
  const float top = screen.listView->getInnerContainerSize().height;
  // The remaining rows close the gaps left by rows 0 and 3: they stand at 96, 192 and 288 below
  // the top.
  for (size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(screen.cellList[k]->getPosition().y, top - (k + 1) * 96.0f);
  EXPECT_EQ(screen.fenjieOrNot, xkq_zhuangbei::kNormalMode);
  EXPECT_TRUE(pieceRow(0).Zhuangbei->isVisible());
  EXPECT_TRUE(screen.fenjieTable.empty());
  // 2 pieces + 5 units are left.
  EXPECT_EQ(text("Text_count"), "7");
}

TEST_F(EquipmentScreenTest, ARefusedDecompositionChangesNothing) {
  reply(1014, 2);
  auto& screen = open();
  screen.fenjie1();
  ASSERT_TRUE(engine::tapWidget(pieceRow(0).checkbox));
  screen.fenjieBtnFun();
  kx::xkq_fenjie* confirm = findDialog();
  ASSERT_NE(confirm, nullptr);
  confirm->fenjieMes();
  ASSERT_TRUE(settle());
  EXPECT_EQ(received(1014).size(), 1u);
  // The same dialog stays open after a refusal, with the selection, the mode and the energy as
  // they were.
  EXPECT_EQ(findDialog(), confirm);
  EXPECT_EQ(screen.cellList.size(), 5u);
  EXPECT_EQ(screen.fenjieTable.size(), 1u);
  EXPECT_EQ(screen.fenjieOrNot, xkq_zhuangbei::kDecomposeMode);
  EXPECT_DOUBLE_EQ(engine::getNumber(record(), "energy"), 500);

  // A reply without its fields reads as a refusal too.
  replyRaw(1014, "");
  confirm->fenjieMes();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen.cellList.size(), 5u);
  // Cancelling in the dialog closes only the dialog. Mode and selection survive, unlike with the
  // screen's own cancel button, which drops both.
  ASSERT_TRUE(engine::tapWidget(confirm->cancelBtn));
  EXPECT_EQ(findDialog(), nullptr);
  EXPECT_EQ(screen.fenjieOrNot, xkq_zhuangbei::kDecomposeMode);
  EXPECT_EQ(screen.fenjieTable.size(), 1u);
}

TEST_F(EquipmentScreenTest, ADecomposedCarriedPieceLeavesItsSlotEmpty) {
  record()["emitterId"] = 11;
  auto& screen = open();
  ASSERT_TRUE(screen.slotImages[0]);
  screen.fenjie1();
  ASSERT_TRUE(engine::tapWidget(pieceRow(0).checkbox));
  screen.fenjieBtnFun();
  findDialog()->fenjieMes();
  ASSERT_TRUE(settle());
  // Once the decomposition is accepted, the slot that named the piece is cleared along with its
  // picture and its share of the totals.
  EXPECT_EQ(slot("emitterId"), 0);
  EXPECT_FALSE(screen.slotImages[0]);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.propertyData, "attackadd"), 0);

  // Row 0 is gone, so piece 21 has moved up from row 2 to row 1.
  ASSERT_EQ(pieceRow(1).uid, 21);
  ASSERT_TRUE(engine::tapWidget(pieceRow(1).Zhuangbei));
  ASSERT_TRUE(settle());
  const auto sent = received(1012);
  // One carry message in all: clearing the slot sent none of its own. The next report must give
  // the emitter as 0, or the server would be told of a piece that no longer exists.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(engine::getInt(sent[0], "emitterId"), 0);
  EXPECT_EQ(engine::getInt(sent[0], "armorId"), 21);
}

TEST_F(EquipmentScreenTest, CancelClearsTheSelectionAndATabSwitchKeepsTheMode) {
  auto& screen = open();
  screen.fenjie1();
  ASSERT_TRUE(engine::tapWidget(pieceRow(0).checkbox));  // A
  ASSERT_TRUE(tap("Button_quxiao"));
  EXPECT_EQ(screen.fenjieOrNot, xkq_zhuangbei::kNormalMode);
  // The box and the row's own flag are separate states, and both must be cleared.
  EXPECT_FALSE(pieceRow(0).checkbox->isSelected());
  EXPECT_FALSE(pieceRow(0).check);

  screen.fenjie1();
  ASSERT_TRUE(engine::tapWidget(pieceRow(1).checkbox));  // B
  screen.fenjieBtnFun();
  findDialog()->fenjieMes();
  ASSERT_TRUE(settle());
  // Only B is sent. A was ticked before the cancel, and a leftover entry would have destroyed
  // piece 11 without the player choosing it.
  EXPECT_EQ(received(1014).at(0)["equipId"], Value::parse("[12]"));
  EXPECT_NE(kx::EquipmentManager.getEquipmentData(11), nullptr);
  EXPECT_EQ(pieceRow(0).uid, 11);
  EXPECT_FALSE(pieceRow(0).checkbox->isSelected());

  screen.fenjie1();
  ASSERT_TRUE(engine::tapWidget(pieceRow(0).checkbox));
  // Switching tabs rebuilds the rows, so the selection and its figures start again from zero while
  // the mode and its panel stay, and the new rows appear without their carry buttons.
  ASSERT_TRUE(tap("Button_tab2"));
  EXPECT_EQ(screen.fenjieOrNot, xkq_zhuangbei::kDecomposeMode);
  EXPECT_TRUE(screen.fenjiePanel->isVisible());
  EXPECT_FALSE(pieceRow(0).Zhuangbei->isVisible());
  EXPECT_EQ(text("Text_yixuan"), "0");
  EXPECT_EQ(text("Text_huode"), "0");
}

TEST_F(EquipmentScreenTest, DecomposingEveryRowLeavesAnEmptyListInNormalMode) {
  record()["equipments"] = Value::parse(R"([{"uid":11,"equipId":1,"level":1,"star":0}])");
  record()["materials"] = Value::parse(R"([{"materialId":2,"count":1}])");
  auto& screen = open();
  screen.fenjie1();
  ASSERT_TRUE(engine::tapWidget(pieceRow(0).checkbox));
  // With one piece in the record, the material stack stands at row 1 here.
  ASSERT_TRUE(engine::tapWidget(materialRow(1).checkbox));
  screen.fenjieBtnFun();
  EXPECT_EQ(widget<engine::Text>(findDialog(), "Text_energy")->getString(), "29");  // 0.6 × 15 + 20
  findDialog()->fenjieMes();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(screen.cellList.empty());
  EXPECT_TRUE(screen.emptyText->isVisible());
  EXPECT_EQ(text("Text_count"), "0");
  // The mode must end even though no row is left to switch back; the energy is then 500 + 29 =
  // 529.
  EXPECT_EQ(screen.fenjieOrNot, xkq_zhuangbei::kNormalMode);
  EXPECT_DOUBLE_EQ(engine::getNumber(record(), "energy"), 529);
}

TEST_F(EquipmentScreenTest, PetFigureFollowsTheDeployedPet) {
  // Set before the screen opens, because the fixture turns the flag off in SetUp.
  kx::Config.isPet = true;
  EXPECT_TRUE(open().petFigure->isVisible());
}

}  // namespace
