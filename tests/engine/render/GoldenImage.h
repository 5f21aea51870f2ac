#pragma once
// Compares a rendered surface with a committed PNG in tests/engine/render/golden/, within a
// per-channel tolerance and a small share of differing pixels (font rasterising may differ a
// little between machines). On failure the actual image and a difference image are written
// under the build folder. With MORV_UPDATE_GOLDEN=1 in the environment the golden is written
// instead.
#include <string>

struct SDL_Surface;

namespace testsupport {

struct GoldenResult {
  bool ok = false;
  std::string message;
};

GoldenResult compareWithGolden(SDL_Surface* actual, const std::string& name, int channelTolerance = 24,
                               double maxDifferingShare = 0.004);

}  // namespace testsupport
