/*
 * Resolves a name or frame to an image and keeps texture, frame, image name, missing flag and
 * content size in step. Each route ends in setTexture's file branch, the shared_ptr overload of
 * setSpriteFrame, or setMissing, and all three set the content size.
 */
#include "engine/base/Sprite.h"

#include "engine/base/SpriteFrameCache.h"
#include "engine/base/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::Sprite(const std::string& pathOrFrame) : Sprite() { setTexture(pathOrFrame); }

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
  auto sprite = std::make_shared<Sprite>();
  sprite->setSpriteFrame(frameName);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  auto sprite = std::make_shared<Sprite>();
  sprite->setSpriteFrame(std::move(frame));
  return sprite;
}

void Sprite::setTexture(const std::string& pathOrFrame) {
  if (!pathOrFrame.empty() && pathOrFrame[0] == '#') {
    setSpriteFrame(pathOrFrame.substr(1));
    return;
  }
  // An existing file wins over a frame of the same name. If neither exists, control falls through
  // to the texture cache, which is asked for the path anyway.
  if (!FileUtils::instance().isFileExist(pathOrFrame)) {
    if (auto frame = SpriteFrameCache::instance().getSpriteFrame(pathOrFrame)) {
      setSpriteFrame(frame);
      // Must follow setSpriteFrame, which stores the frame's own name; the name asked for replaces
      // it.
      imageName_ = pathOrFrame;
      return;
    }
  }
  // The image's name is the cached texture's key: kept there once, not copied per sprite.
  imageName_.clear();
  frame_.reset();
  texture_ = TextureCache::instance().addImage(pathOrFrame);
  missing_ = texture_->missing;
  setContentSize(texture_->size);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  auto frame = SpriteFrameCache::instance().getSpriteFrame(frameName);
  if (!frame) {
    setMissing(frameName);
    return;
  }
  setSpriteFrame(frame);
  imageName_ = frameName;
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  if (!frame) {
    setMissing("");
    return;
  }
  frame_ = std::move(frame);
  texture_ = frame_->texture;
  imageName_ = frame_->name;
  // A frame without a texture counts as missing but still keeps its frame and original size.
  missing_ = !texture_ || texture_->missing;
  setContentSize(frame_->originalSize);
}

void Sprite::setMissing(const std::string& name) {
  Log::error("sprite frame missing: " + name);
  imageName_ = name;
  frame_.reset();
  // Dropping the old image keeps getTexture from returning the previous picture after a failed
  // change.
  texture_.reset();
  missing_ = true;
  setContentSize(Size(TextureCache::kMissingSize, TextureCache::kMissingSize));
}

}  // namespace engine
