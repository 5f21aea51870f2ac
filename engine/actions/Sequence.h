#pragma once
// Runs actions one after another. When one ends inside a frame, the rest of that frame's time
// goes to the next.
#include <memory>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sequence : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> actions);
  static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
  }
  template <class... A>
  static std::shared_ptr<Sequence> create(std::shared_ptr<A>... actions) {
    return std::make_shared<Sequence>(std::vector<ActionPtr>{std::move(actions)...});
  }

  void startWithTarget(Node* target) override;
  double advance(double dt) override;
  double getDuration() const override;
  size_t currentIndex() const { return index_; }

 protected:
  void onStop() override;

 private:
  std::vector<ActionPtr> actions_;
  size_t index_ = 0;
};

}  // namespace engine
