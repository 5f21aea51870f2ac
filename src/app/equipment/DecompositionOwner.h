#pragma once
// A window that opens the decomposition dialog: it names what is to be decomposed and applies
// the decomposition once the server has accepted it.
#include "engine/io/Json.h"

namespace kx {

class xkq_fenjie;

class DecompositionOwner {
 public:
  struct Selection {
    engine::Value pieces = engine::Value::array();  // entries carrying `uid`
    engine::Value stacks = engine::Value::array();  // entries carrying `materialId`
  };

  virtual ~DecompositionOwner() = default;
  virtual Selection getFenjieData() = 0;
  // Called after the server's success; removes the dialog with what it decomposed.
  virtual void remove(xkq_fenjie& dialog) = 0;
};

}  // namespace kx
