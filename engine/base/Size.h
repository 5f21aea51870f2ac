/*
 * A width and height pair, zero by default; equality is exact, so rounding differences make sizes
 * unequal.
 */
#pragma once

namespace engine {

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

}  // namespace engine
