/*
 * Plays music and sound effects through SDL_mixer, loading a file on first use and keeping it by
 * path. An object comes from open() and holds the audio device until it is destroyed. Music runs
 * on the one music stream, while an effect takes a free mixer channel and gets an id counted up
 * from 1, which later calls turn back into a channel through channelIds_. A path that failed to
 * load stays in failed_ and is not tried again.
 */
#include "engine/platform/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// Adding 0.5 rounds to the nearest step: with a maximum of 128, a volume of 0.7 gives 89.6 and
// becomes 90, not 89.
int mixVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("audio: no audio device (") + SDL_GetError() + "), sound is off");
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    Log::info(std::string("audio: cannot open the audio device (") + Mix_GetError() + "), sound is off");
    // No object exists yet whose destructor could clean up, so the steps above are undone here.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  Mix_AllocateChannels(kChannels);
  audio->channelIds_.assign(kChannels, 0);
  return audio;
}

// Playback stops first, then the loaded data is freed while the mixer is still open, and the
// device and SDL audio are closed last.
MixerAudio::~MixerAudio() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [path, m] : musics_) Mix_FreeMusic(m);
  for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::reportFailure(const std::string& path, const char* what) {
  if (failed_.insert(path).second) Log::error(std::string("audio: cannot load ") + what + " \"" + path + "\"");
}

_Mix_Music* MixerAudio::music(const std::string& path) {
  if (auto it = musics_.find(path); it != musics_.end()) return it->second;
  if (failed_.count(path)) return nullptr;
  std::string full = FileUtils::instance().fullPathForFilename(path);
  Mix_Music* m = full.empty() ? nullptr : Mix_LoadMUS(full.c_str());
  if (!m) {
    reportFailure(path, "music");
    return nullptr;
  }
  musics_[path] = m;
  return m;
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  if (failed_.count(path)) return nullptr;
  std::string full = FileUtils::instance().fullPathForFilename(path);
  Mix_Chunk* c = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
  if (!c) {
    reportFailure(path, "effect");
    return nullptr;
  }
  chunks_[path] = c;
  return c;
}

void MixerAudio::preloadMusic(const std::string& path) { music(path); }

void MixerAudio::playMusic(const std::string& path, bool loop) {
  Mix_Music* m = music(path);
  if (!m) return;
  // A failed load returns before this, so the music now playing and the track that rewindMusic()
  // restarts stay as they were.
  current_ = m;
  currentLoops_ = loop;
  Mix_PlayMusic(m, loop ? -1 : 1);
}

void MixerAudio::stopMusic() { Mix_HaltMusic(); }
void MixerAudio::pauseMusic() { Mix_PauseMusic(); }
void MixerAudio::resumeMusic() { Mix_ResumeMusic(); }

// current_ survives stopMusic(), so this also restarts a stopped track. Tracks are freed only in
// the destructor, which keeps the pointer valid.
void MixerAudio::rewindMusic() {
  if (current_) Mix_PlayMusic(current_, currentLoops_ ? -1 : 1);
}

// Paused music still counts as playing for SDL_mixer, hence the second test.
bool MixerAudio::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void MixerAudio::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  Mix_VolumeMusic(mixVolume(musicVolume_));
}

void MixerAudio::preloadEffect(const std::string& path) { chunk(path); }

// Returns 0, which is no effect's id, when the file does not load or no channel is free.
int MixerAudio::playEffect(const std::string& path, bool loop) {
  Mix_Chunk* c = chunk(path);
  if (!c) return 0;
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) return 0;
  Mix_Volume(channel, mixVolume(effectsVolume_));
  int id = nextEffectId_++;
  channelIds_[channel] = id;
  return id;
}

// An id stays in channelIds_ after its effect ends, so the channel must also be playing. A paused
// one still counts, which lets resumeEffect() find it.
int MixerAudio::channelOf(int id) const {
  if (id <= 0) return -1;
  for (size_t ch = 0; ch < channelIds_.size(); ++ch)
    if (channelIds_[ch] == id && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  return -1;
}

void MixerAudio::stopEffect(int id) {
  if (int ch = channelOf(id); ch >= 0) Mix_HaltChannel(ch);
}
void MixerAudio::pauseEffect(int id) {
  if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}
void MixerAudio::resumeEffect(int id) {
  if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}
void MixerAudio::stopAllEffects() { Mix_HaltChannel(-1); }
void MixerAudio::pauseAllEffects() { Mix_Pause(-1); }
void MixerAudio::resumeAllEffects() { Mix_Resume(-1); }

void MixerAudio::unloadEffect(const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end()) return;
  // Channels holding this chunk are halted before its memory goes.
  for (int ch = 0; ch < static_cast<int>(channelIds_.size()); ++ch)
    if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

void MixerAudio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  Mix_Volume(-1, mixVolume(effectsVolume_));
}

}  // namespace engine
