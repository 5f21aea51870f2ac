#include "engine/render/TurnedPictureCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// Room around the turned picture in the scratch target: SDL's turned surface may reach a
// pixel or two past the turned rectangle.
constexpr int kMargin = 4;

void mix(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

// How the turned surface SDL blends for this copy is laid out: SDL turns the texture's own
// pixels when the copy takes the whole texture at its own size and the texture has four 8-bit
// channels, and otherwise a copy of them scaled into an ARGB surface. False for a layout whose
// blending the canvas does not know.
bool turnedLayout(SDL_Texture* texture, const SDL_Rect& source, float width, float height,
                  CanvasPicture::Layout& layout) {
  Uint32 format = 0;
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return false;
  const bool whole = source.x == 0 && source.y == 0 && source.w == w && source.h == h &&
                     static_cast<int>(width) == w && static_cast<int>(height) == h;
  const bool ownPixels = whole && SDL_BITSPERPIXEL(format) == 32 &&
                         SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 && SDL_ISPIXELFORMAT_ALPHA(format);
  if (!ownPixels || format == SDL_PIXELFORMAT_ARGB8888) {
    layout = CanvasPicture::Layout::Argb;
    return true;
  }
  layout = CanvasPicture::Layout::Abgr;
  return format == SDL_PIXELFORMAT_ABGR8888;
}

}  // namespace

bool drawsSoftwareOneToOne(SDL_Renderer* sdl) {
  SDL_RendererInfo info{};
  if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(sdl, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return false;
  // The canvas works in ARGB; a target laid out otherwise would blend differently. An offscreen
  // renderer does not tell its surface's layout: the engine's are ARGB.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_Texture* target = SDL_GetRenderTarget(sdl))
    SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
  else if (SDL_Window* window = SDL_RenderGetWindow(sdl))
    format = SDL_GetWindowPixelFormat(window);
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

bool TurnedPictureCache::Key::operator==(const Key& o) const {
  return texture == o.texture && source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
         source.h == o.source.h && std::bit_cast<Uint32>(width) == std::bit_cast<Uint32>(o.width) &&
         std::bit_cast<Uint32>(height) == std::bit_cast<Uint32>(o.height) &&
         std::bit_cast<Uint64>(degrees) == std::bit_cast<Uint64>(o.degrees) && flip == o.flip;
}

size_t TurnedPictureCache::KeyHash::operator()(const Key& k) const {
  size_t seed = std::hash<const void*>()(k.texture);
  for (int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.flip}) mix(seed, static_cast<size_t>(v));
  mix(seed, std::bit_cast<Uint32>(k.width));
  mix(seed, std::bit_cast<Uint32>(k.height));
  mix(seed, static_cast<size_t>(std::bit_cast<Uint64>(k.degrees)));
  return seed;
}

TurnedPictureCache::~TurnedPictureCache() {
  if (scratch_) SDL_DestroyTexture(scratch_);
}

const TurnedPictureCache::Turned* TurnedPictureCache::find(SDL_Texture* texture, const SDL_Rect& source,
                                                           const SDL_FRect& dest, double degrees,
                                                           SDL_RendererFlip flip) {
  if (!texture || static_cast<int>(dest.w) < 1 || static_cast<int>(dest.h) < 1) return nullptr;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  // Only a blended copy leaves the pixels around the picture as they were.
  if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return nullptr;
  const Key key{texture, source, dest.w, dest.h, degrees, static_cast<int>(flip)};
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    if (!askedLastFrame_.count(key)) {
      askedThisFrame_.insert(key);
      return nullptr;
    }
    if (!make(key)) {
      askedThisFrame_.insert(key);
      return nullptr;
    }
    askedLastFrame_.erase(key);
    found = entries_.find(key);
  }
  lru_.splice(lru_.begin(), lru_, found->second);
  Entry& e = *found->second;
  e.lastFrame = frame_;
  return &e.turned;
}

bool TurnedPictureCache::make(const Key& key) {
  CanvasPicture::Layout layout = CanvasPicture::Layout::Argb;
  if (!turnedLayout(key.texture, key.source, key.width, key.height, layout)) return false;
  const int side = static_cast<int>(std::ceil(std::hypot(key.width, key.height))) + 2 * kMargin;
  // Room for the pixels and a few runs a row, made before the picture is: a picture that will
  // not be kept is not made.
  const size_t mostBytes =
      static_cast<size_t>(side) * (side * sizeof(Uint32) + 4 * sizeof(CanvasPicture::Run) + sizeof(int));
  if (mostBytes > budget_ / 4 || !makeRoom(mostBytes)) return false;
  const SDL_Point origin{(side - static_cast<int>(key.width)) / 2, (side - static_cast<int>(key.height)) / 2};
  std::vector<Uint32> pixels(static_cast<size_t>(side) * side);
  if (!turnIntoScratch(key, side, origin, pixels)) return false;

  int x0 = side, y0 = side, x1 = -1, y1 = -1;  // the visible pixels
  for (int y = 0; y < side; ++y) {
    const Uint32* row = &pixels[static_cast<size_t>(y) * side];
    for (int x = 0; x < side; ++x) {
      if ((row[x] >> 24) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  // Reaching the scratch's edge, the picture may have been cut.
  if (x1 >= 0 && (x0 == 0 || y0 == 0 || x1 == side - 1 || y1 == side - 1)) return false;

  Entry e;
  e.key = key;
  e.lastFrame = frame_;
  if (x1 >= 0) {
    const Uint32* visible = &pixels[static_cast<size_t>(y0) * side + x0];
    e.turned.picture = CanvasPicture::from(visible, x1 - x0 + 1, y1 - y0 + 1, side);
    e.turned.picture.layout = layout;
    e.turned.offset = SDL_Point{x0 - origin.x, y0 - origin.y};
    e.bytes = e.turned.picture.bytes();
    if (!makeRoom(e.bytes)) return false;  // more runs than room was made for
  }
  lru_.push_front(std::move(e));
  entries_[key] = lru_.begin();
  ++entriesPerTexture_[key.texture];
  bytes_ += lru_.front().bytes;
  return true;
}

bool TurnedPictureCache::turnIntoScratch(const Key& key, int side, SDL_Point origin, std::vector<Uint32>& pixels) {
  if (side > scratchSide_) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratchSide_ = (side + 63) / 64 * 64;
    scratch_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchSide_, scratchSide_);
    if (!scratch_) {
      scratchSide_ = 0;
      return false;
    }
  }
  SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(sdl_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(sdl_);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(sdl_, &r, &g, &b, &a);
  if (SDL_SetRenderTarget(sdl_, scratch_) != 0) return false;
  SDL_RenderSetClipRect(sdl_, nullptr);

  const SDL_Rect area{0, 0, side, side};
  SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(sdl_, &drawMode);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(sdl_, &area);
  SDL_SetRenderDrawBlendMode(sdl_, drawMode);
  // Copied onto transparent pixels without blending, the turned picture keeps its own colours
  // and alpha.
  SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
  const SDL_FRect at{static_cast<float>(origin.x), static_cast<float>(origin.y), key.width, key.height};
  bool ok = SDL_RenderCopyExF(sdl_, key.texture, &key.source, &at, key.degrees, nullptr,
                              static_cast<SDL_RendererFlip>(key.flip)) == 0;
  SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_BLEND);  // as find() found it
  ok = ok && SDL_RenderReadPixels(sdl_, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), side * 4) == 0;

  SDL_SetRenderTarget(sdl_, previous);
  SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
  SDL_SetRenderDrawColor(sdl_, r, g, b, a);
  return ok;
}

bool TurnedPictureCache::makeRoom(size_t bytes) {
  while (bytes_ + bytes > budget_ && !lru_.empty()) {
    if (lru_.back().lastFrame == frame_) return false;
    drop(std::prev(lru_.end()));
  }
  return bytes_ + bytes <= budget_;
}

void TurnedPictureCache::drop(Lru::iterator it) {
  bytes_ -= it->bytes;
  auto count = entriesPerTexture_.find(it->key.texture);
  if (count != entriesPerTexture_.end() && --count->second == 0) entriesPerTexture_.erase(count);
  entries_.erase(it->key);
  lru_.erase(it);
}

void TurnedPictureCache::endFrame() {
  ++frame_;
  askedLastFrame_.swap(askedThisFrame_);
  askedThisFrame_.clear();
}

void TurnedPictureCache::forget(SDL_Texture* texture) {
  if (!entriesPerTexture_.count(texture)) return;
  for (auto it = lru_.begin(); it != lru_.end();) {
    auto next = std::next(it);
    if (it->key.texture == texture) drop(it);
    it = next;
  }
}

}  // namespace engine
