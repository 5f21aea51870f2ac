#pragma once
// Per-node frame updates and the global timers.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  using TimerFn = std::function<void(float dt)>;

  // A global repeating timer; fires first after one interval, at most once a frame (the overshoot
  // carries over, but never more than one interval). Interval 0: every frame. Paused with the
  // director. Returns an id for unscheduleGlobal.
  int scheduleGlobal(TimerFn fn, double interval);
  // Unknown or already removed ids are ignored.
  void unscheduleGlobal(int id);
  bool isScheduledGlobal(int id) const;

  // Node frame updates (Node::scheduleUpdate uses these). A node without an owner yet (in its
  // constructor) gets its serial now and its place in the order when it enters a tree.
  unsigned long long addUpdate(Node* node);
  void registerUpdate(Node* node, unsigned long long serial);
  void removeUpdate(unsigned long long serial);

  void updateTimers(double dt);
  void runUpdates(double dt);
  void clear();

 private:
  struct Timer {
    int id;
    TimerFn fn;
    double interval;
    double elapsed;
    bool active;
  };
  struct UpdateEntry {
    std::weak_ptr<Node> node;
    Node* raw;
    unsigned long long serial;
  };
  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<UpdateEntry> updates_;
  int nextTimerId_ = 1;
  unsigned long long nextSerial_ = 1;
};

}  // namespace engine
