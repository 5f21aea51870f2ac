#pragma once
// A stamina widget: five pips for the player's stamina up to 5 and, every second, the time to
// the next point as minutes and two-digit seconds while stamina is 5 or less, or "+" and the
// points above 5 otherwise.
#include <memory>
#include <string>

#include "kxcore/manager/UIBase.h"

namespace engine {
class Text;
}

namespace kx {

class wz_tili : public UIBase {
 public:
  static constexpr const char* kLayoutFile = "res/Public interface/mainmeun/tili.csb";
  static constexpr int kPips = 5;

  wz_tili() : UIBase("wz_tili") {}
  static std::shared_ptr<wz_tili> create() { return UIBase::create<wz_tili>(); }

  // Shows the record's stamina now.
  void refresh();
  // The text under the pips for a stamina and the seconds to its next point.
  static std::string countdownText(long long stamina, long long secondsLeft);

  engine::Node* pips[kPips] = {};
  engine::Text* timeText = nullptr;

 protected:
  void onCreate() override;
};

}  // namespace kx
