#pragma once
// The adventure level map: the globe that the player turns by dragging, its clouds, the top bar
// in its level-map mode and the details of a level on a tap.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Scene.h"
#include "engine/base/Vec2.h"
#include "engine/io/Json.h"

namespace engine {
class TouchListener;
struct Touch;
}  // namespace engine

namespace kx {

class LevelMapLayer;
class LevelDetails;
class TopBarLinks;

class LevelMapScene : public engine::Scene {
 public:
  static constexpr const char* kName = "LevelMapScene";
  static constexpr int kTopBarMode = 5;
  static constexpr int kDetailsGuideStep = 25;
  static constexpr double kGuideDelay = 0.8;
  static constexpr double kOffsetResetDelay = 0.2;

  LevelMapScene();
  static std::shared_ptr<LevelMapScene> create();

  // Opens the details popup of a level record with its node-name parts.
  void createLevelDetails(engine::Value* record, const std::vector<std::string>& nameParts);
  void removeLevelDetails();
  // Two clouds close over the map and open again.
  void createMapCutResult();
  void onEnter() override;
  void addObjTouch(engine::Node* globe);

  bool onGlobeTouchBegan(const engine::Touch& touch);
  void onGlobeTouchMoved(const engine::Touch& touch);
  void onGlobeTouchEnded(const engine::Touch& touch);

  // The top bar; made by name, absent when no such class is registered.
  TopBarLinks* topBar() const;

  std::shared_ptr<LevelMapLayer> levelmap;
  float initAngle = 0;
  std::shared_ptr<engine::Node> xkq_MainScene;
  std::shared_ptr<LevelDetails> levelDetails;
  std::shared_ptr<engine::TouchListener> rune_touch_lis;

  // The drag: the point last seen, the last step (none after a release), the last move's dx,
  // and the duration and ease rate of the previous fling.
  engine::Vec2 touchPoint;
  bool hasLastStep = false;
  double lastStep = 0;
  double lastDx = 0;
  double flingDuration = 0;
  double flingRate = 0;

 private:
  void build();
  void createTopBar();
  void keepTopBar();
  engine::Node* globe() const;
};

}  // namespace kx
