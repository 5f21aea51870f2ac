/*
 * Holds free functions for the result screens: touch bindings, a toast, lookups in JSON tables and
 * two timed number effects. The lookups return pointers into the data they search, null when
 * nothing matches. The effects run as actions on nodes the caller passes and keep their progress
 * in shared state captured by the callbacks, so the labels and bars given to them must live as
 * long as those actions run.
 */
#include "app/results/SettleShared.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Label.h"
#include "engine/ui/TextAtlas.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr const char* kToastImage = "tishi_image_wenzikuang.png";
constexpr float kToastFontSize = 25;
const engine::Color3B kToastTextColor(229, 229, 229);
constexpr double kPopSeconds = 0.2;
constexpr float kPopScale = 1.2f;
constexpr double kRollHalfSeconds = 0.2;
constexpr float kRollScale = 1.5f;
constexpr double kRollTick = 0.01;

}  // namespace

void onTouchEnd(engine::Button* button, std::function<void()> fn) {
  // A missing button is passed over, so callers can bind straight from a layout lookup.
  if (!button) return;
  button->addTouchEventListener([fn = std::move(fn)](engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) fn();
  });
}

void onGuidedTouch(engine::Button* button, std::function<bool()> actOnBegan, std::function<void()> fn) {
  if (!button) return;
  button->addTouchEventListener(
      [actOnBegan = std::move(actOnBegan), fn = std::move(fn)](engine::Widget*, engine::TouchEventType type) {
        // The predicate is asked on each event, so a guide that starts or ends takes effect
        // without binding again. An empty predicate counts as no.
        const bool early = actOnBegan && actOnBegan();
        if ((early && type == engine::TouchEventType::Began) || (!early && type == engine::TouchEventType::Ended)) {
          fn();
        }
      });
}

void clickEffect() { MusicManager.setEffect(1, Config.MusicType.Effectanniu); }

std::shared_ptr<engine::Node> fadingToast(engine::Node& owner, engine::Vec2 position, const std::string& text,
                                          double fadeSeconds) {
  auto box = engine::Sprite::create(kToastImage);
  box->setPosition(position);
  owner.addChild(box, 100);
  auto label = engine::Label::create(text, "Arial", kToastFontSize);
  label->setColor(kToastTextColor);
  label->setAnchorPoint({0.5f, 0.5f});
  const engine::Size& size = box->getContentSize();
  label->setPosition(size.width / 2, size.height / 2);
  box->addChild(label);
  box->runAction(engine::Sequence::create(engine::FadeOut::create(fadeSeconds), engine::RemoveSelf::create()));
  return box;
}

void popIn(engine::Node* node) {
  if (!node) return;
  node->setVisible(true);
  // Grows to 1.2 and settles at 1 whatever the starting scale, so a button left at 0.5 ends at
  // full size.
  node->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopSeconds, kPopScale),
                                           engine::ScaleTo::create(kPopSeconds, 1.0f)));
}

engine::Value* missionRecord(int level) {
  engine::Value& missions = DataManager.userData["missionsData"];
  if (!missions.is_array()) return nullptr;
  for (auto& record : missions) {
    // The default of -1 keeps a record without a missionId from matching level 0. The pointer
    // leads into userData, so writing through it changes the player's data.
    if (record.is_object() && engine::getInt(record, "missionId", -1) == level) return &record;
  }
  return nullptr;
}

const engine::Value* rowById(const engine::Value* table, long long id) {
  if (!table || !table->is_array()) return nullptr;
  for (const auto& row : *table) {
    if (row.is_object() && engine::getInt(row, "id", -1) == id) return &row;
  }
  return nullptr;
}

long long countField(const engine::Value& reply, const char* key) {
  return std::max<long long>(0, engine::getInt(reply, key));
}

long long reportedExperience(const engine::Value& reply, long long level, long long knownLevel, long long knownExp) {
  const long long curExp = countField(reply, "curExp");
  // With 120 known at level 5, a reply reading 0 at level 5 keeps 120, while the same reply at
  // level 6 gives 0.
  if (curExp == 0 && level <= knownLevel) return knownExp;
  return curExp;
}

engine::ActionPtr countUpExperience(engine::Node& owner, engine::Text* nowText, engine::LoadingBar* bar,
                                    long long target, long long needed, double interval) {
  auto value = std::make_shared<long long>(0);
  // The timer finds its own handle here; a weak one, so that the timer does not keep itself.
  auto handle = std::make_shared<std::weak_ptr<engine::Action>>();
  // A target of 37 gives 30, so the count runs 10, 20, 30, then 31 to 37. Steps of ten stop at
  // this mark and cannot overshoot the target.
  const long long tens = target - target % 10;
  engine::Node* node = &owner;
  engine::ActionPtr timer = scheduleForever(
      node,
      [value, handle, node, nowText, bar, target, needed, tens] {
        if (*value < target) {
          *value += *value < tens ? 10 : 1;
          if (nowText) nowText->setString(std::to_string(*value));
          if (bar && needed > 0) {
            // Capped at 100 for a target above needed; with 50 needed, a value of 10 fills 20
            // percent.
            bar->setPercent(static_cast<float>(std::min(100.0, static_cast<double>(*value) * 100.0 / needed)));
          }
        }
        // A target of 0 skips the step above and stops on the first tick, leaving the text
        // untouched.
        if (*value >= target) node->stopAction(handle->lock());
      },
      interval);
  *handle = timer;
  return timer;
}

void rollScore(engine::Node& owner, engine::TextAtlas* label, long long base, std::function<long long()> final,
               std::function<void(long long)> done) {
  if (!label) {
    // With no label to animate, the end is reported at once, so whatever waits on done still goes
    // on.
    if (done) done(final ? final() : base);
    return;
  }
  label->setVisible(true);
  auto digits = std::make_shared<std::string>(std::to_string(std::max<long long>(0, base)));
  label->setString(*digits);
  engine::Node* node = &owner;
  auto roll = scheduleForever(
      node,
      [digits, label] {
        // Digits turn independently with no carry: 1905 becomes 2016, and the length stays the
        // same.
        for (char& c : *digits) c = c == '9' ? '0' : static_cast<char>(c + 1);
        label->setString(*digits);
      },
      kRollTick);
  label->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kRollHalfSeconds, kRollScale), engine::ScaleTo::create(kRollHalfSeconds, 1.0f),
      engine::CallFunc::create([node, roll, label, final = std::move(final), done = std::move(done), base] {
        // The roll is stopped before the figure is written, or its next tick would overwrite it.
        // final is asked here, so a figure that arrives during the roll is still used.
        node->stopAction(roll);
        const long long figure = final ? final() : base;
        label->setString(std::to_string(figure));
        if (done) done(figure);
      })));
}

}  // namespace kx
