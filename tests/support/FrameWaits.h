#pragma once
// Stepping the director's frames until something holds. A wait for an answer or for what it
// brings has no frame limit but a generous time, so a busy machine, whose server answers late,
// fails no test; a wait bounded in frames is a bound in game time, which the machine does not
// change.
#include <chrono>
#include <thread>

#include "engine/base/Director.h"
#include "engine/net/HttpClient.h"

namespace testsupport {

// No frame limit: the wait ends when its condition holds, or after kLongestWait.
inline constexpr int kUntilDone = -1;
inline constexpr std::chrono::seconds kLongestWait{60};

inline bool networkIdle() { return engine::HttpClient::instance().pendingCount() == 0; }

// Steps one frame, then pauses briefly while a post is in flight so that its answer can come.
inline void stepFrame() {
  engine::Director::instance().stepFrame();
  if (!networkIdle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

inline void stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) stepFrame();
}

// Delivers the answers to the posts in flight as they come, without stepping a frame, as a
// server that answers between two frames would: no game time passes while the machine is
// slow. False when kLongestWait passes first.
inline bool answerWithoutFrames() {
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  while (!networkIdle()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::HttpClient::instance().poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Steps frames until `done` holds; false when `maxFrames` frames pass first, or with
// kUntilDone when kLongestWait passes first.
// `step` steps one frame (a driver that counts its frames passes its own).
template <typename Done, typename Step = void (*)()>
bool stepUntil(Done&& done, int maxFrames = kUntilDone, Step step = stepFrame) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  for (int frames = 0; !done(); ++frames) {
    if (maxFrames == kUntilDone ? std::chrono::steady_clock::now() > deadline : frames >= maxFrames) return false;
    step();
  }
  return true;
}

}  // namespace testsupport
