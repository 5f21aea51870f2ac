// The retry dialog as the pause menus and the defeat screen open it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/combat/Combat.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/MyConfig.h"
#include "app/datas/ProtoDelegate.h"
#include "app/results/LoserLayer.h"
#include "app/results/Pause.h"
#include "app/results/StrengthTishi.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/combat/BattleFixture.h"
#include "game/net/NetTestServer.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "support/FrameWaits.h"

namespace {

using engine::Director;

// Runs the whole retry path: restart on a menu opens the dialog, its confirm button sends a
// request over HTTP to a server inside the test, and the result code in the reply decides what
// follows. Code 1 accepts the retry, while 3 brings up the stamina notice. The code is read when a
// request arrives, so answerWith has to be called before the confirming tap.
class RetryFromPauseTest : public kxtest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    // The message schemas of the repository, for the server here and the client under test.
    const auto descriptors = engine::FileUtils::instance().getDataFromFile("res/ProtoBuf/protobuf.pb");
    // The pointer is tested before it is dereferenced, and without the schemas the server could
    // not encode its reply.
    ASSERT_TRUE(descriptors && codec_.registerDescriptorSet(*descriptors));
    put("res/ProtoBuf/protobuf.pb", *descriptors);
    put("res/juqingmoshi/fixture.csb", emptyStage(200000));
    put("res/wujinmoshi/awujin1.csb", emptyStage(200000));
    put("res/jiangliguanqia/1jiangli1.csb", emptyStage(200000, 684));
    kx::classRegistry.add("CombatScene", [] { return engine::Scene::create("CombatScene"); });
    // The dialog is the real class, so its buttons and its request are exercised; the battle scene
    // that follows is a bare one, known by its name.
    kx::classRegistry.add("StrengthTishi", [] { return kx::UIBase::create<kx::StrengthTishi>(); });
    server_ = std::make_unique<nettest::NetTestServer>([this](const kx::RequestFrame& request) {
      // The mutex guards result_, which the test writes through answerWith while the server's
      // handler may be reading it.
      std::lock_guard lock(mutex_);
      return nettest::answer(request, 2, *codec_.encode("protoMorv.fightRes", {{"result", result_}}));
    });
    kx::resetNetManager();
    // The delegate and the address are given to the manager the reset leaves behind, so both calls
    // have to follow it.
    kx::netManager->setProtoDelegate(kx::ProtoDelegate::getInstance());
    kx::netManager->setHttpUrl(server_->url());
    kx::DataManager.userData["userBaseData"] = {{"strength", 10}, {"restTime", 600}};
  }

  void TearDown() override {
    // May be null: the looping tests drop their battles themselves, and the defeat screen test
    // never starts one.
    if (battle_) battle_->clearData();
    battle_.reset();
    engine::HttpClient::instance().cancelAll();
    // The handler uses mutex_, which is declared after server_ and so would be destroyed before
    // it. Resetting the server here ends its use of the fixture while all members still exist.
    server_.reset();
    kx::resetNetManager();
    kx::classRegistry.clear();
    BattleFixture::TearDown();
  }

  void answerWith(int result) {
    std::lock_guard lock(mutex_);
    result_ = result;
  }

  kx::Pause& pauseBattle(bool endless) {
    kx::Config.Mode = endless;
    startBattle();
    frames(2);
    EXPECT_TRUE(engine::tapWidget(battle_->combat->buttonKaiShi));
    engine::Node* holder = endless ? static_cast<engine::Node*>(battle_.get()) : battle_->combat.get();
    kx::Pause* menu = nullptr;
    for (const auto& child : holder->getChildren()) {
      // The last match wins, which is the newest menu, since children are kept in order of
      // arrival.
      if (auto* found = dynamic_cast<kx::Pause*>(child.get())) menu = found;
    }
    EXPECT_NE(menu, nullptr);
    return *menu;
  }

  // Gives the newest dialog under the opener, or null when none is open; the tests use the null to
  // check that cancelling removed it.
  static kx::StrengthTishi* dialogOf(engine::Node& opener) {
    kx::StrengthTishi* dialog = nullptr;
    for (const auto& child : opener.getChildren()) {
      if (auto* found = dynamic_cast<kx::StrengthTishi*>(child.get())) dialog = found;
    }
    return dialog;
  }

  // Cancels the dialog, continues the battle from the menu, then ends the battle.
  void cancelThenContinue(kx::StrengthTishi& dialog, kx::Pause& menu) {
    // The dialog has to go first, because while it is open it takes the taps aimed at the menu's
    // continue button.
    ASSERT_TRUE(engine::tapWidget(dialog.QuxiaoBtn));
    ASSERT_TRUE(engine::tapWidget(menu.continueBtn));
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_FALSE(menu.isVisible());
    battle_->clearData();
    battle_->removeFromParent();
    battle_.reset();
  }

  // Counts a request as answered once the net manager's buffer is empty, and returns false if that
  // does not happen within the frame limit. One frame is stepped before the first look at the
  // buffer.
  static bool waitForReply() {
    Director::instance().stepFrame();
    return testsupport::stepUntil([] { return kx::netManager->getRequestBuffer().empty(); });
  }

  engine::ProtoCodec codec_;
  std::unique_ptr<nettest::NetTestServer> server_;
  std::mutex mutex_;
  int result_ = 1;
};

TEST_F(RetryFromPauseTest, RestartOpensTheDialogOnTheMenuMarkedOnlyInAdventure) {
  for (bool endless : {true, false}) {
    SCOPED_TRACE(endless ? "endless" : "adventure");
    kx::Pause& menu = pauseBattle(endless);
    ASSERT_TRUE(engine::tapWidget(menu.restartBtn));
    kx::StrengthTishi* dialog = dialogOf(menu);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent.lock().get(), &menu);
    // The optional is filled when the adventure menu opens the dialog and stays empty when the
    // endless menu does.
    EXPECT_EQ(dialog->setleixing.has_value(), !endless);
    EXPECT_TRUE(Director::instance().isPaused());
    battle_->clearData();
    battle_->removeFromParent();
    battle_.reset();
    Director::instance().resume();
  }
}

TEST_F(RetryFromPauseTest, RefusedRetryLeavesTheBattlePausedAndTheMenuUsable) {
  for (bool endless : {true, false}) {
    SCOPED_TRACE(endless ? "endless" : "adventure");
    answerWith(3);
    kx::Pause& menu = pauseBattle(endless);
    // Remembered so that the comparison after the reply can show that the battle did not scroll
    // during the frames stepped while waiting.
    const double scrolled = battle_->currentPosX;
    ASSERT_TRUE(engine::tapWidget(menu.restartBtn));
    kx::StrengthTishi* dialog = dialogOf(menu);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(engine::tapWidget(dialog->QueDingBtn));
    // A second tap while the answer is awaited sends nothing more, and the battle stays
    // paused through the round trip.
    ASSERT_TRUE(engine::tapWidget(dialog->QueDingBtn));
    EXPECT_TRUE(Director::instance().isPaused());
    ASSERT_TRUE(waitForReply());
    // The server lives through both passes, so its frames add up: 1 after endless and 2 after
    // adventure. If the second tap sent a request too, they would be 2 and 4.
    EXPECT_EQ(server_->frames().size(), endless ? 1u : 2u);
    // Two taps but one reply, so there is one notice; its text is a label that is the notice's
    // first child.
    ASSERT_EQ(dialog->tishiTab.size(), 1u);
    auto* toast = dynamic_cast<engine::Label*>(dialog->tishiTab[0]->getChildren().front().get());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getString(), "体力不足！");
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_EQ(battle_->currentPosX, scrolled);
    EXPECT_EQ(Director::instance().getRunningScene(), scene_);

    cancelThenContinue(*dialog, menu);
  }
}

TEST_F(RetryFromPauseTest, DialogTakesTheTapsMeantForTheMenuBeneath) {
  for (bool endless : {true, false}) {
    SCOPED_TRACE(endless ? "endless" : "adventure");
    kx::Pause& menu = pauseBattle(endless);
    ASSERT_TRUE(engine::tapWidget(menu.restartBtn));
    ASSERT_NE(dialogOf(menu), nullptr);
    // The taps are aimed at the places of the menu's buttons, and tapWidget returns true even
    // though the dialog on top receives them. The checks below therefore look at their effects and
    // not at the return value.
    for (engine::Button* beneath : {menu.leaveBtn, menu.continueBtn}) {
      ASSERT_TRUE(engine::tapWidget(beneath));
    }
    // The run is neither left nor continued.
    EXPECT_EQ(Director::instance().getRunningScene(), scene_);
    // Leaving would have emptied the battle, so remaining children show that leaveBtn was not
    // reached.
    EXPECT_GT(battle_->getChildrenCount(), 0u);
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_TRUE(menu.isVisible());
    // Once cancelled, the dialog no longer stands between the player and the menu.
    cancelThenContinue(*dialogOf(menu), menu);
  }
}

TEST_F(RetryFromPauseTest, AcceptedRetryClearsTheBattleUnderTheMenuAndStartsANewOne) {
  answerWith(1);
  // An accepted retry uses up one fight of the level, so 3 has to become 2 at the end.
  kx::Config.currentLevelfightCount = 3;
  kx::Pause& menu = pauseBattle(false);
  ASSERT_TRUE(engine::tapWidget(menu.restartBtn));
  kx::StrengthTishi* dialog = dialogOf(menu);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(engine::tapWidget(dialog->QueDingBtn));
  ASSERT_TRUE(waitForReply());
  // battle_ still holds the old battle after the scene has changed, which is what allows this look
  // at it; TearDown lets go of it.
  EXPECT_EQ(battle_->getChildrenCount(), 0u);
  EXPECT_FALSE(Director::instance().isPaused());
  EXPECT_EQ(Director::instance().getRunningScene()->getName(), "CombatScene");
  EXPECT_EQ(kx::Config.currentLevelfightCount, 2);
}

TEST_F(RetryFromPauseTest, DefeatScreenRetryShowsTheStaminaNoticeUnmarked) {
  kx::LoserLayer::enterScene();
  advance(0.1);
  // The window is the first child of the scene that enterScene made, and it has to be the running
  // scene by now, hence the short advance.
  auto* window = dynamic_cast<kx::LoserLayer*>(Director::instance().getRunningScene()->getChildren().front().get());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(engine::tapWidget(window->retryBtn));
  kx::StrengthTishi* dialog = dialogOf(*window);
  ASSERT_NE(dialog, nullptr);
  // Empty as in the endless mode: the mark belongs to the adventure menu.
  EXPECT_FALSE(dialog->setleixing.has_value());
  EXPECT_EQ(dialog->parent.lock().get(), window);
  ASSERT_TRUE(dialog->text);
  EXPECT_EQ(dialog->text->getString(), kx::LoserLayer::kRetryText);
  // Cancel leaves the defeat screen with its buttons working.
  ASSERT_TRUE(engine::tapWidget(dialog->QuxiaoBtn));
  // Cancel takes the dialog out of the window, so the old pointer must not be used again; the next
  // tap makes a new dialog.
  EXPECT_EQ(dialogOf(*window), nullptr);
  ASSERT_TRUE(engine::tapWidget(window->retryBtn));
  EXPECT_NE(dialogOf(*window), nullptr);
}

}  // namespace
