#pragma once
// Text through SDL_ttf: fonts by (file, size), rendered text textures cached by content, and
// the measurer the engine's labels size themselves with. A font that cannot be opened is
// logged once; its texts measure by the engine's estimate and draw as boxes.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/base/Size.h"
#include "engine/base/TextAlignment.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct CanvasPicture;

class TextRenderer {
 public:
  // `onRelease` hears of each SDL texture just before it is destroyed.
  explicit TextRenderer(SDL_Renderer* sdl, std::function<void(SDL_Texture*)> onRelease = {});
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  struct Rendered {
    SDL_Texture* texture = nullptr;  // white text on transparent; null for an empty text
    int w = 0, h = 0;
    // The texture's pixels for the software canvas, on the software renderer only.
    const CanvasPicture* picture = nullptr;
  };
  // The texture of `text`; false when the font cannot be opened.
  bool render(const std::string& text, const std::string& fontFile, float fontSize, TextHAlignment align,
              float wrapWidth, Rendered& out);
  Size measure(const std::string& text, const std::string& fontFile, float fontSize);
  // Drops cached texts not used since the previous call once the cache has grown large.
  void endFrame();
  size_t cachedTexts() const { return texts_.size(); }

 private:
  TTF_Font* font(const std::string& file, float size);
  void release(SDL_Texture* texture);

  struct Cached {
    Rendered rendered;
    std::shared_ptr<const CanvasPicture> picture;
    bool used = true;
  };
  using TextKey = std::tuple<std::string, std::string, int, int, int>;  // text, font, size, align, wrap
  SDL_Renderer* sdl_;
  std::function<void(SDL_Texture*)> onRelease_;
  bool keepsPictures_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> badFonts_;
  std::map<TextKey, Cached> texts_;
  bool ownsTtf_ = false;
};

}  // namespace engine
