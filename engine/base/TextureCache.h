#pragma once
// Images by path. Sizes come from the PNG header; a missing or unreadable image becomes a
// 64 × 64 box with one error line per path. Purging drops the cache's references only:
// textures held by sprites stay valid.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Texture.h"

namespace engine {

class TextureCache {
 public:
  static constexpr float kMissingSize = 64;

  static TextureCache& instance();

  // Loads (or finds) the image at `path`; never null.
  std::shared_ptr<Texture> addImage(const std::string& path);
  // The cached image, or null when it was never loaded.
  std::shared_ptr<Texture> getTextureForKey(const std::string& path) const;
  Size imageSize(const std::string& path) { return addImage(path)->size; }
  // Loads in a later frame and then calls `done` once per request (also for duplicates and
  // images already loaded).
  void addImageAsync(const std::string& path, std::function<void(std::shared_ptr<Texture>)> done);
  // Called by the director once a frame.
  void processAsync();
  size_t pendingAsync() const { return async_.size(); }
  // Drops pending loads without calling them back.
  void cancelAsync() { async_.clear(); }
  void removeTextureForKey(const std::string& path);
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

  // Width and height from a PNG file's IHDR chunk; false when the file is no readable PNG.
  static bool readPngSize(const std::string& fullPath, Size& out);

 private:
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::deque<std::pair<std::string, std::function<void(std::shared_ptr<Texture>)>>> async_;
};

}  // namespace engine
