/*
 * Adds an alpha byte to the RGB colour and converts both ways: a Color3B plus an alpha builds one,
 * and rgb() drops the alpha again. The default is opaque white.
 */
#pragma once
#include <cstdint>

#include "engine/base/Color3B.h"

namespace engine {

struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  constexpr Color4B(Color3B c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
  constexpr Color3B rgb() const { return {r, g, b}; }
  constexpr bool operator==(const Color4B& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

}  // namespace engine
