#pragma once
#include <memory>
#include <vector>

#include "engine/actions/CatmullRomTo.h"

namespace engine {

// The spline of CatmullRomTo with points given as offsets from the start position.
class CatmullRomBy : public CatmullRomTo {
 public:
  CatmullRomBy(double duration, std::vector<Vec2> offsets) : CatmullRomTo(duration, std::move(offsets)) {}
  static std::shared_ptr<CatmullRomBy> create(double duration, std::vector<Vec2> offsets) {
    return std::make_shared<CatmullRomBy>(duration, std::move(offsets));
  }

 protected:
  std::vector<Vec2> pathPoints(const Vec2& start) const override {
    std::vector<Vec2> out;
    out.reserve(points_.size());
    for (const Vec2& p : points_) out.push_back(start + p);
    return out;
  }
};

}  // namespace engine
