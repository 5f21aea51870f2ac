/*
 * Drives the global music manager by its numeric operation codes and checks which calls reach the
 * fixture's recording audio object. Music and effects have separate codes and separate switches,
 * and a switch that is off must keep every call away from the audio. The manager remembers the
 * current track and the effects played, so the order of operations within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/datas/managers/MusicManager.h"
#include "game/kxcore/SceneFixture.h"

namespace {

using kxtest::SceneFixture;

const std::string kHub = "res/ziyuan/music/zhujiemianBGM.mp3";
const std::string kBattle = "res/ziyuan/music/zhandouBGM1.mp3";
const std::string kClick = "res/ziyuan/music/anniu.ogg";

class MusicManagerTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The manager is global and would carry its state into the next test; the effect test, for
    // one, ends with its switch off.
    kx::resetMusicManager();
  }

  // Turns each recorded call into one string: "playEffect " and the path, or the bare name when
  // the call has no path.
  std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (const auto& call : audio_->calls()) out.push_back(call.op + (call.path.empty() ? "" : " " + call.path));
    return out;
  }

  kx::MusicManagerTable& music = kx::MusicManager;
};

TEST_F(MusicManagerTest, PlayStartsANewTrackOnceAndResumesThePausedCurrentOne) {
  music.setMusic(1, kHub);
  music.setMusic(1, kHub);  // already playing: not restarted
  ASSERT_EQ(audio_->callsOf("playMusic").size(), 1u);
  EXPECT_TRUE(audio_->callsOf("playMusic")[0].loop);
  EXPECT_EQ(music.currentMusicFileName, kHub);

  // A loading screen pauses, then the next scene asks for the same track: it plays on.
  music.setMusic(3);
  music.setMusic(1, kHub);
  EXPECT_EQ(audio_->callsOf("playMusic").size(), 1u);
  EXPECT_EQ(audio_->callsOf("resumeMusic").size(), 1u);
  EXPECT_TRUE(audio_->isMusicPlaying());

  // The third argument is the loop flag; the first track, started without it, loops.
  music.setMusic(1, kBattle, false);
  ASSERT_EQ(audio_->callsOf("playMusic").size(), 2u);
  EXPECT_FALSE(audio_->callsOf("playMusic")[1].loop);
  EXPECT_EQ(music.currentMusicFileName, kBattle);
}

TEST_F(MusicManagerTest, MusicSwitchOffIgnoresEverythingUntilOnAgain) {
  music.setMusic(1, kHub);
  // Music off as the settings do it: pause, then the switch.
  music.setMusic(3);
  // The pause has to come first: with the switch off, operation 3 would be ignored and the track
  // would play on.
  music.allMusicSwitch = false;
  audio_->clearCalls();
  for (int op = 1; op <= 8; ++op) music.setMusic(op, kBattle);
  EXPECT_TRUE(audio_->calls().empty());
  // The ignored requests named another track, yet the remembered one must not change, so that
  // resuming fits it.
  EXPECT_EQ(music.currentMusicFileName, kHub);

  music.allMusicSwitch = true;
  music.setMusic(4);
  EXPECT_EQ(ops(), (std::vector<std::string>{"resumeMusic"}));
  EXPECT_EQ(audio_->currentMusic(), kHub);
}

TEST_F(MusicManagerTest, MusicOperationCodes) {
  music.setMusic(1, kHub);
  audio_->clearCalls();
  struct Case {
    int op;
    std::vector<std::string> calls;
  } cases[] = {
      {2, {"stopMusic"}}, {3, {"pauseMusic"}}, {4, {"resumeMusic"}}, {5, {"rewindMusic"}},
      {6, {}},            {9, {}},             {0, {}},
  };
  // The cases share one manager and the track started above; only the call record is emptied
  // between them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    audio_->clearCalls();
    music.setMusic(c.op);
    EXPECT_EQ(ops(), c.calls);
  }
  log_->clear();
  music.setMusic(6);
  EXPECT_TRUE(log_->hasLine("background music is playing"));
  music.setMusic(3);
  music.setMusic(6);
  EXPECT_TRUE(log_->hasLine("background music is not playing"));

  audio_->setMusicVolume(0.5f);
  // The volume moves in steps of 0.3: 0.5 goes up to 0.8, then two steps down give 0.2.
  music.setMusic(7);
  EXPECT_NEAR(audio_->getMusicVolume(), 0.8f, 1e-5);
  music.setMusic(8);
  music.setMusic(8);
  EXPECT_NEAR(audio_->getMusicVolume(), 0.2f, 1e-5);
}

TEST_F(MusicManagerTest, EffectOperationCodesAndSwitch) {
  // The order of the rows matters. A stopped effect can still be paused and resumed, but once 4
  // has unloaded it, a second 3 finds nothing to stop.
  struct Case {
    int op;
    const std::string* file;
    std::vector<std::string> calls;
  } cases[] = {
      {1, &kClick, {"playEffect " + kClick}},
      {1, nullptr, {}},  // a play without a file does nothing
      {2, &kClick, {"playEffect " + kClick}},
      {3, &kClick, {"stopEffect"}},
      {5, &kClick, {"pauseEffect"}},
      {6, &kClick, {"resumeEffect"}},
      {4, &kClick, {"unloadEffect " + kClick}},
      {3, &kClick, {}},  // unloaded: no play of it is known
      {9, nullptr, {"pauseAllEffects"}},
      {10, nullptr, {"resumeAllEffects"}},
      {11, nullptr, {"stopAllEffects"}},
      {12, &kClick, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    audio_->clearCalls();
    music.setEffect(c.op, c.file ? *c.file : std::string());
    EXPECT_EQ(ops(), c.calls);
  }

  audio_->clearCalls();
  music.setEffect(2, kClick);
  // Operations 1 and 2 both record "playEffect", so the table cannot tell them apart. Here the
  // stop must carry the id of the play begun by 2, and no looping effect may remain.
  int looped = audio_->calls().back().id;
  music.setEffect(3, kClick);
  EXPECT_EQ(audio_->calls().back().id, looped);
  EXPECT_TRUE(audio_->loopingEffects().empty());

  audio_->setEffectsVolume(0.2f);
  // Effect volume moves in steps of 0.5, from 0.2 to 0.7 and back.
  music.setEffect(7);
  EXPECT_NEAR(audio_->getEffectsVolume(), 0.7f, 1e-5);
  music.setEffect(8);
  EXPECT_NEAR(audio_->getEffectsVolume(), 0.2f, 1e-5);

  music.allEffectSwitch = false;
  audio_->clearCalls();
  for (int op = 1; op <= 11; ++op) music.setEffect(op, kClick);
  EXPECT_TRUE(audio_->calls().empty());
}

}  // namespace
