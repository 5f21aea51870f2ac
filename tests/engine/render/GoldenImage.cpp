/*
 * Checks a rendered surface against a stored PNG, or rewrites that PNG when the environment asks
 * for it. Both pictures are first converted to one 32-bit format so that they can be compared
 * channel by channel. The check passes while the share of pixels beyond the tolerance stays within
 * maxShare; otherwise the rendered picture and a diff picture are written to the output directory.
 */
#include "GoldenImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace testsupport {
namespace {

std::string goldenPath(const std::string& name) {
  return std::string(MORV_SOURCE_DIR) + "/tests/engine/render/golden/" + name + ".png";
}

std::string outputDir() { return std::string(MORV_BINARY_DIR) + "/render-diff/"; }

// Needs a surface with 4 bytes per pixel. The pitch is in bytes and may include row padding, so
// the row stride comes from it and not from the width.
uint32_t pixel(SDL_Surface* s, int x, int y) {
  return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

}  // namespace

GoldenResult compareWithGolden(SDL_Surface* actualIn, const std::string& name, int tolerance, double maxShare) {
  GoldenResult result;
  if (!actualIn) {
    result.message = "no image was rendered";
    return result;
  }
  // This converted copy is released on each path below; the surface passed in stays with the
  // caller.
  SDL_Surface* actual = SDL_ConvertSurfaceFormat(actualIn, SDL_PIXELFORMAT_ARGB8888, 0);
  const char* update = std::getenv("MORV_UPDATE_GOLDEN");
  // Only the exact value 1 switches to writing; nothing is compared then, and ok tells whether the
  // file was saved.
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(goldenPath(name)).parent_path());
    result.ok = IMG_SavePNG(actual, goldenPath(name).c_str()) == 0;
    result.message = "golden written: " + goldenPath(name);
    SDL_FreeSurface(actual);
    return result;
  }
  SDL_Surface* loaded = IMG_Load(goldenPath(name).c_str());
  if (!loaded) {
    result.message = "no golden image " + goldenPath(name) + " (run with MORV_UPDATE_GOLDEN=1 to write it)";
    SDL_FreeSurface(actual);
    return result;
  }
  SDL_Surface* golden = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (golden->w != actual->w || golden->h != actual->h) {
    result.message = "size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) + " differs from golden " +
                     std::to_string(golden->w) + "x" + std::to_string(golden->h);
  } else {
    SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, actual->w, actual->h, 32, SDL_PIXELFORMAT_ARGB8888);
    long differing = 0;
    int worst = 0;
    for (int y = 0; y < actual->h; ++y) {
      for (int x = 0; x < actual->w; ++x) {
        uint32_t a = pixel(actual, x, y), g = pixel(golden, x, y);
        // The largest difference of the four channels counts, not their sum: differences of 3, 0,
        // 5 and 1 give 5, which a tolerance of 5 still accepts.
        int d = 0;
        for (int shift = 0; shift <= 24; shift += 8)
          d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((g >> shift) & 0xFF)));
        worst = std::max(worst, d);
        bool bad = d > tolerance;
        differing += bad;
        // Differing pixels turn opaque red. The others show the golden's red channel as dark grey
        // for orientation: 200 / 4 = 50 gives 0xFF323232.
        static_cast<uint32_t*>(diff->pixels)[y * (diff->pitch / 4) + x] =
            bad ? 0xFFFF0000u : (0xFF000000u | (((g >> 16 & 0xFF) / 4) * 0x010101u));
      }
    }
    // A fraction from 0 to 1, as maxShare must be: 6144 differing pixels of 960 × 640 give 0.01,
    // which the message prints as 1 %.
    double share = double(differing) / (double(actual->w) * actual->h);
    result.ok = share <= maxShare;
    if (!result.ok) {
      std::filesystem::create_directories(outputDir());
      IMG_SavePNG(actual, (outputDir() + name + ".actual.png").c_str());
      IMG_SavePNG(diff, (outputDir() + name + ".diff.png").c_str());
      result.message = std::to_string(differing) + " pixels (" + std::to_string(share * 100) +
                       " %) differ by more than " + std::to_string(tolerance) + " (worst " + std::to_string(worst) +
                       "); see " + outputDir() + name + ".diff.png";
    }
    SDL_FreeSurface(diff);
  }
  SDL_FreeSurface(golden);
  SDL_FreeSurface(actual);
  return result;
}

}  // namespace testsupport
