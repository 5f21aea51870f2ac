#pragma once
// Runs a callback the engine delivers; anything it throws is written to the error channel and
// the frame goes on.
#include <exception>
#include <string>
#include <utility>

#include "engine/io/Log.h"

namespace engine {

template <class F>
bool guardedCall(const char* where, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    Log::error(std::string("error in ") + where + ": " + e.what());
  } catch (...) {
    Log::error(std::string("error in ") + where + ": unknown exception");
  }
  return false;
}

}  // namespace engine
