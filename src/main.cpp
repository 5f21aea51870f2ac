// Temporary entry point: a small demo scene on the platform host.
#include <iostream>

#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/base/Sprite.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Host.h"

int main(int argc, char** argv) {
  engine::HostSettings settings;
  std::string error;
  if (!engine::HostSettings::parse(argc, argv, settings, error)) {
    std::cerr << error << "\n" << engine::HostSettings::usage() << "\n";
    return 2;
  }
  engine::Host host(settings);
  if (!host.start()) return 1;
  engine::FileUtils::instance().setPopupNotify(false);
  engine::FileUtils::instance().addSearchPath("src/");
  engine::FileUtils::instance().addSearchPath("res/");

  auto scene = engine::Scene::create("MainScene");
  scene->addChild(engine::LayerColor::create(engine::Color4B(30, 60, 110, 255)));
  auto sprite = engine::Sprite::create("res/zhujueda.png");
  sprite->setPosition(480, 380);
  scene->addChild(sprite);
  auto label = engine::Label::create("欢迎来到游戏", "Arial", 32);
  label->setPosition(480, 200);
  scene->addChild(label);
  engine::Director::instance().runWithScene(scene);
  std::cout << "running scene: " << engine::Director::instance().getRunningScene()->getName() << std::endl;
  return host.run();
}
