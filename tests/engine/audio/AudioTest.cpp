/*
 * Covers the silent backend that records its calls, the swappable global instance, and the mixer
 * backend when files or the device are missing. The mixer tests choose SDL's driver through the
 * environment, so they need no sound hardware. Failures are judged by return values and by
 * counting captured log lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudio.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "engine/platform/MixerAudio.h"

using namespace engine;

namespace {

TEST(NullAudio, RecordsCallsAndKeepsTheStateCallersAskFor) {
  NullAudio audio;
  audio.preloadMusic("res/ziyuan/music/zhujiemianBGM.mp3");
  audio.playMusic("res/ziyuan/music/zhujiemianBGM.mp3", true);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.setMusicVolume(1.3f);
  EXPECT_FLOAT_EQ(audio.getMusicVolume(), 1.0f);
  audio.setEffectsVolume(-0.5f);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
  // Ids are above 0 because 0 is what a failed playEffect returns in the mixer backend.
  int once = audio.playEffect("res/ziyuan/music/anniu.ogg", false);
  int looped = audio.playEffect("res/ziyuan/music/jingbao.ogg", true);
  EXPECT_GT(once, 0);
  EXPECT_NE(once, looped);
  EXPECT_EQ(audio.loopingEffects().count(looped), 1u);
  // Unloading a file also ends its looping playback.
  audio.unloadEffect("res/ziyuan/music/jingbao.ogg");
  EXPECT_TRUE(audio.loopingEffects().empty());
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());

  // Getters such as isMusicPlaying leave no entry, so the list holds just the commands, in call
  // order.
  std::vector<std::string> ops;
  for (const auto& c : audio.calls()) ops.push_back(c.op);
  EXPECT_EQ(ops, (std::vector<std::string>{"preloadMusic", "playMusic", "pauseMusic", "resumeMusic", "setMusicVolume",
                                           "setEffectsVolume", "playEffect", "playEffect", "unloadEffect",
                                           "stopMusic"}));
  auto plays = audio.callsOf("playEffect");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].path, "res/ziyuan/music/jingbao.ogg");
  EXPECT_TRUE(plays[1].loop);
  EXPECT_EQ(plays[1].id, looped);
}

TEST(AudioEngine, InstanceIsANullAudioUntilReplaced) {
  // setInstance hands back the old backend, which is kept here and put back at the end for later
  // tests.
  auto previous = AudioEngine::setInstance(std::make_unique<NullAudio>());
  auto* mine = dynamic_cast<NullAudio*>(&AudioEngine::instance());
  ASSERT_NE(mine, nullptr);
  AudioEngine::instance().playEffect("a.ogg", false);
  EXPECT_EQ(mine->calls().size(), 1u);
  // Holding the result in back keeps the object alive; otherwise mine would dangle in the
  // comparison below.
  auto back = AudioEngine::setInstance(nullptr);  // null puts a fresh silent backend in
  EXPECT_EQ(back.get(), mine);
  EXPECT_NE(dynamic_cast<NullAudio*>(&AudioEngine::instance()), nullptr);
  AudioEngine::setInstance(std::move(previous));
}

TEST(MixerAudio, AMissingFileLogsOnceAndNeverStops) {
  // SDL reads this variable when audio is opened, so it has to be set before open().
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = MixerAudio::open();
  ASSERT_NE(audio, nullptr);
  LogCapture log;
  audio->preloadEffect("res/nothing/here.ogg");
  EXPECT_EQ(audio->playEffect("res/nothing/here.ogg", false), 0);
  EXPECT_EQ(audio->playEffect("res/nothing/here.ogg", true), 0);
  audio->playMusic("res/nothing/theme.mp3", true);
  audio->playMusic("res/nothing/theme.mp3", true);
  EXPECT_FALSE(audio->isMusicPlaying());
  audio->stopEffect(12345);  // unknown ids are ignored
  audio->rewindMusic();
  // Counted per path, since three attempts on the effect and two on the music may each leave one
  // line only.
  int effectLines = 0, musicLines = 0;
  for (const auto& e : log.errors()) {
    effectLines += e.find("res/nothing/here.ogg") != std::string::npos;
    musicLines += e.find("res/nothing/theme.mp3") != std::string::npos;
  }
  EXPECT_EQ(effectLines, 1);
  EXPECT_EQ(musicLines, 1);
}

TEST(MixerAudio, NoDeviceFallsBackWithOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  EXPECT_EQ(MixerAudio::open(), nullptr);
  EXPECT_EQ(log.lines().size() + log.errors().size(), 1u);
  // The environment belongs to the whole process, so a usable driver is put back for whatever runs
  // next.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
