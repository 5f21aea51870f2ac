#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"
#include "engine/base/Color3B.h"

namespace engine {

// Changes each colour channel by a signed amount (clamped to 0..255).
class TintBy : public IntervalAction {
 public:
  TintBy(double duration, int dr, int dg, int db) : IntervalAction(duration), dr_(dr), dg_(dg), db_(db) {}
  static std::shared_ptr<TintBy> create(double duration, int dr, int dg, int db) {
    return std::make_shared<TintBy>(duration, dr, dg, db);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  int dr_, dg_, db_;
  Color3B from_;
};

}  // namespace engine
