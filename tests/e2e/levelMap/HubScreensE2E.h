#pragma once
// Roads into the hub's screens for the end-to-end tests: a returning player whose first guide
// is over logs in and waits on the hub; the level map is entered by the loading screen.
#include <string>

#include "app/datas/DataManager.h"
#include "app/loading/LoadingNode.h"
#include "app/Prewar/Prewar.h"
#include "e2e/hub/HubRoad.h"
#include "e2e/support/GameDriver.h"
#include "engine/base/LayerColor.h"
#include "kxcore/manager/NetManager.h"

namespace e2e {

// Logs in with the stored identity and waits on the hub until every request is answered.
inline bool logInToTheHub(GameDriver& game) {
  if (!game.waitFor("Button_1", nullptr, 400)) return false;
  game.stepFrames(90);
  if (!game.tap("Button_1") || !game.waitForScene(kx::Prewar::kName)) return false;
  game.stepFrames(30);  // the hub's fade in: touches begin only after it
  return game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); });
}

// A registered player past the first guide, on the hub, the day's sign-in claimed.
inline bool veteranOnTheHub(GameDriver& game, long long uid, const std::string& name) {
  if (!game.startServer() || !game.boot()) return false;
  if (game.registerAccount(uid, name) != 1 || !game.writeIdentityFile(uid) || !game.restart()) return false;
  if (!logInToTheHub(game)) return false;
  if (!game.request(1029, engine::Value{{"step", 29}})) return false;
  return game.restart() && logInToTheHub(game) && signInIfDue(game);
}

// The loading screen in its level-map mode over the running scene, as the hub's adventure
// button opens it.
inline bool enterLevelMap(GameDriver& game) {
  auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
  game.runningScene()->addChild(black, 50);
  auto loading = kx::UIBase::create<kx::LoadingNode>();
  black->addChild(loading);
  loading->loadingData(engine::Value::object(), kx::LoadingMode::LevelMap);
  if (!game.waitForScene("LevelMapScene", 1200)) return false;
  game.stepFrames(30);
  return game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); });
}

inline long long player(const char* key) {
  const engine::Value* user = kx::DataManager.baseData();
  return user ? engine::getInt(*user, key) : -1;
}

}  // namespace e2e
