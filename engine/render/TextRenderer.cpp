/*
 * Opens fonts, measures text and renders it to white textures, keeping fonts and textures for
 * reuse. render() looks a text up by content, font file, rounded size, alignment and wrap width
 * before drawing it, and marks entries it finds as used. endFrame() relies on those marks to drop
 * idle entries once the cache is large. While the object lives, Label measures through it.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Label.h"
#include "engine/io/Log.h"
#include "engine/render/SoftwareCanvas.h"

namespace engine {
namespace {

constexpr size_t kTextCacheSoftLimit = 1024;

// Rounds to whole points, at least 1: 12.5 gives 13 and 0.3 gives 1.
int pointSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* sdl, std::function<void(SDL_Texture*)> onRelease)
    : sdl_(sdl), onRelease_(std::move(onRelease)) {
  SDL_RendererInfo info{};
  // Pixel copies are kept for the software renderer alone, where a SoftwareCanvas can blend them.
  keepsPictures_ = sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // The library may already be running for someone else; ownsTtf_ makes the destructor stop it
  // only if it was started here.
  if (!TTF_WasInit()) {
    if (TTF_Init() == 0)
      ownsTtf_ = true;
    else
      Log::error(std::string("render: cannot start the font library: ") + TTF_GetError());
  }
  Label::setTextMeasurer(
      [this](const std::string& text, const std::string& file, float size) { return measure(text, file, size); });
}

TextRenderer::~TextRenderer() {
  // The measurer holds `this`, so it goes first; fonts must be closed before TTF_Quit.
  Label::setTextMeasurer({});
  for (auto& [key, c] : texts_) release(c.rendered.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (ownsTtf_) TTF_Quit();
}

void TextRenderer::release(SDL_Texture* texture) {
  if (!texture) return;
  // The listener is told before the texture is destroyed, while the pointer still identifies it; a
  // later texture could get the same address.
  if (onRelease_) onRelease_(texture);
  SDL_DestroyTexture(texture);
}

TTF_Font* TextRenderer::font(const std::string& file, float size) {
  auto key = std::make_pair(file, pointSize(size));
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // A failed file is barred at every size not already open, which also keeps the error from being
  // logged on each call.
  if (badFonts_.count(file) || !TTF_WasInit()) return nullptr;
  TTF_Font* f = TTF_OpenFont(file.c_str(), key.second);
  if (!f) {
    badFonts_.insert(file);
    Log::error("render: cannot open the font \"" + file + "\": " + TTF_GetError() + "; texts draw as boxes");
    return nullptr;
  }
  fonts_[key] = f;
  return f;
}

// Breaks at newlines only, without wrapping. Empty lines add height but no width: three lines in a
// font of height 20 and line skip 24 measure 20 + 2 × 24 = 68.
Size TextRenderer::measure(const std::string& text, const std::string& fontFile, float fontSize) {
  TTF_Font* f = font(fontFile, fontSize);
  if (!f) return Label::estimateSize(text, fontSize);
  if (text.empty()) return Size(0, 0);
  int widest = 0, lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  float height = static_cast<float>(TTF_FontHeight(f) + (lines - 1) * TTF_FontLineSkip(f));
  return Size(static_cast<float>(widest), height);
}

// False means that there is no font, and `out` is then untouched. Empty or failed text returns
// true with no texture. The pointers in `out` belong to the cache, and endFrame() can free them.
bool TextRenderer::render(const std::string& text, const std::string& fontFile, float fontSize,
                          TextHAlignment align, float wrapWidth, Rendered& out) {
  TTF_Font* f = font(fontFile, fontSize);
  if (!f) return false;
  out = Rendered{};
  if (text.empty()) return true;
  // Fractions are dropped, so a width of 0.5 counts as no wrapping.
  int wrap = wrapWidth > 0 ? static_cast<int>(wrapWidth) : 0;
  TextKey key{text, fontFile, pointSize(fontSize), static_cast<int>(align), wrap};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = true;
    out = it->second.rendered;
    return true;
  }
  // Colour is not part of the key: white glyphs can be tinted to any colour when drawn.
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (wrap == 0 && text.find('\n') == std::string::npos) {
    surface = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  } else {
    // The alignment is a setting of the shared font, so it is set before each wrapped rendering. A
    // wrap of 0 breaks at newlines only.
    TTF_SetFontWrappedAlign(f, align == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_LEFT);
    surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrap));
  }
  Cached c;
  if (surface) {
    c.rendered.texture = SDL_CreateTextureFromSurface(sdl_, surface);
    c.rendered.w = surface->w;
    c.rendered.h = surface->h;
    if (c.rendered.texture) SDL_SetTextureBlendMode(c.rendered.texture, SDL_BLENDMODE_BLEND);
    // The picture is blended with the ARGB arithmetic, so it is kept only if SDL gave the texture
    // that format too.
    Uint32 format = 0;
    if (keepsPictures_ && c.rendered.texture && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        SDL_QueryTexture(c.rendered.texture, &format, nullptr, nullptr, nullptr) == 0 &&
        format == SDL_PIXELFORMAT_ARGB8888) {
      c.picture = std::make_shared<const CanvasPicture>(CanvasPicture::from(
          static_cast<const Uint32*>(surface->pixels), surface->w, surface->h, surface->pitch / 4));
      // Stays valid in the cached copy, which shares ownership of the same picture.
      c.rendered.picture = c.picture.get();
    }
    SDL_FreeSurface(surface);
  }
  // Failed renderings are stored as well, so they aren't tried again while the entry lasts.
  texts_[key] = c;
  out = c.rendered;
  return true;
}

// With 1025 entries, those not marked this frame go; with 1024 nothing does. Marks are cleared
// either way, so they speak for one frame.
void TextRenderer::endFrame() {
  if (texts_.size() <= kTextCacheSoftLimit) {
    for (auto& [key, c] : texts_) c.used = false;
    return;
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (!it->second.used) {
      release(it->second.rendered.texture);
      it = texts_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace engine
