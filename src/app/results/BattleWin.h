#pragma once
// The clear banners of a battle: `BattleWin` after each boss of an endless run (stage number,
// the run's score rolling up, the grade marks), `Mbattlewin` when an adventure level is won
// (level number). The battle controller places them on itself; they take no touches, send
// nothing and change no game state.
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Armature;
class Node;
class TextAtlas;
}  // namespace engine

namespace kx {

class BattleWin : public UIBase {
 public:
  static constexpr const char* kLayoutFile = "res/Public interface/battle win/battle win.csb";
  static constexpr int kZOrder = 22;
  static constexpr double kRollSeconds = 0.01;
  static constexpr float kEffectSpeed = 0.5f;
  // The clear effects: armature name and the file it comes from.
  static constexpr const char* kEffects[3] = {"tongguanjiangli", "tongguanjiangli2", "tongguanjiangli3"};
  static constexpr const char* kEffectFiles[3] = {"res/tongguanjiangli/tongguanjiangli.ExportJson",
                                                  "res/tongguanjiangli/tongguanjiangli2.ExportJson",
                                                  "res/tongguanjiangli/tongguanjiangli3.ExportJson"};
  static constexpr const char* kEffectAnimation = "Animation1";

  BattleWin() : UIBase("BattleWin") {}
  static std::shared_ptr<BattleWin> create() { return UIBase::create<BattleWin>(); }

  // Every piece back to its state before a show; the banner's own visibility is kept.
  void init();
  void setGuanqia(long long stage);
  void setLevel(int grade) { level = grade; }
  void setParent(const std::shared_ptr<engine::Node>& controller) override { UIBase::setParent(controller); }
  // Makes the banner visible and plays the show.
  virtual void showAction(long long score);

  // The marks shown for a grade 1 to 5 (none for any other).
  static std::vector<std::string> marksFor(int grade);

  int level = 0;
  std::string num;
  size_t len = 0;
  std::vector<int> str;
  engine::ActionPtr aa;

  engine::Node* root = nullptr;
  engine::Node* floor = nullptr;   // the base plate
  engine::Node* ribbon = nullptr;
  engine::Node* title = nullptr;   // the clear title
  engine::TextAtlas* guanqia = nullptr;  // the stage or level number
  engine::TextAtlas* scoreLabel = nullptr;
  engine::Node* a = nullptr;
  engine::Node* b = nullptr;
  engine::Node* s = nullptr;
  engine::Node* s2_1 = nullptr;
  engine::Node* s2_2 = nullptr;
  engine::Node* s3_1 = nullptr;
  engine::Node* s3_2 = nullptr;
  engine::Node* s3_3 = nullptr;
  std::shared_ptr<engine::Armature> effects[3];

 protected:
  explicit BattleWin(std::string className) : UIBase(std::move(className)) {}
  void onCreate() override;
  virtual const char* layoutFile() const { return kLayoutFile; }
  // The binding both banners share.
  void bindPieces();
  // Runs `fn` `seconds` into the show.
  void at(double seconds, std::function<void()> fn);
  void showFloorAndRibbon();
  void playEffect(int index);
  void pulse();
  void markIn(engine::Node* mark);
  void fadeIn(engine::Node* node);
  engine::Node* markByName(const std::string& name) const;

 private:
  void startRolling();
  void stopRolling();
  std::vector<engine::ActionPtr> show_;
};

class Mbattlewin : public BattleWin {
 public:
  static constexpr const char* kLayoutFile = "res/Public interface/battle win/battle win Maoxian.csb";

  Mbattlewin() : BattleWin("Mbattlewin") {}
  static std::shared_ptr<Mbattlewin> create() { return UIBase::create<Mbattlewin>(); }

  // 0 hides the number and the clear title; any value becomes the number's text.
  void setGuanqia(long long number);
  // The value is ignored.
  void showAction(long long value) override;

  engine::Node* mark = nullptr;  // the final mark
  bool numbered = true;

 protected:
  void onCreate() override;
  const char* layoutFile() const override { return kLayoutFile; }
};

}  // namespace kx
