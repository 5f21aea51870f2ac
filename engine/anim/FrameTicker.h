#pragma once
// Runs a function in the director's animation phase once a frame while started. The nodes
// of this folder start it when they enter the running tree and stop it when they leave, so
// they advance only while running and while the director is not paused.
#include <functional>

namespace engine {

class FrameTicker {
 public:
  FrameTicker() = default;
  ~FrameTicker() { stop(); }
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  // Replaces a running tick.
  void start(std::function<void(float dt)> tick);
  void stop();
  bool isStarted() const { return id_ != 0; }

 private:
  int id_ = 0;
};

}  // namespace engine
