#pragma once
// Helpers shared by the task, mail, friend, leaderboard and sign-in screens: rising hints,
// head portraits, number texts, button bindings and the one-request-at-a-time gate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Node.h"
#include "engine/io/Json.h"

namespace engine {
class Widget;
class Sprite;
}  // namespace engine

namespace kx::social {

using engine::Value;

inline constexpr const char* kHintImage = "tishi_image_wenzikuang.png";
inline constexpr float kHintFontSize = 25;
inline constexpr const char* kStampImage = "res/Image resources/xkq_qiandao/meiri_image_yilingqv.png";

// The visible centre and height of the screen.
float screenCentreY();
float screenCentreX();
float screenHeight();

// A rising hint: the message box with a centred 25-point label, hidden, at the horizontal
// centre and height `y`, added to `owner` at z order `z`.
std::shared_ptr<engine::Node> addRisingHint(engine::Node& owner, const std::string& text, float y, int z = 0);
// One tick of a list of hints: each rises by `step`, shows once it is above the centre
// (at or above with `showAtCentre`) and leaves above `removeAbove`.
void liftHints(std::vector<std::shared_ptr<engine::Node>>& hints, float step, float removeAbove,
               bool showAtCentre = false, bool showBeforeMove = false);
void clearHints(std::vector<std::shared_ptr<engine::Node>>& hints);

// The portrait image of a head number 1 to 4; empty for any other value.
std::string headImage(long long head);
// Puts the portrait centred on `placeholder`'s place, above the layout, replacing the one put
// there before; another head shows none.
void setHeadImage(engine::Node* placeholder, long long head, float scale = 1);
inline constexpr const char* kHeadPortraitName = "headPortrait";

// A number as the screens show it: whole numbers without a fraction.
std::string numberText(double value);
// A field read as a number (a numeric text counts); 0 when absent or not a number.
double numberField(const Value& table, const std::string& key);
// A reward amount: a whole number, never below 0.
long long amountField(const Value& table, const std::string& key);
// The list field of a reply; an empty list when absent or not a list.
const Value& listField(const Value& table, const std::string& key);

// Calls `action` when a touch on the widget ends, or when it begins while `guideBegan` says so
// at the moment of the touch.
void onTap(engine::Widget* widget, std::function<void()> action, std::function<bool()> guideBegan = {});

// Writes `text` to the log once per `key` for the whole run.
void logOnce(const std::string& key, const std::string& text);

// One request of a kind at a time: a post while the previous one is out sends nothing. The
// reply reaches `onReply` only while `owner` is alive.
class RequestGate {
 public:
  bool busy() const { return *busy_; }
  bool post(const std::shared_ptr<engine::Node>& owner, int msgId, const Value& table,
            std::function<void(const Value&)> onReply);

 private:
  std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};

// The first node of that name in the window's layouts, at any depth and of any kind (layout
// sprites included); null when there is none.
engine::Node* findNode(engine::Node& window, const std::string& name);
template <class T>
T* component(engine::Node& window, const std::string& name) {
  return dynamic_cast<T*>(findNode(window, name));
}

// Loads a window's layout with the look the social windows share: pop type show-direct, click
// type throughable, and the dimming background shown or hidden.
void openLayout(engine::Node& window, const std::string& layout, bool dimmed);

// Shows or hides a node that may be missing from its layout.
inline void show(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

}  // namespace kx::social
