#pragma once
// The start view, the first view the game shows.
#include <memory>
#include <string>

#include "engine/base/Layer.h"

namespace kx {

class MyApp;

class MainScene : public engine::Layer {
 public:
  static constexpr const char* kName = "MainScene";

  MainScene(std::shared_ptr<MyApp> app, const std::string& name);

  const std::shared_ptr<MyApp>& getApp() const { return app_; }

 private:
  std::shared_ptr<MyApp> app_;
};

}  // namespace kx
