#pragma once
// Where the relative-layout pass puts a widget inside its parent's content box.

namespace engine {

struct Margin {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

struct LayoutParameter {
  enum class Horizontal { None, Left, Center, Right };
  enum class Vertical { None, Top, Center, Bottom };

  Horizontal horizontal = Horizontal::None;
  Vertical vertical = Vertical::None;
  Margin margin;

  bool isActive() const { return horizontal != Horizontal::None || vertical != Vertical::None; }
};

}  // namespace engine
