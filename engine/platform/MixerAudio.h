#pragma once
// The SDL_mixer backend: music (mp3, ogg) on the music stream, effects on mixer channels.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudio : public AudioEngine {
 public:
  // Opens the audio device; null (with one log line) when there is none.
  static std::unique_ptr<MixerAudio> open();
  ~MixerAudio() override;

  void preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void rewindMusic() override;
  bool isMusicPlaying() const override;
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

 private:
  MixerAudio() = default;
  _Mix_Music* music(const std::string& path);
  Mix_Chunk* chunk(const std::string& path);
  // The channel still playing the effect `id`, or -1.
  int channelOf(int id) const;
  // One error line per path that cannot be loaded.
  void reportFailure(const std::string& path, const char* what);

  std::map<std::string, _Mix_Music*> musics_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> failed_;
  _Mix_Music* current_ = nullptr;
  bool currentLoops_ = true;
  std::vector<int> channelIds_;  // per channel: the id of the effect it was last given
  int nextEffectId_ = 1;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace engine
