/*
 * Gives the social screens their common steps: finding widgets by name, binding taps, reading
 * reply fields and running hints. A screen opens its layout first, since findNode looks through
 * the layout roots in uiNodes, and then binds what it found. The field readers turn missing or
 * mistyped data into 0 or an empty list. Hints live both in the scene and in a caller's list, and
 * liftHints and clearHints take them out of both.
 */
#include "app/social/SocialCommon.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "app/tools/Common.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/io/Log.h"
#include "engine/ui/Widget.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/manager/UIBase.h"

namespace kx::social {
namespace {

const engine::Color3B kHintColor(229, 229, 229);

}  // namespace

float screenCentreX() { return engine::Director::instance().getVisibleSize().width / 2; }
float screenCentreY() { return engine::Director::instance().getVisibleSize().height / 2; }
float screenHeight() { return engine::Director::instance().getVisibleSize().height; }

std::shared_ptr<engine::Node> addRisingHint(engine::Node& owner, const std::string& text, float y, int z) {
  auto box = engine::Sprite::create(kHintImage);
  box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  box->setPosition(screenCentreX(), y);
  box->setVisible(false);
  auto label = engine::Label::create(text, "Arial", kHintFontSize);
  label->setColor(kHintColor);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const engine::Size& size = box->getContentSize();
  label->setPosition(size.width / 2, size.height / 2);
  box->addChild(label);
  owner.addChild(box, z);
  return box;
}

// Each pass moves every hint once and erases as it goes, so the iterator advances only when
// nothing was erased. With step 3 and the centre at 360, a hint at 358 goes to 361 and shows in
// the same tick; with showBeforeMove it is tested at 358 and shows a tick later.
void liftHints(std::vector<std::shared_ptr<engine::Node>>& hints, float step, float removeAbove, bool showAtCentre,
               bool showBeforeMove) {
  const float centre = screenCentreY();
  auto shows = [&](float y) { return showAtCentre ? y >= centre : y > centre; };
  for (auto it = hints.begin(); it != hints.end();) {
    engine::Node& hint = **it;
    if (showBeforeMove && shows(hint.getPositionY())) hint.setVisible(true);
    hint.setPositionY(hint.getPositionY() + step);
    if (!showBeforeMove && shows(hint.getPositionY())) hint.setVisible(true);
    // showBeforeMove also makes the upper limit inclusive: a hint landing exactly on removeAbove
    // leaves at once, where otherwise it stays one more tick.
    if (hint.getPositionY() > removeAbove || (showBeforeMove && hint.getPositionY() >= removeAbove)) {
      // The list's pointer keeps the hint alive here; the reference ends with the erase.
      hint.removeFromParent();
      it = hints.erase(it);
    } else {
      ++it;
    }
  }
}

void clearHints(std::vector<std::shared_ptr<engine::Node>>& hints) {
  for (auto& hint : hints) hint->removeFromParent();
  hints.clear();
}

std::string headImage(long long head) {
  if (head < 1 || head > 4) return {};
  return "res/Image resources/choose ID/fangtouxiang00" + std::to_string(head) + ".png";
}

void setHeadImage(engine::Node* placeholder, long long head, float scale) {
  if (!placeholder || !placeholder->getParent()) return;
  engine::Node* parent = placeholder->getParent();
  // Removal comes before the path test; the other way round, a head outside 1 to 4 would keep the
  // former portrait.
  if (engine::Node* old = parent->getChildByName(kHeadPortraitName)) old->removeFromParent();
  const std::string path = headImage(head);
  if (path.empty()) return;
  auto portrait = engine::Sprite::create(path);
  portrait->setName(kHeadPortraitName);
  portrait->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Centred on the placeholder whatever its anchor.
  const engine::Size& size = placeholder->getContentSize();
  const engine::Vec2& anchor = placeholder->getAnchorPoint();
  // A placeholder 100 wide at scale 1 with anchor 0 shifts the portrait 50 to the right; with
  // anchor 0.5 the shift is 0.
  portrait->setPosition(placeholder->getPositionX() + (0.5f - anchor.x) * size.width * placeholder->getScaleX(),
                        placeholder->getPositionY() + (0.5f - anchor.y) * size.height * placeholder->getScaleY());
  portrait->setScale(scale);
  parent->addChild(portrait, placeholder->getLocalZOrder() + 1);
}

std::string numberText(double value) {
  if (!std::isfinite(value)) return "0";
  // Below 1e15 the cast to long long cannot overflow, and 3.0 prints as "3"; 2.5 falls through and
  // prints as "2.5".
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14g", value);
  return buffer;
}

double numberField(const Value& table, const std::string& key) {
  const Value& field = engine::getField(table, key);
  // A boolean counts as 0 here, whatever toNumber would make of it.
  if (field.is_boolean()) return 0;
  double n = toNumber(field).value_or(0);
  return std::isfinite(n) ? n : 0;
}

long long amountField(const Value& table, const std::string& key) {
  double n = numberField(table, key);
  if (n <= 0) return 0;
  // The cap keeps the cast within long long; below it the fraction is dropped, so 2.9 gives 2.
  if (n > 9e15) return 9'000'000'000'000'000LL;
  return static_cast<long long>(n);
}

const Value& listField(const Value& table, const std::string& key) {
  // Static, because the caller gets a reference that must outlive this call.
  static const Value empty = Value::array();
  const Value& field = engine::getField(table, key);
  return field.is_array() ? field : empty;
}

void onTap(engine::Widget* widget, std::function<void()> action, std::function<bool()> guideBegan) {
  if (!widget) return;
  widget->setTouchEnabled(true);
  widget->addTouchEventListener([action, guideBegan](engine::Widget*, engine::TouchEventType type) {
    // guideBegan is asked on every event, so one binding serves both cases without being renewed.
    const bool onBegin = guideBegan && guideBegan();
    if ((type == engine::TouchEventType::Began && onBegin) || (type == engine::TouchEventType::Ended && !onBegin)) {
      action();
    }
  });
}

namespace {

engine::Node* findIn(engine::Node* node, const std::string& name) {
  if (node->getName() == name) return node;
  for (const auto& child : node->getChildren()) {
    if (engine::Node* hit = findIn(child.get(), name)) return hit;
  }
  return nullptr;
}

}  // namespace

engine::Node* findNode(engine::Node& window, const std::string& name) {
  if (auto* base = dynamic_cast<UIBase*>(&window)) {
    for (const auto& root : base->uiNodes) {
      if (engine::Node* hit = findIn(root.get(), name)) return hit;
    }
    return nullptr;
  }
  return findIn(&window, name);
}

void openLayout(engine::Node& window, const std::string& layout, bool dimmed) {
  auto* base = dynamic_cast<UIBase*>(&window);
  if (!base) return;
  base->addCsbFile(layout);
  base->layerBg->setVisible(dimmed);
  base->setPopType(UIPopTypeShowDirect);
  base->setClickType(UIClickTypeThroughable);
}

void logOnce(const std::string& key, const std::string& text) {
  static std::set<std::string> logged;
  if (logged.insert(key).second) engine::Log::error(text);
}

bool RequestGate::post(const std::shared_ptr<engine::Node>& owner, int msgId, const Value& table,
                       std::function<void(const Value&)> onReply) {
  if (*busy_ || !netManager) return false;
  *busy_ = true;
  // Both pointers are weak: the callback may outlast the owner and the gate, and must keep neither
  // alive.
  std::weak_ptr<engine::Node> alive = owner;
  std::weak_ptr<bool> flag = busy_;
  netManager->postMsg(msgId, table, [alive, flag, onReply](const Value& reply, int) {
    // Freed before the owner check and before onReply, so a handler can post again through the
    // same gate.
    if (auto busy = flag.lock()) *busy = false;
    auto node = alive.lock();
    if (!node || !onReply) return;
    onReply(reply.is_object() ? reply : Value::object());
  });
  return true;
}

}  // namespace kx::social
