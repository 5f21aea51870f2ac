/*
 * Keeps one shared Texture per requested path and learns its size by reading the start of the PNG
 * file, without decoding pixels. Direct loads and queued ones both end in addImage; processAsync
 * works through the queue on the calling thread and hands each result to its callback.
 */
#include "engine/base/TextureCache.h"

#include <fstream>

#include "engine/base/Guard.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace engine {

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

bool TextureCache::readPngSize(const std::string& fullPath, Size& out) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, 4 of
  // width and 4 of height.
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != kSignature[i]) return false;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
  // PNG stores numbers with the high byte first: 00 00 01 00 is 256. Each byte is widened before
  // the shift so that a high byte of 0x80 or more does not overflow int.
  auto be32 = [&](int at) {
    return (static_cast<unsigned long>(head[at]) << 24) | (static_cast<unsigned long>(head[at + 1]) << 16) |
           (static_cast<unsigned long>(head[at + 2]) << 8) | static_cast<unsigned long>(head[at + 3]);
  };
  unsigned long w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > 0x7fffffffUL || h > 0x7fffffffUL) return false;
  out = Size(static_cast<float>(w), static_cast<float>(h));
  return true;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  auto texture = std::make_shared<Texture>();
  texture->path = path;
  texture->fullPath = FileUtils::instance().fullPathForFilename(path);
  if (texture->fullPath.empty() || !readPngSize(texture->fullPath, texture->size)) {
    Log::error(texture->fullPath.empty() ? "image missing: " + path : "image unreadable: " + path);
    texture->missing = true;
    texture->size = Size(kMissingSize, kMissingSize);
  }
  // Failures are cached too, so later requests get the same placeholder without another disk read
  // until the entry is removed.
  textures_[path] = texture;
  return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& path) const {
  auto it = textures_.find(path);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(std::shared_ptr<Texture>)> done) {
  async_.emplace_back(path, std::move(done));
}

void TextureCache::processAsync() {
  // The count is taken up front, so requests queued by a callback wait for the next call. The
  // empty check covers a callback that cancels the queue.
  size_t n = async_.size();
  for (size_t i = 0; i < n && !async_.empty(); ++i) {
    // The request leaves the queue before its callback runs, because the callback may change the
    // queue.
    auto request = std::move(async_.front());
    async_.pop_front();
    std::shared_ptr<Texture> texture = addImage(request.first);
    auto& done = request.second;
    if (done) guardedCall("image load completion", [&] { done(texture); });
  }
}

void TextureCache::removeTextureForKey(const std::string& path) { textures_.erase(path); }

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
