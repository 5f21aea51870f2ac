#pragma once
// Small pieces the result screens share: button bindings, the click sound, the fading toast,
// the pop of a button that appears, the player's level record, the count-up of the experience
// bar and the digit roll of a settlement score.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"
#include "engine/io/Json.h"

namespace engine {
class Button;
class TextAtlas;
class LoadingBar;
class Node;
class Text;
}  // namespace engine

namespace kx {

// Runs `fn` when a touch on the button ends.
void onTouchEnd(engine::Button* button, std::function<void()> fn);
// Runs `fn` when a touch on the button ends, or when it begins while `actOnBegan()` holds
// (a guided button while its guide chapter runs).
void onGuidedTouch(engine::Button* button, std::function<bool()> actOnBegan, std::function<void()> fn);
// The click sound through the sound switch.
void clickEffect();

// A toast on `owner`: the message box with a centred Arial 25 text in (229, 229, 229) at
// `position`, fading to nothing over `fadeSeconds`, then removed.
std::shared_ptr<engine::Node> fadingToast(engine::Node& owner, engine::Vec2 position, const std::string& text,
                                          double fadeSeconds);
// Shows a button that waited at half size and pops it: 0.2 s up, 0.2 s back.
void popIn(engine::Node* node);

// The player's record of an adventure level (`missionId` equal to it), or null.
engine::Value* missionRecord(int level);
// The row of a design table whose `id` equals `id`, or null.
const engine::Value* rowById(const engine::Value* table, long long id);
// A whole count read from a reply: a missing, mistyped or negative field gives 0.
long long countField(const engine::Value& reply, const char* key);
// The experience a settlement reply reports at `level`. Experience only falls with a level-up,
// so a `curExp` that is missing (read as 0) while the level stays at `knownLevel` keeps
// `knownExp`.
long long reportedExperience(const engine::Value& reply, long long level, long long knownLevel, long long knownExp);

// Counts the experience bar up to `target`: every `interval` the shown value rises by 10 while
// it is below the last multiple of ten not above the target, then by 1, until it reaches the
// target. `needed` is the level's experience; 0 leaves the bar alone. Returns the timer.
engine::ActionPtr countUpExperience(engine::Node& owner, engine::Text* nowText, engine::LoadingBar* bar,
                                    long long target, long long needed, double interval);

// The settlement score roll: shows `base` on the label with every decimal digit raised by one
// each frame (9 becoming 0) while the label grows and settles back over 0.4 s, then shows
// `final()`. `done` runs at the end with that figure.
void rollScore(engine::Node& owner, engine::TextAtlas* label, long long base, std::function<long long()> final,
               std::function<void(long long)> done);

}  // namespace kx
