#include "engine/io/Log.h"

int main() {
  engine::Log::info("morv: nothing to run yet");
  return 0;
}
