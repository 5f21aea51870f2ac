/*
 * Reads a list of picture descriptions and paints each as a PNG. parseList turns text into checked
 * PlaceholderImage records, and write takes one record through an in-memory surface: dark fill,
 * inner rectangle, centred caption, then the file.
 */
#include "engine/render/PlaceholderArt.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace engine {
namespace {

// A caption as large as fits, at most a quarter of the height.
TTF_Font* fittingFont(const std::string& fontPath, const std::string& caption, int width, int height) {
  // Tries sizes downward and returns the first that fits, leaving the caller to close it. A height
  // of 100 starts at 25; a height of 20 starts at 8, and below 6 the caption is given up.
  for (int size = std::clamp(height / 4, 8, 48); size >= 6; --size) {
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
    if (!font) return nullptr;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, caption.c_str(), &w, &h) == 0 && w <= width - 4 && h <= height - 2) return font;
    TTF_CloseFont(font);
  }
  return nullptr;
}

}  // namespace

std::vector<PlaceholderImage> PlaceholderArt::parseList(const std::string& text, std::vector<std::string>& errors) {
  std::vector<PlaceholderImage> out;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    PlaceholderImage img;
    int r = -1, g = -1, b = -1;
    // The path ends at the first blank, so it cannot hold spaces. The 0 to 255 checks must come
    // before the casts to uint8_t, which would wrap 256 to 0.
    if (!(in >> img.path >> img.width >> img.height >> r >> g >> b) || img.width <= 0 || img.height <= 0 ||
        img.width > 8192 || img.height > 8192 || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
      errors.push_back("line " + std::to_string(number) + ": want \"path width height r g b caption\"");
      continue;
    }
    img.color = Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    std::getline(in, img.caption);
    size_t start = img.caption.find_first_not_of(" \t");
    img.caption = start == std::string::npos ? "" : img.caption.substr(start);
    out.push_back(std::move(img));
  }
  return out;
}

bool PlaceholderArt::write(const PlaceholderImage& image, const std::string& fontPath, std::string& error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const Color3B c = image.color;
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r / 2, c.g / 2, c.b / 2, 255));
  // Thin pictures get a thinner border so that the inner rectangle keeps a positive size: 6 pixels
  // wide gives 1, 3 wide gives 0.
  int border = std::min({2, image.width / 4, image.height / 4});
  SDL_Rect inner{border, border, image.width - 2 * border, image.height - 2 * border};
  SDL_FillRect(surface, &inner, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 255));

  if (!image.caption.empty() && (TTF_WasInit() || TTF_Init() == 0)) {
    if (TTF_Font* font = fittingFont(fontPath, image.caption, image.width, image.height)) {
      // Brightness weights add up to 1000, so the limit is 128 on a 0 to 255 scale. Yellow (255,
      // 255, 0) gives 225930 and takes black ink.
      bool light = c.r * 299 + c.g * 587 + c.b * 114 > 128000;
      SDL_Color ink = light ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
      if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, image.caption.c_str(), ink)) {
        SDL_Rect at{(image.width - text->w) / 2, (image.height - text->h) / 2, text->w, text->h};
        SDL_BlitSurface(text, nullptr, surface, &at);
        SDL_FreeSurface(text);
      }
      TTF_CloseFont(font);
    }
  }

  std::error_code ec;
  std::filesystem::path target(image.path);
  // A folder that cannot be made is not reported here; the save below then fails and supplies the
  // reason.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  bool ok = IMG_SavePNG(surface, image.path.c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
