#pragma once
// The star panel of an adventure battle: which of the level's three star tasks are met.
#include <memory>
#include <optional>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace kx {

class StarCell : public UIBase {
 public:
  StarCell() : UIBase("StarCell") {}
  static std::shared_ptr<StarCell> create() { return UIBase::create<StarCell>(); }

  // A level record ({star1, star2, star3}) shows exactly its stars; a number 1 to 3 shows that
  // star and leaves the others; anything else does nothing.
  void setData(const engine::Value& value);

  engine::Node* panel = nullptr;
  engine::Node* stars[3] = {nullptr, nullptr, nullptr};

 protected:
  void onCreate() override;
};

}  // namespace kx
