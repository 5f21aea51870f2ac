/*
 * Answers the audio commands without sound by appending each one to a log and updating a small
 * model of what would be playing. The log grows until clearCalls(), and commands that change
 * nothing are recorded too.
 */
#include "engine/audio/NullAudio.h"

namespace engine {

void NullAudio::record(std::string op, std::string path, int id, float value, bool loop) {
  calls_.push_back(Call{std::move(op), std::move(path), id, value, loop});
}

std::vector<NullAudio::Call> NullAudio::callsOf(const std::string& op) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

void NullAudio::preloadMusic(const std::string& path) { record("preloadMusic", path); }

void NullAudio::playMusic(const std::string& path, bool loop) {
  record("playMusic", path, 0, 0, loop);
  music_ = path;
  musicPlaying_ = true;
  musicPaused_ = false;
}

// The track name is kept, so rewindMusic() can start it again after a stop.
void NullAudio::stopMusic() {
  record("stopMusic");
  musicPlaying_ = false;
  musicPaused_ = false;
}

void NullAudio::pauseMusic() {
  record("pauseMusic");
  // Pausing with no track playing is logged but leaves the paused flag alone.
  if (musicPlaying_) musicPaused_ = true;
}

void NullAudio::resumeMusic() {
  record("resumeMusic");
  musicPaused_ = false;
}

void NullAudio::rewindMusic() {
  record("rewindMusic");
  if (!music_.empty()) {
    musicPlaying_ = true;
    musicPaused_ = false;
  }
}

void NullAudio::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  // The clamped value is logged, so a request for 1.5 is recorded as 1.
  record("setMusicVolume", {}, 0, musicVolume_);
}

void NullAudio::preloadEffect(const std::string& path) { record("preloadEffect", path); }

int NullAudio::playEffect(const std::string& path, bool loop) {
  int id = nextEffectId_++;
  record("playEffect", path, id, 0, loop);
  // Only loops are remembered, because nothing here marks a one-shot play as ended; its id still
  // comes from the same counter.
  if (loop) looping_[id] = path;
  return id;
}

void NullAudio::stopEffect(int id) {
  record("stopEffect", {}, id);
  looping_.erase(id);
}

void NullAudio::pauseEffect(int id) { record("pauseEffect", {}, id); }
void NullAudio::resumeEffect(int id) { record("resumeEffect", {}, id); }

void NullAudio::stopAllEffects() {
  record("stopAllEffects");
  looping_.clear();
}

void NullAudio::pauseAllEffects() { record("pauseAllEffects"); }
void NullAudio::resumeAllEffects() { record("resumeAllEffects"); }
void NullAudio::unloadEffect(const std::string& path) {
  record("unloadEffect", path);
  // Several ids can share one path, so unloading a file ends each of its looping plays.
  std::erase_if(looping_, [&](const auto& entry) { return entry.second == path; });
}

void NullAudio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  record("setEffectsVolume", {}, 0, effectsVolume_);
}

}  // namespace engine
