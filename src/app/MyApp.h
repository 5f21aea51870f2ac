#pragma once
// The application object: seeds the random source, preloads the audio, and enters the first
// view, "MainScene", from the views of the game.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Node.h"

namespace kx {

class MyApp : public std::enable_shared_from_this<MyApp> {
 public:
  // Makes a view from the application object and the view's name.
  using ViewFactory = std::function<std::shared_ptr<engine::Node>(const std::shared_ptr<MyApp>&, const std::string&)>;

  static constexpr const char* kFirstView = "MainScene";

  // Constructs the application, then runs onCreate.
  static std::shared_ptr<MyApp> create();

  MyApp();
  virtual ~MyApp() = default;

  // Seeds the random source with the clock in whole seconds, then runs initConfig.
  void onCreate();
  // Preloads the two main music tracks and seven effects and sets the logo fields.
  void initConfig();
  // Enters the first view.
  void run();
  // Shows the view of that name as the content of a new scene of the same name, at once and
  // without a transition. False, with an error line, for a name with no view.
  bool enterScene(const std::string& viewName);
  std::shared_ptr<engine::Node> createView(const std::string& viewName);

  std::string logoFile;
  bool skipLogo = false;

 private:
  std::map<std::string, ViewFactory> views_;
};

}  // namespace kx
