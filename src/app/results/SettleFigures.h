#pragma once
// What the two settlements' figure windows share: the widgets of their layouts, the bonus
// texts, the buttons that wait at half size, the experience panel and its count-up, the fades
// at the frame event and the level-up grant.
#include <functional>
#include <memory>
#include <string>

#include "engine/actions/Action.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class LoadingBar;
class Panel;
class Text;
class TextAtlas;
}  // namespace engine

namespace kx {

class IdlevelUp;

class SettleFigures : public UIBase {
 public:
  static constexpr double kFadeSeconds = 1.0;
  static constexpr double kButtonsAt = 1.0;
  static constexpr double kGoldPerMedal = 0.955;

  explicit SettleFigures(std::string className) : UIBase(std::move(className)) {}

  // The gold the run's medals are worth: the floor of the medals picked up times kGoldPerMedal.
  static long long goldForMedals();
  // The equipment bonus as these screens show it: 0, or the value floored to one decimal.
  static double bonus(const char* field);
  static std::string bonusText(double value);

  // Grants the row of "user_level" of the level reached (gold; stamina without a cap) and
  // opens the level-up popup over this window, at the window's levelUpZ().
  std::shared_ptr<IdlevelUp> shengji(long long level, std::function<void()> closeCallback = {});
  virtual int levelUpZ() const = 0;

  engine::Panel* mainPanel = nullptr;
  engine::Button* returnBtn = nullptr;
  engine::Button* retryBtn = nullptr;
  engine::TextAtlas* scoreLabel = nullptr;  // the settlement score
  engine::TextAtlas* goldLabel = nullptr;
  engine::TextAtlas* expLabel = nullptr;    // experience gained
  engine::Text* medalsText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* expNowText = nullptr;
  engine::Text* expNeededText = nullptr;
  engine::LoadingBar* expBar = nullptr;
  engine::ActionPtr countUp;

 protected:
  // Binds the shared widgets of the loaded layout and sets the window's start state.
  void bindShared();
  // Level and experience from a reply; the count-up to `curExp` over the bar of the level's
  // row in `table`, one step every `interval`.
  void showExperience(long long level, long long curExp, const engine::Value* table, double interval);
  // Fades in over 1 s from nothing.
  static void fadeIn(engine::Node* node);
  // The two buttons appear at 1 s; `onShown` runs when they do.
  void buttonsAtOneSecond(std::function<void()> onShown);
};

}  // namespace kx
