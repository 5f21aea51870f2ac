/*
 * Sets up the application object and puts its first view on the screen. create() makes the shared
 * object and only then runs onCreate, which seeds the director and preloads the audio. run() then
 * goes through enterScene and createView, which look the view up in the factory table filled by
 * the constructor.
 */
#include "app/MyApp.h"

#include "app/datas/MyConfig.h"
#include "app/datas/ProtoDelegate.h"
#include "app/views/MainScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/io/Log.h"
#include "engine/platform/HostSettings.h"
#include "kxcore/manager/NetManager.h"

namespace kx {

std::shared_ptr<MyApp> MyApp::create() {
  auto app = std::make_shared<MyApp>();
  app->onCreate();
  return app;
}

MyApp::MyApp() {
  // The views of the game, by name.
  views_[MainScene::kName] = [](const std::shared_ptr<MyApp>& app, const std::string& name) {
    // The application comes in as an argument rather than a capture, so the table holds no
    // reference that would keep its own owner alive.
    return std::make_shared<MainScene>(app, name);
  };
}

void MyApp::onCreate() {
  engine::Director& director = engine::Director::instance();
  director.seed(static_cast<unsigned int>(director.now()));
  initConfig();
}

void MyApp::initConfig() {
  const MusicTypeTable& music = Config.MusicType;
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  audio.preloadMusic(music.BGMusic1);
  audio.preloadMusic(music.BGMusic2);
  for (const std::string* effect : {&music.EffectBossbaozha, &music.Effectgongjiyinxiao, &music.Effectguaiwubaozha,
                                    &music.Effectjinbishiqu, &music.Effectjingbao, &music.Effectanniu,
                                    &music.Effectfanhui}) {
    audio.preloadEffect(*effect);
  }
  // The network manager has to exist before this runs; without it the error is logged and start-up
  // goes on with no server address set.
  if (netManager) {
    netManager->setProtoDelegate(ProtoDelegate::getInstance());
    netManager->setHttpUrl(engine::HostSettings::current().serverUrl);
  } else {
    engine::Log::error("MyApp: 没有网络管理器, kxInit 未运行");
  }
  logoFile = "res/zhujueda.png";
  skipLogo = false;
}

void MyApp::run() { enterScene(kFirstView); }

std::shared_ptr<engine::Node> MyApp::createView(const std::string& viewName) {
  // Uses find because indexing would add an empty factory for an unknown name.
  auto it = views_.find(viewName);
  if (it == views_.end()) {
    engine::Log::error("MyApp: no view named " + viewName);
    return nullptr;
  }
  // shared_from_this needs an object already owned by a shared pointer, as create() provides.
  return it->second(shared_from_this(), viewName);
}

bool MyApp::enterScene(const std::string& viewName) {
  // The view is made first, so an unknown name leaves the running scene as it was.
  std::shared_ptr<engine::Node> view = createView(viewName);
  if (!view) return false;
  auto scene = engine::Scene::create(viewName);
  scene->addChild(view);
  engine::Director::instance().runWithScene(scene);
  return true;
}

}  // namespace kx
