// A new player whose identity file cannot be written: the notice stays over the hub until the
// player closes it, and the write goes through once the folder can take it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/login/LoginLayer.h"
#include "app/login/NewUserCell.h"
#include "app/Prewar/Prewar.h"
#include "e2e/support/GameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/manager/RetryPrompt.h"

namespace {

namespace fs = std::filesystem;

TEST(IdentityWriteE2ETest, AnUnwritableIdentityKeepsItsNoticeAndIsWrittenOnALaterReply) {
  e2e::GameDriver game;
  ASSERT_TRUE(game.startServer());
  ASSERT_TRUE(game.boot());
  kx::Config.isOpenGuide = false;
  // A file where the folder should be: no write can go in, not even as root.
  fs::remove_all(game.writableDir());
  std::ofstream(game.writableDir()) << "not a folder";

  ASSERT_TRUE(game.waitFor("Button_1", nullptr, 400));
  auto* login = game.findKind<kx::LoginLayer>();
  ASSERT_TRUE(login && login->button);
  ASSERT_TRUE(game.stepUntil([login] { return login->button->getScale() == 1.0f; }, 400));
  ASSERT_TRUE(engine::tapWidget(login->button));
  auto* cell = game.findKind<kx::NewUserCell>();
  ASSERT_NE(cell, nullptr);
  game.stepFrames(30);
  ASSERT_TRUE(game.tap("Button_2", cell));
  ASSERT_TRUE(game.tap("Button_1", cell));
  const long long channelUId = cell->randomNum;
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName));
  game.stepSeconds(2);

  engine::Node* notice = game.findVisible(kx::RetryPrompt::kNoticeName);
  ASSERT_NE(notice, nullptr) << "the notice stays over the hub";
  EXPECT_EQ(static_cast<kx::RetryPrompt*>(notice)->getButton()->getTitleText(), kx::NewUserCell::kSaveFailedButtonText);
  EXPECT_TRUE(kx::DataManager.hasFailedWrites());

  // The folder is back; the next reply writes the identity.
  fs::remove(game.writableDir());
  fs::create_directories(game.writableDir());
  ASSERT_TRUE(game.request(1001, engine::Value()).has_value());
  const engine::Value expected{{"channel", 6173}, {"channelUId", channelUId}};
  ASSERT_TRUE(game.identityFile().has_value());
  EXPECT_EQ(*game.identityFile(), expected);
  EXPECT_FALSE(kx::DataManager.hasFailedWrites());

  ASSERT_TRUE(engine::tapWidget(static_cast<kx::RetryPrompt*>(notice)->getButton()));
  game.stepFrames(2);
  EXPECT_EQ(game.findVisible(kx::RetryPrompt::kNoticeName), nullptr);
}

}  // namespace
