#pragma once
// The request-busy overlay: a transparent full-screen layer with the loading animation and a
// "疯狂加载中" text with cycling dots, swallowing every touch while it is on screen.
#include <memory>

#include "engine/base/Layer.h"

namespace engine {
class Label;
}

namespace kx {

class LodingLayer : public engine::Layer {
 public:
  static constexpr const char* kText = "疯狂加载中";
  static constexpr double kDotSeconds = 0.5;

  // Builds the parts, starts the dot timer and installs the touch handler.
  static std::shared_ptr<LodingLayer> create();

  LodingLayer();
  // True while an overlay of the running scene lies above `node`, which then gets no touch.
  static bool covers(const engine::Node* node);
  const engine::Label* getLabel() const { return label_.get(); }
  int getDotCount() const { return dots_; }

 private:
  void init();
  void nextDots();

  std::shared_ptr<engine::Label> label_;
  int dots_ = 0;
};

}  // namespace kx
