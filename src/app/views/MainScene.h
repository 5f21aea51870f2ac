#pragma once
// The start view, the first view the game shows: the logo fades in and out on white, then the
// login screen opens on black. Its scene stays the running scene for the whole login.
#include <memory>
#include <string>

#include "engine/base/Layer.h"

namespace kx {

class MyApp;

class MainScene : public engine::Layer {
 public:
  static constexpr const char* kName = "MainScene";
  // Logo timings, in seconds from the start of the view.
  static constexpr double kLogoWait = 0.3;
  static constexpr double kLogoFadeIn = 0.3;
  static constexpr double kLogoHold = 1.0;
  static constexpr double kLogoFadeOut = 0.4;
  static constexpr double kSkipLogoDelay = 0.05;

  MainScene(std::shared_ptr<MyApp> app, const std::string& name);

  const std::shared_ptr<MyApp>& getApp() const { return app_; }

  // The logo sequence; ends in showLogin.
  void showLogo();
  // Puts the login screen on a black layer above everything in the view and starts its intro.
  void showLogin();

 protected:
  // The view starts its logo when its scene first runs.
  void onEnter() override;

 private:
  std::shared_ptr<MyApp> app_;
  bool started_ = false;
};

}  // namespace kx
