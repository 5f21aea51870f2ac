#pragma once
// The revive offers of a dead hero: up to three revives bought with diamonds (1015), each
// within a four-second count; a revive brings the hero back with full HP and a five-second
// bubble that destroys the monster bullets and the monsters (not the bosses) it touches. When
// the count runs out the run goes to its end screen. `Revive` serves endless runs, `MRevive`
// adventure levels; they differ only where the subclasses say.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Armature;
class Button;
class TextAtlas;
}  // namespace engine

namespace kx {

class Monster;
class UICombatLayer;

class ReviveOffer : public UIBase {
 public:
  static constexpr int kReviveMsg = 1015;
  static constexpr int kCountEnd = 4;
  static constexpr double kCountSeconds = 1.0;
  static constexpr double kBubbleTestSeconds = 0.01;
  static constexpr double kBubbleSeconds = 5.0;
  static constexpr float kBubbleInset = 15;
  static constexpr float kPetOffsetY = 90;
  static constexpr float kHeroX = 100;
  static constexpr const char* kBubble = "hudunxin";
  static constexpr const char* kNoDiamonds = "钻石不足，无法复活";

  explicit ReviveOffer(std::string className) : UIBase(std::move(className)) {}

  // Diamonds of the next revive by revives left: 20, 40, 60.
  static long long costFor(int revivesLeft);

  // The revive button: the request for the revive (one at a time).
  void onReviveTap();
  void reduceZuanshi();
  void onReviveReply(const engine::Value& reply);
  void Rolefuhuo();
  void addHudun();
  void collision();
  void UpdateDaojishi();
  void UpdateFuhuo();
  void UpdateDiamond(long long cost);
  void tishiKuang(const std::string& text);
  // True while a revive request is out: the count waits for its answer.
  bool isRequestOut() const { return requestOut_; }
  bool hasHandedOver() const { return handedOver_; }

  int fuhuo = 3;
  bool daojishibool = true;
  int Daojishi = 0;
  std::optional<long long> NeedZuanshi;
  std::shared_ptr<engine::Armature> armature;
  std::vector<std::shared_ptr<engine::Node>> tishiTab;

  engine::Button* reviveBtn = nullptr;
  engine::TextAtlas* countLabel = nullptr;
  engine::TextAtlas* revivesLabel = nullptr;
  engine::TextAtlas* costLabel = nullptr;

 protected:
  void buildOffer(const char* layout);
  UICombatLayer* controller() const;
  // What each twin does on its own.
  virtual void onTapExtra() = 0;
  virtual void onSuccessExtra() = 0;
  virtual void bubbleHitsMonster(Monster& monster) = 0;
  virtual void handOver() = 0;

 private:
  bool requestOut_ = false;
  bool handedOver_ = false;
};

class Revive : public ReviveOffer {
 public:
  static constexpr const char* kLayout = "res/Revive/Revive E.csb";
  static constexpr float kDropOffsetX = 50;

  Revive() : ReviveOffer("Revive") {}

 protected:
  void onCreate() override { buildOffer(kLayout); }
  void onTapExtra() override;
  void onSuccessExtra() override;
  void bubbleHitsMonster(Monster& monster) override;
  void handOver() override;
};

}  // namespace kx
