/*
 * Loads images into SDL textures on first request and keeps them by the address of their engine
 * texture. A weak reference in each entry tells when that owner has died; get checks it before
 * using an entry and sweep checks it across the map, and both free through release. Files that
 * fail are remembered by path.
 */
#include "engine/render/ImageStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Texture.h"
#include "engine/io/Log.h"

namespace engine {

ImageStore::~ImageStore() {
  for (auto& [key, e] : entries_) release(e);
}

void ImageStore::release(Entry& e) {
  if (!e.sdl) return;
  if (onRelease_) onRelease_(e.sdl);
  SDL_DestroyTexture(e.sdl);
  e.sdl = nullptr;
}

SDL_Texture* ImageStore::get(const std::shared_ptr<Texture>& texture, int* w, int* h) {
  if (!texture || texture->missing || texture->fullPath.empty()) return nullptr;
  auto it = entries_.find(texture.get());
  if (it != entries_.end() && it->second.owner.expired()) {
    // The address was reused by a new image.
    release(it->second);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    Entry fresh;
    fresh.owner = texture;
    it = entries_.emplace(texture.get(), fresh).first;
  }
  Entry& e = it->second;
  // A path in failed_ is not tried again, even for a new engine texture that names the same file;
  // get then returns null without another error line.
  if (!e.sdl && !failed_.count(texture->fullPath)) {
    SDL_Surface* surface = IMG_Load(texture->fullPath.c_str());
    if (surface) {
      e.sdl = SDL_CreateTextureFromSurface(sdl_, surface);
      e.w = surface->w;
      e.h = surface->h;
      SDL_FreeSurface(surface);
    }
    if (!e.sdl) {
      failed_.insert(texture->fullPath);
      Log::error("render: cannot load image \"" + texture->path + "\": " + IMG_GetError());
    } else {
      SDL_SetTextureBlendMode(e.sdl, SDL_BLENDMODE_BLEND);
    }
  }
  if (w) *w = e.w;
  if (h) *h = e.h;
  return e.sdl;
}

void ImageStore::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
