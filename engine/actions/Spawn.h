/*
 * Declares a parallel group that starts its actions together and waits for all of them.
 */
#pragma once
// Runs actions side by side; done when the longest is.
#include <memory>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Spawn : public Action {
 public:
  explicit Spawn(std::vector<ActionPtr> actions);
  static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions) {
    return std::make_shared<Spawn>(std::move(actions));
  }
  // Lets callers pass actions of different types directly; each is converted to ActionPtr.
  template <class... A>
  static std::shared_ptr<Spawn> create(std::shared_ptr<A>... actions) {
    return std::make_shared<Spawn>(std::vector<ActionPtr>{std::move(actions)...});
  }

  void startWithTarget(Node* target) override;
  double advance(double dt) override;
  double getDuration() const override;

 protected:
  void onStop() override;

 private:
  std::vector<ActionPtr> actions_;
  // One flag per action, reset at each start; a set flag keeps advance and onStop away from an
  // action that has ended.
  std::vector<bool> finished_;
};

}  // namespace engine
