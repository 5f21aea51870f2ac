#pragma once
// The audio switchboard `kx::MusicManager`: background music and sound effects by operation
// number, behind the music and sound switches of the settings.
#include <map>
#include <optional>
#include <string>

namespace kx {

struct MusicManagerTable {
  bool allMusicSwitch = true;
  bool allEffectSwitch = true;
  std::optional<std::string> currentMusicFileName;  // the track op 1 last started

  // 1 play (`loop` absent means looped; the current track is not restarted, only resumed when
  // paused), 2 stop, 3 pause, 4 resume, 5 rewind, 6 log whether music plays, 7 / 8 volume up /
  // down by 0.3. Nothing while `allMusicSwitch` is off.
  void setMusic(int op, const std::string& file = "", std::optional<bool> loop = std::nullopt);
  // 1 play once, 2 play looped, 3 stop, 4 unload, 5 pause, 6 resume (these need a file),
  // 7 / 8 volume up / down by 0.5, 9 pause all, 10 resume all, 11 stop all. Nothing while
  // `allEffectSwitch` is off.
  void setEffect(int op, const std::string& file = "");

 private:
  bool musicPaused_ = false;
  std::map<std::string, int> lastPlay_;  // effect file -> id of its latest play
};

inline MusicManagerTable MusicManager;

// Both switches on, no current track.
void resetMusicManager();

}  // namespace kx
