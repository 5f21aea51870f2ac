/*
 * Drives the engine one fixed step at a time and switches from one scene to the next. stepFrame
 * delivers input and network results, runs actions, timers and updates unless paused, then
 * advances the fade and empties the release pool. In a switch, running_ is changed before the new
 * scene enters, so its hooks already see it as the running scene. Exited scenes and removed nodes
 * wait in releasePool_, which holds a reference to them until the drain.
 */
#include "engine/base/Director.h"

#include <algorithm>
#include <ctime>

#include "engine/base/Guard.h"
#include "engine/base/Scene.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/base/TextureCache.h"
#include "engine/io/Log.h"
#include "engine/net/HttpClient.h"

namespace engine {
namespace {
constexpr unsigned kDefaultSeed = 5489u;
}

std::shared_ptr<Scene> FadeState::sceneToDraw() const {
  if (!active) return incoming;
  // The scene changes at progress 0.5, exactly where overlayOpacity peaks at 255, so the swap is
  // hidden behind the solid colour.
  return progress() < 0.5f ? outgoing : incoming;
}

uint8_t FadeState::overlayOpacity() const {
  if (!active) return 0;
  float p = std::clamp(progress(), 0.0f, 1.0f);
  float a = p < 0.5f ? p * 2 : (1 - p) * 2;
  // Adding 0.5 rounds instead of truncating: progress 0.25 gives 0.5 × 255 + 0.5 = 128.
  return static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Director& Director::instance() {
  static Director director;
  return director;
}

Director::Director() : random_(kDefaultSeed) {}

// The scenes go first: their nodes still unregister frame hooks and actions as they die.
Director::~Director() {
  fade_ = FadeState{};
  running_.reset();
  releasePool_.clear();
}

void Director::enterScene(const std::shared_ptr<Scene>& scene) {
  if (scene && !scene->isRunning()) scene->enterTree();
}

void Director::exitScene(const std::shared_ptr<Scene>& scene) {
  if (!scene) return;
  if (scene->isRunning()) scene->exitTree();
  scene->cleanup();
  // A scene can ask for its own replacement from one of its callbacks, so the pool keeps it alive
  // until the drain.
  releaseLater(scene);
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
  if (running_) {
    replaceScene(std::move(scene));
    return;
  }
  if (!scene) {
    Log::error("Director::runWithScene: null scene");
    return;
  }
  running_ = scene;
  enterScene(scene);
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
  if (!scene) {
    Log::error("Director::replaceScene: null scene");
    return;
  }
  // Asking for the scene that already runs does nothing, and a fade in progress goes on.
  if (scene == running_) return;
  // When the requested scene is the one still fading out, endFade spares it; enterScene then skips
  // it because it is still running.
  endFade(scene);
  std::shared_ptr<Scene> old = running_;
  running_ = scene;
  if (old) exitScene(old);
  // The old scene's exit hooks may have started another switch, so the scene enters only if it is
  // still the running one.
  if (running_ == scene) enterScene(scene);
}

void Director::replaceScene(std::shared_ptr<Scene> scene, double fadeSeconds, Color3B color) {
  if (fadeSeconds <= 0 || !running_) {
    if (running_) replaceScene(std::move(scene));
    else runWithScene(std::move(scene));
    return;
  }
  if (!scene) {
    Log::error("Director::replaceScene: null scene");
    return;
  }
  if (scene == running_) return;
  endFade(scene);
  fade_.active = true;
  fade_.outgoing = running_;
  fade_.incoming = scene;
  fade_.color = color;
  fade_.duration = fadeSeconds;
  fade_.elapsed = 0;
  running_ = scene;
  enterScene(scene);
}

bool Director::isSceneActive(const Scene* scene) const {
  if (!scene) return false;
  return scene == running_.get() || (fade_.active && scene == fade_.outgoing.get());
}

void Director::advanceFade(double dt) {
  if (!fade_.active) return;
  fade_.elapsed += dt;
  // Summed steps can land just short of the duration; the small slack keeps the fade from taking
  // one frame too many.
  if (fade_.elapsed + 1e-7 >= fade_.duration) endFade();
}

void Director::endFade(const std::shared_ptr<Scene>& keep) {
  if (!fade_.active) return;
  std::shared_ptr<Scene> out = fade_.outgoing;
  // The state is cleared before the exit hooks run, so a switch started from one of them finds no
  // fade to end and does not exit this scene twice.
  fade_ = FadeState{};
  if (out != keep) exitScene(out);
}

void Director::stepFrame() {
  const float dt = static_cast<float>(kFrameSeconds);
  ++frames_;
  touch_.flushQueue();
  TextureCache::instance().processAsync();
  HttpClient::instance().poll();
  runHooks(FramePhase::Network, dt);
  if (!paused_) {
    actions_.update(kFrameSeconds);
    scheduler_.updateTimers(kFrameSeconds);
    scheduler_.runUpdates(kFrameSeconds);
    runHooks(FramePhase::Animation, dt);
  }
  // The fade advances while paused too, and before the drain, so a scene whose fade ends now
  // leaves the pool in the same frame.
  advanceFade(kFrameSeconds);
  drainReleasePool();
}

int Director::addFrameHook(FramePhase phase, std::function<void(float dt)> hook) {
  int id = nextHookId_++;
  hooks_.push_back(std::make_shared<Hook>(Hook{id, phase, std::move(hook)}));
  return id;
}

void Director::removeFrameHook(int id) {
  // Id 0 marks a hook as dead, which is free to use because ids start at 1. While hooks run, the
  // list is left alone and runHooks sweeps it afterwards.
  for (auto& h : hooks_)
    if (h->id == id) h->id = 0;
  if (!runningHooks_) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const auto& h) { return h->id == 0; }),
                 hooks_.end());
  }
}

void Director::runHooks(FramePhase phase, float dt) {
  runningHooks_ = true;
  // Hooks added during the loop lie past n and wait for the next pass of their phase. The pointer
  // copy keeps a hook alive if adding one reallocates the list.
  size_t n = hooks_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<Hook> h = hooks_[i];
    if (h->id == 0 || h->phase != phase || !h->fn) continue;
    guardedCall("frame hook", [&] { h->fn(dt); });
  }
  runningHooks_ = false;
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const auto& h) { return h->id == 0; }),
               hooks_.end());
}

long long Director::now() const {
  if (clock_) return clock_();
  return static_cast<long long>(std::time(nullptr));
}

int Director::randomInt(int low, int high) {
  if (low > high) std::swap(low, high);
  std::uniform_int_distribution<int> dist(low, high);
  return dist(random_);
}

void Director::purgeCachedData() {
  TextureCache::instance().removeAllTextures();
  SpriteFrameCache::instance().removeUnusedSpriteFrames();
}

void Director::releaseLater(std::shared_ptr<Node> node) {
  if (node) releasePool_.push_back(std::move(node));
}

void Director::drainReleasePool() {
  while (!releasePool_.empty()) {
    std::vector<std::shared_ptr<Node>> batch;
    // Destroying a node may put more nodes in the pool. Swapping the list out first means they
    // land in a fresh one, which the loop then empties as well.
    batch.swap(releasePool_);
    batch.clear();
  }
}

void Director::reset() {
  paused_ = false;
  ending_ = false;
  touch_.reset();
  endFade();
  if (running_) {
    std::shared_ptr<Scene> old = running_;
    running_ = nullptr;
    exitScene(old);
  }
  // Cleared after the scenes have exited, so hooks, timers and actions that exit callbacks add are
  // dropped too.
  hooks_.clear();
  scheduler_.clear();
  actions_.clear();
  TextureCache::instance().cancelAsync();
  clock_ = nullptr;
  random_.seed(kDefaultSeed);
  frames_ = 0;
  drainReleasePool();
}

}  // namespace engine
