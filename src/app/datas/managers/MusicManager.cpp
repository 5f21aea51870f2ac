/*
 * Turns operation numbers into calls on the shared AudioEngine, one method for music and one for
 * effects. Each method first checks its switch and drops the request silently when it is off.
 * Between calls the table remembers the current track, whether it is paused, and the latest play
 * id of each effect file, since the engine stops, pauses and resumes effects by id.
 */
#include "app/datas/managers/MusicManager.h"

#include "engine/audio/AudioEngine.h"
#include "kxcore/wire/KxLog.h"

namespace kx {
namespace {

constexpr float kMusicVolumeStep = 0.3f;
constexpr float kEffectsVolumeStep = 0.5f;

}  // namespace

void MusicManagerTable::setMusic(int op, const std::string& file, std::optional<bool> loop) {
  if (!allMusicSwitch) return;
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  switch (op) {
    case 1:
      if (file != currentMusicFileName) {
        // A request without `loop` plays looped. The name is noted after the start so that the
        // next request for the same track does not restart it.
        audio.playMusic(file, loop.value_or(true));
        currentMusicFileName = file;
        musicPaused_ = false;
      } else if (musicPaused_) {
        // The track asked for is the paused one: it goes on from where it stopped.
        audio.resumeMusic();
        musicPaused_ = false;
      }
      break;
    case 2:
      audio.stopMusic();
      musicPaused_ = false;
      break;
    case 3:
      audio.pauseMusic();
      // Remembered so that a later op 1 for this track resumes it instead of being ignored.
      musicPaused_ = true;
      break;
    case 4:
      audio.resumeMusic();
      musicPaused_ = false;
      break;
    case 5: audio.rewindMusic(); break;
    case 6:
      log(audio.isMusicPlaying() ? "background music is playing" : "background music is not playing");
      break;
    // The step is added to the engine's current volume, 0.5 becoming 0.8; no range is enforced
    // here.
    case 7: audio.setMusicVolume(audio.getMusicVolume() + kMusicVolumeStep); break;
    case 8: audio.setMusicVolume(audio.getMusicVolume() - kMusicVolumeStep); break;
    default: break;
  }
}

void MusicManagerTable::setEffect(int op, const std::string& file) {
  // Ops 1 to 6 act on one file; from 7 on they concern all effects, so an empty name is fine.
  if (op < 7 && file.empty()) return;
  if (!allEffectSwitch) return;
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  auto lastPlay = [&]() -> int {
    auto it = lastPlay_.find(file);
    // 0 stands for "no known play", which makes the stop, pause and resume cases skip the engine
    // call.
    return it == lastPlay_.end() ? 0 : it->second;
  };
  switch (op) {
    // A second play of the same file replaces the id, so the earlier one can then be reached only
    // by ops 9 to 11.
    case 1: lastPlay_[file] = audio.playEffect(file, false); break;
    case 2: lastPlay_[file] = audio.playEffect(file, true); break;
    case 3:
      if (int id = lastPlay()) audio.stopEffect(id);
      break;
    case 4:
      audio.unloadEffect(file);
      // The id is forgotten with the unloaded sound, so a later stop or pause does not use a stale
      // one.
      lastPlay_.erase(file);
      break;
    case 5:
      if (int id = lastPlay()) audio.pauseEffect(id);
      break;
    case 6:
      if (int id = lastPlay()) audio.resumeEffect(id);
      break;
    case 7: audio.setEffectsVolume(audio.getEffectsVolume() + kEffectsVolumeStep); break;
    case 8: audio.setEffectsVolume(audio.getEffectsVolume() - kEffectsVolumeStep); break;
    case 9: audio.pauseAllEffects(); break;
    case 10: audio.resumeAllEffects(); break;
    case 11: audio.stopAllEffects(); break;
    default: break;
  }
}

// Only the bookkeeping starts anew; the audio engine is not called, so this alone silences
// nothing.
void resetMusicManager() { MusicManager = MusicManagerTable(); }

}  // namespace kx
