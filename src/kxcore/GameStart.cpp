/*
 * Brings the process from file lookup through the platform host to the running game, and derives a
 * scaling policy from the frame's shape. Search paths are set before the host is built, and the
 * launch waits until the host has started. A host that fails to start ends the process with code
 * 1.
 */
#include "kxcore/GameStart.h"

#include <exception>

#include "app/MyApp.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "engine/platform/Host.h"
#include "kxcore/kxInit.h"

namespace kx {
namespace {

constexpr float kWidestShowAllRatio = 1.34f;

}  // namespace

const StartSettings& startSettings() {
  static const StartSettings settings;
  return settings;
}

std::optional<std::string> framePolicyRequest(const engine::Size& frame) {
  if (frame.height <= 0) return std::nullopt;
  // 1024 x 768 gives about 1.333 and asks for SHOW_ALL; 960 x 640 gives 1.5 and falls to the start
  // settings.
  if (frame.width / frame.height <= kWidestShowAllRatio) return std::string("SHOW_ALL");
  return std::nullopt;
}

std::string resolutionPolicyFor(const engine::Size& frame) {
  return framePolicyRequest(frame).value_or(startSettings().resolutionPolicy);
}

void setUpFileLookup() {
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setPopupNotify(startSettings().popupNotify);
  files.clearSearchPaths();
  files.addSearchPath("src/");
  files.addSearchPath("res/");
}

std::shared_ptr<MyApp> launchGame() {
  try {
    kxInit();
    auto app = MyApp::create();
    app->run();
    return app;
  } catch (const std::exception& e) {
    engine::Log::error(std::string("start-up stopped: ") + e.what());
  } catch (...) {
    engine::Log::error("start-up stopped: unknown error");
  }
  return nullptr;
}

int startGame(const engine::HostSettings& settings) {
  setUpFileLookup();
  engine::Host host(settings);
  if (!host.start()) return 1;
  // Whatever start-up entered stays on screen when it stopped early.
  std::shared_ptr<MyApp> app = launchGame();
  // The loop runs even when the launch gave null; app is held here until after it ends.
  const int code = host.run();
  if (auto scene = engine::Director::instance().getRunningScene()) {
    engine::Log::info("running scene: " + scene->getName());
  }
  return code;
}

}  // namespace kx
