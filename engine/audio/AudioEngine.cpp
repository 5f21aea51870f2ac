/*
 * Holds the one backend in use, starting with a NullAudio. setInstance() hands ownership of the
 * old backend to its caller, so references from instance() last only as long as that backend.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudio.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& current() {
  static std::unique_ptr<AudioEngine> engine = std::make_unique<NullAudio>();
  return engine;
}

}  // namespace

AudioEngine& AudioEngine::instance() { return *current(); }

std::unique_ptr<AudioEngine> AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
  if (!engine) engine = std::make_unique<NullAudio>();
  std::swap(engine, current());
  return engine;
}

}  // namespace engine
