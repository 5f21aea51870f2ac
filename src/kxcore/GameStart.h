#pragma once
// The entry steps of the game: file lookup, the start settings, then, under a guard that
// stops start-up on an error, the framework start-up and the application.
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Size.h"
#include "engine/platform/HostSettings.h"

namespace kx {

class MyApp;

struct StartSettings {
  engine::Size designSize{960, 640};
  std::string resolutionPolicy = "SHOW_ALL";
  int debugLevel = 2;
  bool showFps = false;
  bool popupNotify = false;  // no alert for a missing file
};

const StartSettings& startSettings();

// The frame-shape rule: a frame of width / height up to 1.34 asks for "SHOW_ALL"; a wider
// frame asks for nothing.
std::optional<std::string> framePolicyRequest(const engine::Size& frame);
// The scaling policy in force for a frame: what the rule asks for, else the start settings'.
std::string resolutionPolicyFor(const engine::Size& frame);

// File-not-found notices off; search paths "src/" then "res/" after the resource root.
void setUpFileLookup();

// Framework start-up, then the application created and run, under the start-up guard: an
// error is written to the error channel and start-up stops there. The application, or null
// when start-up stopped.
std::shared_ptr<MyApp> launchGame();

// The whole start of the executable: file lookup, the platform host with the start settings,
// the guarded launch, then the host's loop. Gives the process exit code.
int startGame(const engine::HostSettings& settings);

}  // namespace kx
