// Every track and effect the switchboard names is a committed file that the mixer decodes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/datas/MyConfig.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "engine/platform/MixerAudio.h"

namespace {

// The dummy driver lets the mixer open on a machine without a sound device. It has to be set
// before open(), since SDL reads the variable when its audio starts.
TEST(SoundFilesTest, EveryNamedTrackAndEffectDecodes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = engine::MixerAudio::open();
  ASSERT_NE(audio, nullptr);
  auto& files = engine::FileUtils::instance();
  files.addSearchPath(MORV_SOURCE_DIR);
  const kx::MusicTypeTable names;
  const std::string tracks[] = {names.BGMusic1, names.BGMusic2, names.BGMusic3, names.BGMusic4, names.BGMusic5};
  const std::string effects[] = {names.EffectBossbaozha, names.Effectgongjiyinxiao, names.Effectguaiwubaozha,
                                 names.Effectjinbishiqu,  names.Effectjingbao,       names.EffectMonstergongji,
                                 names.Effectanniu,       names.Effectfanhui};
  // Capture starts before the first file is played, so an error logged while loading or decoding
  // fails the test at the end, even if the calls themselves seemed to succeed.
  engine::LogCapture log;
  for (const std::string& track : tracks) {
    EXPECT_TRUE(files.isFileExist(track)) << track;
    audio->playMusic(track, false);
    EXPECT_TRUE(audio->isMusicPlaying()) << track;
    // Without this stop, the next isMusicPlaying() could be answered by the track before it.
    audio->stopMusic();
  }
  for (const std::string& effect : effects) {
    EXPECT_TRUE(files.isFileExist(effect)) << effect;
    EXPECT_NE(audio->playEffect(effect, false), 0) << effect;
  }
  for (const std::string& line : log.errors()) ADD_FAILURE() << line;
}

}  // namespace
