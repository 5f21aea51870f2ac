/*
 * Runs the tests of a program behind a listener that restores global state before each one. Resets
 * are gathered while statics are initialised, before main, and run in the order they were
 * registered, after the engine's own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/base/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "support/GlobalState.h"

namespace {

// A static inside the function exists from its first use, so a registration from another source
// file's static initialiser finds the list whatever the order of initialisation.
std::vector<testsupport::Reset>& resets() {
  static std::vector<testsupport::Reset> list;
  return list;
}

// The engine's globals, which every program links, as a fresh process has them.
void resetEngineState() {
  engine::HttpClient::instance().cancelAll();
  engine::Director::instance().reset();
  engine::AudioEngine::setInstance(nullptr);
  engine::FileUtils::instance() = engine::FileUtils();
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAllTextures();
  engine::ArmatureDataManager::getInstance().clear();
}

class ResetGlobalState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    // Runs before the fixture is constructed, so whatever a fixture sets up survives.
    resetEngineState();
    for (testsupport::Reset reset : resets()) reset();
  }
};

}  // namespace

bool testsupport::resetBeforeEachTest(Reset reset) {
  resets().push_back(reset);
  return true;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetGlobalState);
  return RUN_ALL_TESTS();
}
