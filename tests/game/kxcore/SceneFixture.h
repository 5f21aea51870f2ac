#pragma once
// A fresh game state (temporary resource root) with a running scene, a recording audio backend
// and the log captured.
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/io/Log.h"
#include "game/datas/StateFixture.h"

namespace kxtest {

class SceneFixture : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    engine::Director::instance().reset();
    engine::Director::instance().setClock([this] { return clock_; });
    auto audio = std::make_unique<engine::NullAudio>();
    audio_ = audio.get();
    engine::AudioEngine::setInstance(std::move(audio));
    scene_ = engine::Scene::create("test");
    engine::Director::instance().runWithScene(scene_);
    log_ = std::make_unique<engine::LogCapture>();
  }

  void TearDown() override {
    log_.reset();
    scene_.reset();
    engine::Director::instance().reset();
    engine::AudioEngine::setInstance(nullptr);
    StateFixture::TearDown();
  }

  // Steps whole frames for about `seconds` of game time.
  static void advance(double seconds) {
    int frames = static_cast<int>(seconds / engine::Director::kFrameSeconds + 0.5);
    engine::Director::instance().stepFrames(frames);
  }

  std::shared_ptr<engine::Scene> scene_;
  engine::NullAudio* audio_ = nullptr;
  std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace kxtest
