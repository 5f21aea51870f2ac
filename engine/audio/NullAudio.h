#pragma once
// A silent backend that records every call; the default, and the one offscreen runs and tests
// use. It keeps the state a caller can ask for (playing, volumes, ids).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class NullAudio : public AudioEngine {
 public:
  struct Call {
    std::string op;    // the method's name, e.g. "playMusic"
    std::string path;  // for calls naming a file
    int id = 0;        // for effect calls by id, and the id playEffect returned
    float value = 0;   // for volume calls
    bool loop = false; // for play calls
  };

  void preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void rewindMusic() override;
  bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
  float getMusicVolume() const override { return musicVolume_; }
  void setMusicVolume(float volume) override;

  void preloadEffect(const std::string& path) override;
  int playEffect(const std::string& path, bool loop) override;
  void stopEffect(int id) override;
  void pauseEffect(int id) override;
  void resumeEffect(int id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void unloadEffect(const std::string& path) override;
  float getEffectsVolume() const override { return effectsVolume_; }
  void setEffectsVolume(float volume) override;

  const std::vector<Call>& calls() const { return calls_; }
  // The calls of one method, in order.
  std::vector<Call> callsOf(const std::string& op) const;
  void clearCalls() { calls_.clear(); }
  const std::string& currentMusic() const { return music_; }
  // Looped effect plays that were started and not stopped.
  const std::map<int, std::string>& loopingEffects() const { return looping_; }

 private:
  void record(std::string op, std::string path = {}, int id = 0, float value = 0, bool loop = false);

  std::vector<Call> calls_;
  std::string music_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  int nextEffectId_ = 1;
  std::map<int, std::string> looping_;  // id -> path
};

}  // namespace engine
