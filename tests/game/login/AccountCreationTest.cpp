/*
 * Works the form for a new account through its own widgets and checks what the player sees and
 * what is sent. Confirming a nickname has one of two results: a hint box in heiKuang, or a
 * registration in the net manager's request buffer, and hint() and registration() read these.
 * Scaling and fading take time, so tests call advance() before they check the end state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/datas/MyConfig.h"
#include "app/login/NewUserCell.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Utf8.h"
#include "game/login/LoginFixture.h"

namespace {

using logintest::LoginFixture;

class AccountCreationTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    cell_ = kx::UIBase::create<kx::NewUserCell>();
    scene_->addChild(cell_);
    // Brings the panel to the middle of the screen, where taps can reach its buttons.
    cell_->panelJiRong->setPosition(engine::Director::instance().getCenter());
    advance(0.4);  // head 1 has grown
  }

  std::string hint() const {
    // Covers both a box that was never made or has faded and one without children; the text is
    // expected in its first child.
    if (!cell_->heiKuang || cell_->heiKuang->getChildren().empty()) return "";
    auto* label = dynamic_cast<engine::Label*>(cell_->heiKuang->getChildren().front().get());
    return label ? label->getString() : "";
  }
  const kx::PendingRequest* registration() const {
    const auto& pending = kx::netManager->getRequestBuffer();
    // Takes the entry with the highest key. The pointer is good only while that request stays in
    // the buffer.
    return pending.empty() ? nullptr : &pending.rbegin()->second;
  }
  // The key goes to the dispatcher and not to the text field, so the test also shows which of the
  // two listeners acts on it.
  static void backspace() { engine::Director::instance().touchDispatcher().dispatchKey(engine::KeyCode::Backspace, true); }

  std::shared_ptr<kx::NewUserCell> cell_;
};

TEST_F(AccountCreationTest, HeadOneIsChosenFromTheStart) {
  EXPECT_EQ(cell_->iconId, 1);
  EXPECT_EQ(cell_->topBtn, cell_->icon1Btn);
  EXPECT_FLOAT_EQ(cell_->icon1Btn->getScale(), 1);
  EXPECT_TRUE(cell_->layerBg->isVisible());
  EXPECT_EQ(cell_->getClickType(), kx::UIClickTypeNomal);

  ASSERT_TRUE(engine::tapWidget(cell_->icon3Btn));
  // Choosing another head also shrinks the former one to 0.8, and both changes need this time to
  // finish.
  advance(0.4);
  EXPECT_EQ(cell_->iconId, 3);
  EXPECT_FLOAT_EQ(cell_->icon3Btn->getScale(), 1);
  EXPECT_FLOAT_EQ(cell_->icon1Btn->getScale(), 0.8f);
}

struct NameCase {
  const char* name;
  const char* hint;  // null: the registration is sent
};

class NicknameTest : public AccountCreationTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NicknameTest, ConfirmChecksTheNickname) {
  const NameCase& c = GetParam();
  // Sets the text directly, so a name that is too long reaches the check made on confirming.
  cell_->userName->setString(c.name);
  ASSERT_TRUE(engine::tapWidget(cell_->okBtn));
  if (c.hint) {
    EXPECT_EQ(hint(), c.hint);
    // A refused name must leave the buffer empty: the hint replaces the request and does not
    // merely go with it.
    EXPECT_EQ(registration(), nullptr);
    return;
  }
  EXPECT_EQ(hint(), "");
  const kx::PendingRequest* request = registration();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->msgId, 11);
  EXPECT_EQ(engine::getInt(request->table, "channel"), 6173);
  EXPECT_EQ(engine::getString(request->table, "userName"), c.name);
  EXPECT_EQ(engine::getInt(request->table, "headId"), 1);
  EXPECT_EQ(engine::getInt(request->table, "channelUId"), cell_->randomNum);
  EXPECT_GE(cell_->randomNum, 1);
}

// The limit is 15 bytes, not a number of characters. A Chinese character takes three bytes in
// UTF-8, so five of them fit exactly, as do 15 letters; one more letter makes 16 and is refused.
INSTANTIATE_TEST_SUITE_P(Names, NicknameTest,
                         ::testing::Values(NameCase{"", "昵称不能为空"}, NameCase{"一二三四五", nullptr},
                                           NameCase{"abcdefghijklmno", nullptr},
                                           NameCase{"一二三四五a", "名字过长，请重新输入！"},
                                           NameCase{"abcdefghijklmnop", "名字过长，请重新输入！"}));

// Identities come from the system's random source, not the game's seeded one, and spread over
// the whole field: the same game seed gives other ids, and ids beyond 100000 come up.
TEST_F(AccountCreationTest, NewIdentitiesAreHardToGuess) {
  std::vector<int> drawn;
  for (int k = 0; k < 8; ++k) {
    // Set back to the same seed each time: ids drawn from the game's generator would then all be
    // equal.
    engine::Director::instance().seed(5489);
    cell_->createNetRes("飞行员", {});
    const kx::PendingRequest* request = registration();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(engine::getInt(request->table, "channelUId"), cell_->randomNum);
    EXPECT_GE(cell_->randomNum, 1);
    drawn.push_back(cell_->randomNum);
  }
  // unique() finds only neighbouring duplicates, so the ids are sorted first; this also puts the
  // greatest one last for the check below.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end()) << "no id twice";
  EXPECT_GT(drawn.back(), 100000);
}

TEST_F(AccountCreationTest, OnlyOneHintIsEverOnShowAndItFades) {
  cell_->createHintBox("甲");
  cell_->createHintBox("乙");
  int hints = 0;
  // Counts how often the current box hangs on the panel; the second hint must have taken the place
  // of the first.
  for (const auto& child : cell_->panelJiRong->getChildren()) hints += child == cell_->heiKuang ? 1 : 0;
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(hint(), "乙");
  EXPECT_EQ(cell_->heiKuang->getParent(), cell_->panelJiRong);
  EXPECT_GT(cell_->heiKuang->getPositionY(), cell_->panelJiRong->getContentSize().height);
  // A weak pointer, so the test itself does not keep the box alive; afterwards it may be destroyed
  // or merely detached.
  std::weak_ptr<engine::Node> shown = cell_->heiKuang;
  advance(1.7);
  EXPECT_EQ(cell_->heiKuang, nullptr);
  EXPECT_TRUE(shown.expired() || !shown.lock()->getParent());
}

TEST_F(AccountCreationTest, RandomNameDrawsFiveLibraryPiecesAndLoadsTheLibraryOnce) {
  ASSERT_TRUE(engine::tapWidget(cell_->randomBtn));
  ASSERT_TRUE(cell_->nameLibrary.has_value());
  const std::string first = cell_->userName->getString();
  // Every piece of the library is one character.
  EXPECT_EQ(engine::utf8::length(first), 5u);
  const engine::Value* library = &*cell_->nameLibrary;
  ASSERT_TRUE(engine::tapWidget(cell_->randomBtn));
  EXPECT_EQ(&*cell_->nameLibrary, library);
  EXPECT_EQ(engine::utf8::length(cell_->userName->getString()), 5u);
  // One button sound for each of the two taps.
  EXPECT_EQ(effectPlays(kx::Config.MusicType.Effectanniu), 2);
}

TEST_F(AccountCreationTest, BackspaceShortensAnyName) {
  // 18 bytes: longer than the name limit, and still shortened.
  cell_->userName->setString("一二三四五六");
  // Removes a whole character, here three bytes, so the text never ends in a broken one.
  backspace();
  EXPECT_EQ(cell_->userName->getString(), "一二三四五");
  cell_->userName->setString("abcdefghijklmnopq");
  backspace();
  EXPECT_EQ(cell_->userName->getString(), "abcdefghijklmnop");
  cell_->userName->setString("");
  backspace();
  EXPECT_EQ(cell_->userName->getString(), "");

  // While typing, the field's own deletion alone takes the character.
  cell_->userName->setString("ab");
  // With the field being edited, the form's own handling of the key must stand aside; if both
  // acted, "ab" would end up empty.
  cell_->userName->attachWithIME();
  backspace();
  EXPECT_EQ(cell_->userName->getString(), "a");
}

}  // namespace
