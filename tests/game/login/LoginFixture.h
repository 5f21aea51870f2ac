#pragma once
// The game's own resources (layouts, tables) over a fresh game state with a temporary
// writable folder, a running scene, a recording audio backend and a client without server.
#include <memory>
#include <string>
#include <vector>

#include "app/datas/DataManager.h"
#include "engine/io/FileUtils.h"
#include "game/kxcore/SceneFixture.h"
#include "kxcore/manager/NetManager.h"

namespace logintest {

class LoginFixture : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::FileUtils::instance().setRoot(MORV_SOURCE_DIR);
    kx::DataManager.loadFileData("task", "xkq_Resource/xkq_Json/task.json");
    kx::DataManager.loadFileData("user_level", "DesignDatas/user_level.json");
    kx::resetNetManager();
  }

  void TearDown() override {
    kx::resetNetManager();
    SceneFixture::TearDown();
  }

  // How often an effect was played.
  int effectPlays(const std::string& path) const {
    int n = 0;
    for (const auto& call : audio_->callsOf("playEffect")) n += call.path == path ? 1 : 0;
    return n;
  }

  // The first node of type T in the running scene, a parent before its children.
  template <class T>
  static T* find(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (const auto& child : root->getChildren()) {
      if (auto* hit = find<T>(child.get())) return hit;
    }
    return nullptr;
  }
  template <class T>
  static T* findInScene() {
    return find<T>(engine::Director::instance().getRunningScene().get());
  }
};

}  // namespace logintest
