#pragma once
// What the hero and the pet upgrade screens share: the figures of the current and the next
// level with their bars, the level, power and cost digits, the upgrade request and its reply,
// the slide in and out of the hub, and the preview shots.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Action;
class Button;
class LabelAtlas;
class LoadingBar;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class HubMenuLinks;
class HubStatusLinks;

class TrainingScreen : public UIBase {
 public:
  struct Kind {
    const char* className;
    const char* layout;
    const char* table;  // "actor" or "pet"
    int statKind;       // 1 hero, 2 pet
    int upgradeMsg;     // 1004 or 1023
    const char* idKey;  // "actorId" or "petId"
    const char* listKey;   // "actorinfo" or "petinfo"
    const char* levelKey;  // "actorLevel" or "petLevel"
    bool goldFirst;        // the pet tests the gold before the highest level
  };

  static constexpr float kSlide = 430;  // half the screen width less 50 px
  static constexpr const char* kPowerAtlas = "res/Image resources/Role selection/juese_num_zhandouli.png";
  static constexpr const char* kLevelAtlas = "res/Image resources/Item buy interface/item/jiesuan_num_shangdian.png";
  static constexpr const char* kCostAtlas = "res/Image resources/Combat interface/zhandouzhong_num_mishu.png";
  static constexpr const char* kShotSmall = "res/ziyuan/zhujuezidan/chaifen_zidan3.png";
  static constexpr const char* kShotLarge = "res/ziyuan/zhujuezidan/chaifen_zidan2.png";

  // Slides the panel in to its layout place and fades it in.
  void move();
  // Slides the panel out to the right, then hides it.
  void fadeout();
  // Shows the figures of `level` and stores them as the unit's current stats.
  void showData();
  // Advances the figures by one level.
  void level1();
  // The upgrade button's action.
  void onUpgrade();

  // The first row of the unit's table; none when the table is empty.
  const engine::Value* row() const;
  long long cost() const;
  long long maxLevel() const;

  int level = 1;
  int levelNow = 1;
  double preAttack = 0, preHp = 0, preSpeed = 0;
  double attack = 0, hp = 0, speed = 0;
  double attackBar = 0, hpBar = 0, speedBar = 100;
  double power = 0;
  long long sub = 0;
  bool isJN = false;
  std::vector<std::shared_ptr<engine::Sprite>> shots;

  engine::Node* panelJiRong = nullptr;
  std::shared_ptr<engine::Node> heiKuang;
  engine::Text* nameText = nullptr;
  engine::Text* attackText[2] = {nullptr, nullptr};  // current, next
  engine::Text* hpText[2] = {nullptr, nullptr};
  engine::Text* speedText[2] = {nullptr, nullptr};
  engine::LoadingBar* attackLoadingBar = nullptr;
  engine::LoadingBar* hpLoadingBar = nullptr;
  engine::LoadingBar* speedLoadingBar = nullptr;
  engine::Button* upgradeBtn = nullptr;
  std::shared_ptr<engine::LabelAtlas> levelLabel;
  std::shared_ptr<engine::LabelAtlas> powerLabel;
  std::shared_ptr<engine::LabelAtlas> costLabel;

 protected:

  explicit TrainingScreen(const Kind& kind);
  void onCreate() override;
  // The unit's own parts: the preview, the extra buttons, the guide.
  virtual void createUnit() = 0;
  // The power at the current figures.
  virtual double computePower() const = 0;
  virtual void storeStats() = 0;
  // The figures shown after an upgrade or at creation; the pet also sets its deploy buttons.
  virtual void afterShow() {}

  // Adds the four shots of one volley around (x, y) in panel space.
  void addShots(float x, float y, float pairX);
  // Moves every shot 7 px to the right; shots at or past `limit` go.
  void moveShots(float limit, bool moveFirst);
  void toast(const std::string& text);
  HubStatusLinks* statusPanel();
  HubMenuLinks* hubMenu();
  // The unit's entry in the player's list (actorinfo or petinfo), made when missing.
  engine::Value* levelEntry(bool create);

  Kind kind_;

 private:
  void handleUpgrade(const engine::Value& reply);
  engine::Vec2 layoutPosition_;
  std::shared_ptr<engine::Action> slideOut_;
  bool requestOut_ = false;
};

}  // namespace kx
