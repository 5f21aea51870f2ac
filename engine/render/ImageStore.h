#pragma once
// SDL textures of the engine's images, loaded with SDL_image on first draw. An entry goes when
// nothing holds its engine texture any more (the texture cache was purged and no node uses it).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct Texture;

class ImageStore {
 public:
  // `onRelease` hears of each SDL texture just before it is destroyed.
  explicit ImageStore(SDL_Renderer* sdl, std::function<void(SDL_Texture*)> onRelease = {})
      : sdl_(sdl), onRelease_(std::move(onRelease)) {}
  ~ImageStore();
  ImageStore(const ImageStore&) = delete;
  ImageStore& operator=(const ImageStore&) = delete;

  // The SDL texture of `texture`, or null when it is missing or unreadable (one error line
  // per unreadable file).
  SDL_Texture* get(const std::shared_ptr<Texture>& texture, int* w = nullptr, int* h = nullptr);
  // Frees the textures of engine images that are gone.
  void sweep();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* sdl = nullptr;
    int w = 0, h = 0;
    std::weak_ptr<Texture> owner;
  };
  void release(Entry& e);

  SDL_Renderer* sdl_;
  std::function<void(SDL_Texture*)> onRelease_;
  std::map<const Texture*, Entry> entries_;
  std::set<std::string> failed_;
};

}  // namespace engine
