/*
 * Drives global timers and node updates from two vectors that callbacks may change while a pass
 * runs. Removal therefore only marks an entry, and the pass erases marked entries at its end. An
 * update entry counts only while its serial equals the node's own, so restarting a node's update
 * retires the older entry.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Guard.h"
#include "engine/base/Node.h"

namespace engine {

int Scheduler::scheduleGlobal(TimerFn fn, double interval) {
  int id = nextTimerId_++;
  timers_.push_back(std::make_shared<Timer>(Timer{id, std::move(fn), std::max(0.0, interval), 0.0, true}));
  return id;
}

void Scheduler::unscheduleGlobal(int id) {
  for (auto& t : timers_)
    if (t->id == id) t->active = false;
}

bool Scheduler::isScheduledGlobal(int id) const {
  for (const auto& t : timers_)
    if (t->id == id && t->active) return true;
  return false;
}

void Scheduler::updateTimers(double dt) {
  // Timers added by a callback lie beyond this count and wait for the next pass.
  size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    // The copy keeps the timer alive if a callback makes the vector reallocate.
    std::shared_ptr<Timer> t = timers_[i];
    if (!t->active) continue;
    t->elapsed += dt;
    if (t->elapsed + Action::kEpsilon < t->interval) continue;
    float since = static_cast<float>(t->elapsed);
    // With interval 1 and elapsed 3.5, the callback receives 3.5 and 1 is kept, so the backlog
    // yields one firing per pass, not a burst.
    t->elapsed = std::clamp(t->elapsed - t->interval, 0.0, t->interval);
    if (t->fn) guardedCall("global timer", [&] { t->fn(since); });
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->active; }),
                timers_.end());
}

unsigned long long Scheduler::addUpdate(Node* node) {
  unsigned long long serial = nextSerial_++;
  registerUpdate(node, serial);
  return serial;
}

void Scheduler::registerUpdate(Node* node, unsigned long long serial) {
  std::weak_ptr<Node> owner = node->weak_from_this();
  // Inside a constructor no shared_ptr owns the node yet, so no entry is made, though addUpdate
  // still returns the serial.
  if (owner.expired()) return;
  updates_.push_back(UpdateEntry{std::move(owner), node, serial});
}

void Scheduler::removeUpdate(unsigned long long serial) {
  // Serial 0 marks a dead entry; real serials start at 1.
  for (auto& e : updates_)
    if (e.serial == serial) e.serial = 0;
}

void Scheduler::runUpdates(double dt) {
  size_t n = updates_.size();
  for (size_t i = 0; i < n; ++i) {
    UpdateEntry entry = updates_[i];
    if (entry.serial == 0) continue;
    // The lock keeps the node alive through its own update, even if that update drops the last
    // other reference.
    std::shared_ptr<Node> node = entry.node.lock();
    if (!node || node->updateSerial_ != entry.serial) {
      updates_[i].serial = 0;
      continue;
    }
    // A node outside the running tree keeps its entry and its place in the order.
    if (!node->isRunning()) continue;
    std::shared_ptr<Node::UpdateFn> fn = node->updateFn_;
    float step = static_cast<float>(dt);
    guardedCall("frame update", [&] {
      if (fn && *fn) (*fn)(step);
      else node->update(step);
    });
  }
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.serial == 0; }),
                 updates_.end());
}

void Scheduler::clear() {
  timers_.clear();
  for (auto& e : updates_) {
    if (auto node = e.node.lock()) {
      // A stale entry must not reset a node that has since been given a newer serial.
      if (node->updateSerial_ == e.serial) {
        node->updateSerial_ = 0;
        node->updateFn_.reset();
      }
    }
  }
  updates_.clear();
}

}  // namespace engine
