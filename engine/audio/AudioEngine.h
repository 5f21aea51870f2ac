#pragma once
// The sound interface the game calls: one background music track and any number of effects.
// Paths go through the file search paths. A backend never stops the game: a file it cannot
// play is logged and the call does nothing.
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // The backend in use; a NullAudio until the host installs another.
  static AudioEngine& instance();
  // Installs `engine` (null restores a fresh NullAudio) and returns the previous one.
  static std::unique_ptr<AudioEngine> setInstance(std::unique_ptr<AudioEngine> engine);

  // --- music ---
  virtual void preloadMusic(const std::string& path) = 0;
  virtual void playMusic(const std::string& path, bool loop = true) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // Starts the current track again from its beginning.
  virtual void rewindMusic() = 0;
  // True while a track plays and is not paused.
  virtual bool isMusicPlaying() const = 0;
  virtual float getMusicVolume() const = 0;
  // 0..1; values outside are clamped.
  virtual void setMusicVolume(float volume) = 0;

  // --- effects ---
  virtual void preloadEffect(const std::string& path) = 0;
  // Returns the play's id (> 0), or 0 when nothing plays.
  virtual int playEffect(const std::string& path, bool loop = false) = 0;
  // Ids of plays that ended or never were are ignored.
  virtual void stopEffect(int id) = 0;
  virtual void pauseEffect(int id) = 0;
  virtual void resumeEffect(int id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  // Stops the plays of that file and drops its loaded data.
  virtual void unloadEffect(const std::string& path) = 0;
  virtual float getEffectsVolume() const = 0;
  virtual void setEffectsVolume(float volume) = 0;

 protected:
  static float clampVolume(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
};

}  // namespace engine
