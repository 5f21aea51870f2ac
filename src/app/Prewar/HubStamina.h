#pragma once
// The stamina pips, the countdown to the next point and the bouncing mail button that the hub
// status panel and the top bar both carry, each with its own widgets and timer.
#include <array>
#include <memory>
#include <string>


namespace engine {
class LabelAtlas;
class Node;
}  // namespace engine

namespace kx {

// Minutes, ":" and seconds; seconds of 0 read "00", others have no leading zero (545 → "9:5").
// A negative count reads as 0.
std::string staminaClock(long long seconds);

class StaminaStrip {
 public:
  std::array<engine::Node*, 5> pips{};
  std::shared_ptr<engine::LabelAtlas> labelTime;

  // Lights pips 1 to min(n, 5); the pips above go dark.
  void showCurPower(long long n);
  // Credits the points due (plus n) and lights the pips for the new stamina.
  void recoverPower(long long n);
  // "+" and the points above five, when there are more than five.
  void showExtra();
  // One tick of the countdown: credits a point when its time is up, lights the pips, then shows
  // the time left (five points or fewer) or the points above five.
  void tick();
  // Seconds until the next point, from the stamina manager's period.
  static long long secondsLeft();
};

class MailBounce {
 public:
  // `firstLeg`: the seconds of each of the first two 10 px legs.
  explicit MailBounce(float firstLeg) : firstLeg_(firstLeg) {}

  void bind(engine::Node* button);
  // Fetches the mail list again once its refresh time has come, then starts the bounce while
  // mail waits, or stops it and puts the button back.
  void upMailResMesg();
  void mailAction();
  bool running() const { return running_; }

 private:
  engine::Node* button_ = nullptr;
  float restY_ = 0;
  float firstLeg_;
  bool running_ = false;
};

// Sends the mail-list request when FRESHTIME has passed since the last fetch; the reply
// replaces the mail list.
void refreshMailsWhenDue();

}  // namespace kx
