/*
 * Moves a playhead through one movement, poses the armature at each stop and reports events to the
 * callbacks. play and playWithIndex both end in start, which resets the state; advance then does
 * the stepping. Callbacks may call play or stop in the middle of a step, so the event helpers
 * return false once serial_ has changed, and advance then leaves at once.
 */
#include "engine/anim/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Armature.h"
#include "engine/base/Guard.h"
#include "engine/io/Log.h"

namespace engine {
namespace {
// Playhead comparisons tolerate the rounding of fractional speeds.
constexpr double kEps = 1e-6;
}  // namespace

void ArmatureAnimation::play(const std::string& name, int loop) {
  const auto& data = armature_->getArmatureData();
  if (!data) return;  // an empty armature already logged its missing data
  const MovementData* m = data->findMovement(name);
  if (!m) {
    Log::error("Armature '" + data->name + "': no animation named '" + name + "'");
    return;
  }
  start(m, loop);
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
  const auto& data = armature_->getArmatureData();
  if (!data) return;
  if (index < 0 || index >= static_cast<int>(data->movements.size())) {
    Log::error("Armature '" + data->name + "': no animation at index " + std::to_string(index));
    return;
  }
  start(&data->movements[index], loop);
}

void ArmatureAnimation::start(const MovementData* movement, int loop) {
  movement_ = movement;
  loop_ = loop < 0 ? movement->loop : loop > 0;
  frame_ = 0;
  playing_ = true;
  paused_ = false;
  // START and the events at frame 0 wait for the first advance; only the pose is applied now.
  started_ = false;
  passStart_ = true;
  ++serial_;
  armature_->applyPose(movement_, 0);
}

void ArmatureAnimation::stop() {
  // Keeps the movement and playhead, so the last pose stays and isComplete turns true if something
  // was played; no event is sent.
  playing_ = false;
  ++serial_;
}

void ArmatureAnimation::pause() { paused_ = true; }
void ArmatureAnimation::resume() { paused_ = false; }

std::string ArmatureAnimation::getCurrentMovementID() const { return movement_ ? movement_->name : std::string(); }

// A playhead at 2.9999999 counts as frame 3.
int ArmatureAnimation::getCurrentFrameIndex() const { return static_cast<int>(std::floor(frame_ + kEps)); }

int ArmatureAnimation::getMovementCount() const {
  const auto& data = armature_->getArmatureData();
  return data ? static_cast<int>(data->movements.size()) : 0;
}

void ArmatureAnimation::setSpeedScale(float scale) { speed_ = std::max(0.0f, scale); }

bool ArmatureAnimation::emitMovement(MovementEventType type, unsigned serial) {
  if (movementEventFn_) {
    // Copies let the callback replace itself or start another movement while it runs.
    MovementEventFn fn = movementEventFn_;
    std::string id = movement_->name;
    guardedCall("armature movement event", [&] { fn(armature_, type, id); });
  }
  return serial == serial_;
}

bool ArmatureAnimation::fireEvents(double lo, double hi, bool includeLo, unsigned serial) {
  if (!frameEventFn_) return true;
  const MovementData* m = movement_;
  for (const FrameEventData& ev : m->events) {
    double f = ev.frame;
    // A step owns the events after lo up to hi, because the step before fired those at lo. Steps 0
    // to 2 and 2 to 4 fire an event at frame 2 once.
    bool after = includeLo ? f >= lo - kEps : f > lo + kEps;
    if (!after || f > hi + kEps) continue;
    FrameEventFn fn = frameEventFn_;
    Bone* bone = ev.bone.empty() ? nullptr : armature_->getBone(ev.bone);
    int current = static_cast<int>(std::floor(hi + kEps));
    guardedCall("armature frame event", [&] { fn(bone, ev.name, static_cast<int>(ev.frame), current); });
    if (serial != serial_ || movement_ != m) return false;
  }
  return true;
}

void ArmatureAnimation::advance(double seconds) {
  if (!movement_ || !playing_ || paused_) return;
  const unsigned serial = serial_;
  if (!started_) {
    started_ = true;
    if (!emitMovement(MovementEventType::START, serial)) return;
  }
  const double len = movement_->length;
  if (len <= 0) {
    // A still pose: a once animation ends on its first step, a loop just stands.
    if (!fireEvents(0, 0, passStart_, serial)) return;
    passStart_ = false;
    if (!loop_) {
      // Cleared before the event, so a callback that calls play is not undone afterwards.
      playing_ = false;
      emitMovement(MovementEventType::COMPLETE, serial);
    }
    return;
  }
  double next = frame_ + seconds * armature_->getArmatureData()->frameRate * speed_;
  // Drops whole passes from a huge step but keeps the end position, which caps the loop events
  // sent. With length 10, frame 3 and next 58, the remainder 5 gives 18: one wrap, ending at frame
  // 8.
  if (loop_ && next > frame_ + 4 * len) next = frame_ + std::fmod(next - frame_, len) + len;
  while (true) {
    const double lo = frame_;
    const double hi = std::min(next, len);
    const bool includeLo = passStart_;
    frame_ = hi;
    passStart_ = false;
    armature_->applyPose(movement_, frame_);
    if (!fireEvents(lo, hi, includeLo, serial)) return;
    if (next < len - kEps) return;
    if (!loop_) {
      frame_ = len;
      playing_ = false;
      emitMovement(MovementEventType::COMPLETE, serial);
      return;
    }
    // The excess carries into the next pass: 12.5 with length 10 leaves 2.5. The max catches a
    // next just under the length.
    next = std::max(0.0, next - len);
    frame_ = 0;
    passStart_ = true;
    if (!emitMovement(MovementEventType::LOOP_COMPLETE, serial)) return;
    if (next <= kEps) {
      // Exactly on the wrap: show frame 0 and fire its events now.
      frame_ = 0;
      armature_->applyPose(movement_, 0);
      if (!fireEvents(0, 0, true, serial)) return;
      passStart_ = false;
      return;
    }
  }
}

}  // namespace engine
