#pragma once
// Turned and mirrored copies on the software renderer, kept as pictures.
//
// The software renderer makes every turned (or mirrored) copy from scratch: it scales the
// source into a new surface, turns that into another and blends the result onto the target.
// What it blends depends only on the texture, the source rectangle, the destination size, the
// angle and the flips, and it lands at a whole-pixel offset from the destination's whole-pixel
// corner. This cache asks SDL for that picture once, in a scratch target, and keeps its visible
// pixels; the canvas blending the kept picture there gives the same pixels as SDL's turned
// copy. A texture's pixels never change while it lives; before it goes, forget() it.
//
// Making a picture costs several of SDL's turned copies, so a picture is kept only once it was
// drawn in the frame before as well: one that changes every frame (a sprite turning) is drawn
// by SDL as before. Entries are bounded by a byte budget and the least recently used go first;
// a new picture never pushes out one used in the current frame (the caller draws it directly
// instead), so a frame needing more than the budget does not thrash.
#include <SDL.h>

#include <cstddef>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/SoftwareCanvas.h"

namespace engine {

// True when `sdl` is the software renderer with one design pixel to one output pixel.
bool drawsSoftwareOneToOne(SDL_Renderer* sdl);

class TurnedPictureCache {
 public:
  static constexpr size_t kDefaultBudgetBytes = size_t(16) << 20;

  struct Turned {
    CanvasPicture picture;  // empty when nothing of it is visible
    SDL_Point offset{};     // of its top-left pixel from the destination's whole-pixel corner
  };

  // Only for the software renderer, which can always draw into a texture.
  explicit TurnedPictureCache(SDL_Renderer* sdl, size_t budgetBytes = kDefaultBudgetBytes)
      : sdl_(sdl), budget_(budgetBytes) {}
  ~TurnedPictureCache();
  TurnedPictureCache(const TurnedPictureCache&) = delete;
  TurnedPictureCache& operator=(const TurnedPictureCache&) = delete;

  // What SDL_RenderCopyExF(sdl, texture, &source, &dest, degrees, nullptr, flip) blends at
  // scale 1, before any tint; the destination's whole-pixel corner is (int) dest.x, (int) dest.y,
  // as SDL cuts it. Null when it is not kept: the texture does not blend, SDL would blend it in
  // a way the canvas does not, or there is no room.
  const Turned* find(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, double degrees,
                     SDL_RendererFlip flip);
  // Drops the pictures made from `texture`; to be called before it is destroyed.
  void forget(SDL_Texture* texture);
  // Marks the end of a frame: pictures used in it may be pushed out from now on, and those
  // asked for in it are kept when asked for in the next.
  void endFrame();

  size_t pictures() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Key {
    SDL_Texture* texture;
    SDL_Rect source;
    float width, height;  // of the destination, as given: SDL turns about their middle
    double degrees;
    int flip;
    bool operator==(const Key& o) const;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    Turned turned;
    size_t bytes = 0;
    long long lastFrame = 0;
  };
  using Lru = std::list<Entry>;  // most recently used first

  // Makes the entry for `key`; false when it cannot be kept.
  bool make(const Key& key);
  // Has SDL turn the picture of `key` into the scratch target with the destination's corner at
  // `origin`; the top-left `side` × `side` pixels go to `pixels` (ARGB).
  bool turnIntoScratch(const Key& key, int side, SDL_Point origin, std::vector<Uint32>& pixels);
  bool makeRoom(size_t bytes);
  void drop(Lru::iterator it);

  SDL_Renderer* sdl_;
  size_t budget_;
  SDL_Texture* scratch_ = nullptr;
  int scratchSide_ = 0;
  Lru lru_;
  std::unordered_map<Key, Lru::iterator, KeyHash> entries_;
  std::unordered_set<Key, KeyHash> askedLastFrame_, askedThisFrame_;  // not kept
  std::unordered_map<SDL_Texture*, int> entriesPerTexture_;
  size_t bytes_ = 0;
  long long frame_ = 1;
};

}  // namespace engine
