#pragma once
// The run-time flags, counters and constant tables of the game: `kx::Config`.
// Every subsystem reads and writes the fields directly; nothing here is saved.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/io/Json.h"

namespace kx {

// One row of the newbie-guide step table.
struct GuideStepEntry {
  std::optional<std::string> content;    // dialog text; none hides the dialog
  std::optional<std::string> imageName;  // cut-out image "res/jiaoxue/<name>.png"; none: plain dimming
  bool isGuide = false;                  // shown (or done) in this run
  int type = 1;                          // 1: the dialog is shown
  engine::Vec2 pos;                      // dialog placement; x != 0 mirrors it at the right edge
  std::optional<engine::Vec2> currentPos;  // indicator position instead of the target's
};

struct GuideTable {
  bool propAbout = true;                    // the power-up explanation is still to be shown
  std::map<int, GuideStepEntry> guideData;  // by step number, 1 to 33
};

// Music tracks and sound effects; constant except `ImageNames`.
struct MusicTypeTable {
  std::string BGMusic1 = "res/ziyuan/music/zhandouBGM1.mp3";
  std::string BGMusic2 = "res/ziyuan/music/zhujiemianBGM.mp3";
  std::string BGMusic3 = "res/ziyuan/music/bossBGM.mp3";
  std::string BGMusic4 = "res/ziyuan/music/denglujiemian.mp3";
  std::string BGMusic5 = "res/ziyuan/music/zhandoushengli.mp3";
  std::string EffectBossbaozha = "res/ziyuan/music/BOSSbaozha.ogg";
  std::string Effectgongjiyinxiao = "res/ziyuan/music/gongjiyinxiao.ogg";
  std::string Effectguaiwubaozha = "res/ziyuan/music/guaiwubaozha.ogg";
  std::string Effectjinbishiqu = "res/ziyuan/music/jinbishiqu.ogg";
  std::string Effectjingbao = "res/ziyuan/music/jingbao.ogg";
  std::string EffectMonstergongji = "res/ziyuan/music/guaiwugongjiyinxiao.ogg";
  std::string Effectanniu = "res/ziyuan/music/anniu.ogg";
  std::string Effectfanhui = "res/ziyuan/music/fanhui.ogg";
  // Armature files the loading screen loaded for the last battle.
  std::vector<std::string> ImageNames;
};

struct ConfigTable {
  ConfigTable();

  // Game mode and the battle about to start (the first eight fields are the battle set-up).
  bool Mode = true;  // true endless, false adventure
  int currentLevel = 1;
  std::string currentName;
  int currentLevelConsumeStrength = 0;
  int currentLevelfightCount = 0;
  std::optional<double> start1;  // star thresholds of the chosen level; absent until set
  std::optional<double> start2;
  std::optional<double> start3;
  int openLevel = 1;
  bool isPet = false;
  int currentCombatMapCount = 1;
  int currentRewardsMapCount = 1;
  double allMonsterSpeed = 1;
  bool shezhiZD = true;  // vibration switch

  // Newbie guide.
  bool isOpenGuide = true;
  bool isOpenGuideTwo = true;
  bool isGuideOneLogin = true;
  bool isOneGuide = true;
  int guideCurrentCount = 1;
  GuideTable guide;

  // Task counters; they run until the program ends unless a battle or hook resets them.
  int FriendCount = 0;
  int wujinCishu = 0;
  int DaojuTabnum = 0;
  int FeiXIngMeter = 0;
  int DanJuFeiXIngMeter = 0;
  int TongguanNum = 0;
  bool TongguanState = false;
  int Dijinum = 0;
  std::vector<engine::Value> ShuijingTab;  // only its length is read
  int jinengNum = 0;
  int ReviveNum = 0;
  int GetStartNum = 0;

  MusicTypeTable MusicType;
};

// The one configuration table of the game.
inline ConfigTable Config;

// Rebuilds `Config` with its defaults and the full guide table.
void resetConfig();

// Steps 1 to 29 form chapter one, 30 to 33 chapter two.
inline constexpr int kGuideChapterOneLast = 29;
inline constexpr int kGuideLastStep = 33;

}  // namespace kx
