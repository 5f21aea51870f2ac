#pragma once
// The loading screen: a progress bar, a turning spinner, a pet animation and a tip over the
// dimmed screen. It preloads what the next scene needs, one completion per listed file, and at
// the last completion switches to the hub, the battle or the level map. Its caller puts it on
// a full-screen black layer over the current screen:
//
//   auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
//   addChild(black);
//   auto loading = kx::UIBase::create<kx::LoadingNode>();
//   black->addChild(loading);
//   loading->loadingData(engine::Value::object(), kx::LoadingMode::Hub);
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Armature;
class Label;
class LoadingBar;
class Panel;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

// What is loaded and where the screen leads.
namespace LoadingMode {
inline constexpr int Hub = 1;       // hub animations, then "Prewar"
inline constexpr int Battle = 2;    // battle animations and images, then the battle scene
inline constexpr int LevelMap = 3;  // a timed bar, then "LevelMapScene"
}  // namespace LoadingMode

class LoadingNode : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Public interface/Loading/Loading1.csb";
  static constexpr const char* kPetFile = "res/ziyuan/jm_chongwu/jm_chongwu.ExportJson";
  static constexpr const char* kFilmFile = "res/ziyuan/kaichangdonghua/kaichangdonghua.ExportJson";
  static constexpr double kFilmSeconds = 9.3;

  LoadingNode() : UIBase("LoadingNode") {}

  // Starts the preload of `mode` (1 hub, 2 battle, 3 level map; anything else counts as 1)
  // and gives back the screen itself. The table is not read.
  LoadingNode* loadingData(const engine::Value& ignored, int mode = LoadingMode::Hub);
  // One completed file.
  void loadCallBack();
  // Shows a random tip.
  void setTishi();

  // The skeletal animation stems of the battle, with the portal when the stage-skip start is
  // chosen; every loading screen publishes it as `ImageNames` of the music table.
  static std::vector<std::string> battleList();
  static const std::vector<std::string>& hubList();
  static const std::vector<std::string>& monsterList();
  static const std::vector<std::string>& imageList();
  static const std::vector<std::string>& tips();

  int fileCount = 0;
  int currentFileNum = 0;
  int sceneNum = LoadingMode::Hub;

  engine::Panel* panelJiRong = nullptr;
  engine::Panel* panel2 = nullptr;
  engine::LoadingBar* loadingBar = nullptr;
  engine::Sprite* sprite = nullptr;
  engine::Text* loadText = nullptr;
  std::shared_ptr<engine::Label> lab2;
  std::shared_ptr<engine::Armature> pet;
  std::shared_ptr<engine::Armature> film;  // the opening film, while it plays

 protected:
  void onCreate() override;

 private:
  void loadArmatures(const std::vector<std::string>& stems);
  void loadImages(const std::vector<std::string>& stems);
  void playFilm();
  void switchScene(const std::string& className, double fadeSeconds);

  bool switched_ = false;
};

}  // namespace kx
