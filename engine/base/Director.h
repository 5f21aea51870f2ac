#pragma once
// The director: the one running scene, scene switches with and without a fade, the fixed
// 1/60 s frame step, pause, the design resolution, the injectable clock and random source.
//
// One frame (stepFrame), in this order:
//   1. queued input events (touch, key, text);
//   2. Network frame hooks (HTTP completions), also while paused;
//   3. timed actions, then the global timers;           (not while paused)
//   4. frame updates of nodes, in order of (re)start;   (not while paused)
//   5. Animation frame hooks (armatures);               (not while paused)
//   6. the fade advances; nodes removed this frame are released.
// Drawing is the host's, after stepFrame.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Color3B.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Size.h"
#include "engine/base/TouchDispatcher.h"
#include "engine/base/Vec2.h"

namespace engine {

class Node;
class Scene;

enum class FramePhase { Network, Animation };

// What the renderer needs to draw a fade through a colour.
struct FadeState {
  bool active = false;
  std::shared_ptr<Scene> outgoing;  // drawn during the first half
  std::shared_ptr<Scene> incoming;  // the running scene, drawn during the second half
  Color3B color;
  double duration = 0;
  double elapsed = 0;
  float progress() const { return duration > 0 ? static_cast<float>(elapsed / duration) : 1.0f; }
  // The scene to draw now and the opacity (0..255) of the colour drawn over it.
  std::shared_ptr<Scene> sceneToDraw() const;
  uint8_t overlayOpacity() const;
};

class Director {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  static Director& instance();

  // --- scenes ---
  // Runs the first scene (replaces without fade when one already runs).
  void runWithScene(std::shared_ptr<Scene> scene);
  // Replaces at once: the old scene exits and is cleaned up, the new one enters.
  void replaceScene(std::shared_ptr<Scene> scene);
  // Replaces with a fade through `color`: the new scene enters now and is the running scene
  // from this call on; the old one goes on (drawn, its actions running) until the fade ends,
  // then exits and is cleaned up. Touch began events are dropped during the fade.
  void replaceScene(std::shared_ptr<Scene> scene, double fadeSeconds, Color3B color = Color3B::black());
  std::shared_ptr<Scene> getRunningScene() const { return running_; }
  const FadeState& fadeState() const { return fade_; }
  bool isFading() const { return fade_.active; }
  // True for the running scene and for the outgoing scene of a fade.
  bool isSceneActive(const Scene* scene) const;

  // --- the loop ---
  void stepFrame();
  void stepFrames(int count) {
    for (int i = 0; i < count; ++i) stepFrame();
  }
  long long frameCount() const { return frames_; }
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // Asks the host loop to stop.
  void end() { ending_ = true; }
  bool isEnding() const { return ending_; }

  // Hooks called once a frame in their phase; returns an id for removeFrameHook.
  int addFrameHook(FramePhase phase, std::function<void(float dt)> hook);
  void removeFrameHook(int id);

  // --- design resolution (960 × 640, shown whole with bars) ---
  Size getVisibleSize() const { return {960, 640}; }
  Size getWinSize() const { return getVisibleSize(); }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  Vec2 getCenter() const { return {480, 320}; }

  // --- clock and random ---
  // Whole seconds; the system clock unless a clock is set (an empty function restores it).
  void setClock(std::function<long long()> clock) { clock_ = std::move(clock); }
  long long now() const;
  std::mt19937& random() { return random_; }
  void seed(unsigned int value) { random_.seed(value); }
  // A uniform integer in [low, high] (the bounds swapped when given the wrong way round).
  int randomInt(int low, int high);

  // --- services ---
  TouchDispatcher& touchDispatcher() { return touch_; }
  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actions_; }
  // Empties the image and sprite-frame caches (images still used by nodes stay valid).
  void purgeCachedData();

  // Keeps a removed node alive until the end of the current frame.
  void releaseLater(std::shared_ptr<Node> node);
  // Releases the nodes kept by releaseLater (done at the end of every frame).
  void drainReleasePool();

  // Back to a fresh state: scenes exit and are cleaned up, hooks, timers, queued events, pause,
  // the end flag, the clock and the random seed are reset. For tests.
  void reset();

 private:
  Director();
  ~Director();
  void enterScene(const std::shared_ptr<Scene>& scene);
  void exitScene(const std::shared_ptr<Scene>& scene);
  void runHooks(FramePhase phase, float dt);
  void advanceFade(double dt);
  // Ends a running fade at once: its outgoing scene exits, unless it is `keep`.
  void endFade(const std::shared_ptr<Scene>& keep = nullptr);

  struct Hook {
    int id;
    FramePhase phase;
    std::function<void(float)> fn;
  };

  std::shared_ptr<Scene> running_;
  FadeState fade_;
  bool paused_ = false;
  bool ending_ = false;
  long long frames_ = 0;
  std::vector<std::shared_ptr<Hook>> hooks_;
  bool runningHooks_ = false;
  int nextHookId_ = 1;
  std::function<long long()> clock_;
  std::mt19937 random_;
  TouchDispatcher touch_;
  Scheduler scheduler_;
  ActionManager actions_;
  std::vector<std::shared_ptr<Node>> releasePool_;
};

}  // namespace engine
