#pragma once
// The battle's endless parallax background: four layers of scenery, each two copies side by
// side, that slide left at their own speeds on a fixed timer and wrap around.
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "kxcore/manager/UIBase.h"

namespace kx {

class InfiniteBG : public UIBase {
 public:
  static constexpr double kTickSeconds = 0.015;

  // One layer: its two copies and its own speed in pixels per tick. `overlap` is how far the
  // second copy tucks under the first.
  struct ScrollLayer {
    std::vector<engine::Node*> copies;
    double speed = 0;
    float overlap = 0;
  };

  InfiniteBG() : UIBase("InfiniteBG") {}

  // The layout for the game mode, level and guide in `Config`; `roll` is the endless mode's
  // random 1 or 2.
  static std::string layoutName(int roll);

  // Starts the scroll timer and keeps its handle in `schedule`.
  void startSchedule();
  // Extra pixels per tick added to every layer's speed.
  void addV(double extra) { add = extra; }
  // One scroll step of all four layers.
  void scrollTick();

  ScrollLayer mapBG;
  ScrollLayer mapYuan;
  ScrollLayer mapZhong;
  ScrollLayer mapJin;
  double add = 0;
  engine::ActionPtr schedule;

 protected:
  void onCreate() override;

 private:
  void bindLayer(ScrollLayer& layer, const char* first, const char* firstTag, const char* second,
                 const char* secondTag, double speed, float overlap);
  void scrollLayer(ScrollLayer& layer);
};

}  // namespace kx
