// The game's globals, as a fresh process has them, before every test of a program that links
// the game.
#include "app/Prewar/xkq_Data.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/datas/managers/timerManager.h"
#include "app/newbieGuide/GVutil.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/manager/UIManager.h"
#include "support/GlobalState.h"

namespace {

void resetGameState() {
  kx::resetConfig();
  kx::resetDataManager();
  kx::resetStrengthManager();
  kx::resetBuyItemManager();
  kx::resetTimerManager();
  kx::resetMusicManager();
  kx::resetXkqData();
  kx::GVutil::resetTouchLock();
  if (kx::netManager) kx::resetNetManager();
  const bool hadWindows = kx::uiManager != nullptr;
  kx::UIManager::destroyInstance();
  if (hadWindows) kx::uiManager = &kx::UIManager::getInstance();
}

const bool registered = testsupport::resetBeforeEachTest(&resetGameState);

}  // namespace
