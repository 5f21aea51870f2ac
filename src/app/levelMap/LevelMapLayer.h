#pragma once
// The globe of the level map: the map layout with its globe panel, three layers of clouds and
// one placeholder per level, which it replaces by level cells (open levels) or locked images.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Sprite;
}

namespace kx {

class LevelMapScene;

class LevelMapLayer : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Level map/LevelmapN.csb";
  // The label with the level's number on each node.
  static constexpr const char* kNumberName = "Text_levelNumber";
  static constexpr const char* kLockedImage = "res/Image resources/levelMap/xuanguan_image_weijiesuo.png";
  static constexpr const char* kLockedBossImage = "res/Image resources/levelMap/xuanguan_image_bossweijiesuo.png";
  static constexpr const char* kLitDot = "res/Image resources/levelMap/xuanguan_image_lujingdian.png";
  static constexpr const char* kDimDot = "res/Image resources/levelMap/xuanguan_image_lujingdian1.png";
  static constexpr const char* kRippleImage = "res/ziyuan/guanqiadiquan.png";
  static constexpr int kLevelListMsg = 1002;

  LevelMapLayer() : UIBase("LevelMapLayer") {}
  static std::shared_ptr<LevelMapLayer> create() { return UIBase::create<LevelMapLayer>(); }

  // Takes the player's level list and builds the nodes; without a list, asks the server for it.
  void setData();
  void createNodeToLocation();
  // Starts the clouds' drift, every frame.
  void startSchedule();
  void setAddOffsetX(double x) { addOffsetX = x; }
  // Turns both skew rotations of the panel by the angle of the arc.
  static void setPanelRotation(engine::Node* panel, double arc);
  // The ripple under the newest open level, made on the first call.
  engine::Sprite* playRippleAni();
  // Copies the placeholder's position, scale and skew rotations onto the node.
  static void setObjProperty(engine::Node* node, const engine::Node* placeholder);
  // One frame of the clouds' drift.
  void driftClouds();
  // Fades and tints the clouds once levels are open.
  void sss();
  // A bare cell on every placeholder.
  void test();

  struct Placeholder {
    engine::Node* node = nullptr;
    std::vector<std::string> nameData;
    std::vector<engine::Node*> cellGapDot;
  };

  engine::Value data;  // the level list the nodes were built from
  engine::Node* panelJiRong = nullptr;  // the globe
  std::vector<engine::Node*> buttonPanels;
  std::vector<Placeholder> btnTab;
  engine::Node* farCloudPanel[2] = {nullptr, nullptr};
  engine::Node* centreCloudPanel[2] = {nullptr, nullptr};
  engine::Node* nearCloudPanel[3] = {nullptr, nullptr, nullptr};
  float farRotation[2] = {0, 0};
  float centreRotation[2] = {0, 0};
  float nearRotation[3] = {0, 0, 0};
  double addOffsetX = 0;
  double speedXTab[3] = {0.02, 0.1, 0.2};
  int bossBtnCount = 0;
  std::shared_ptr<engine::Sprite> animation;
  // What stands on each placeholder once built: the cell (or null) and the node (its button
  // or the locked image).
  std::vector<std::shared_ptr<UIBase>> cells;
  std::vector<engine::Node*> nodes;
  bool built = false;

 protected:
  void onCreate() override;

 private:
  void takeList(const engine::Value& list);
  LevelMapScene* scene() const;
};

}  // namespace kx
