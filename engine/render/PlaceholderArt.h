#pragma once
// Stand-in images: a filled rectangle with a darker border and a caption.
#include <string>
#include <vector>

#include "engine/base/Color3B.h"

namespace engine {

struct PlaceholderImage {
  std::string path;  // where the PNG goes
  int width = 0;
  int height = 0;
  Color3B color;
  std::string caption;  // UTF-8; may be empty
};

class PlaceholderArt {
 public:
  // Lines "path width height r g b caption"; blank lines and lines starting with '#' are
  // skipped. A malformed line is reported in `errors` (with its line number) and skipped.
  static std::vector<PlaceholderImage> parseList(const std::string& text, std::vector<std::string>& errors);
  // Writes one PNG, creating its folder. The caption is drawn with `fontPath` when it can be
  // opened, else left out. False (with the reason in `error`) when the image cannot be written.
  static bool write(const PlaceholderImage& image, const std::string& fontPath, std::string& error);
};

}  // namespace engine
