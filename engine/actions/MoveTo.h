#pragma once
#include <memory>

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves to a position; the offset is taken when the move starts.
class MoveTo : public MoveBy {
 public:
  MoveTo(double duration, Vec2 position) : MoveBy(duration, Vec2()), end_(position) {}
  static std::shared_ptr<MoveTo> create(double duration, Vec2 position) {
    return std::make_shared<MoveTo>(duration, position);
  }
  void startWithTarget(Node* target) override;

 private:
  Vec2 end_;
};

}  // namespace engine
